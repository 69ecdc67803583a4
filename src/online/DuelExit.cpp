/*
 * Ends a duel early and returns to the lobby. Both entry points start a coroutine that sets
 * isGameOver, puts a message on the end board, books the play time, leaves the realtime room and
 * loads the lobby once the room is really left. DuelRounds reads the same flag and end board, so a
 * death sequence still running neither brings in a new figure nor opens its own end screen over
 * this one.
 */
#include "online/DuelExit.hpp"

#include "core/Wallet.hpp"
#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "online/DuelTexts.hpp"
#include "platform/realtime/Realtime.hpp"

#include <string>

using engine::Realtime;

namespace {

constexpr float kLeaveWaitSeconds = 1.0f;
constexpr float kLeavePollSeconds = 0.2f;

} // namespace

void DuelExit::Leave() {
    StartCoroutine(LeaveRoomRoutine());
}

void DuelExit::EnemyLeft(bool connectionLost) {
    StartCoroutine(EnemyLeftRoomRoutine(connectionLost));
}

void DuelExit::ShowGameOver(std::string_view key, bool tick) {
    DuelData& duel = DuelControl::Current()->Data();
    if (duel.gameOverScreen) duel.gameOverScreen->SetActive(true);
    if (duel.gameOverText) {
        duel.gameOverText->text = DuelTexts::Get(key);
        DuelTexts::UseFont(duel.gameOverText.get());
    }
    if (duel.coinEarnedText) {
        // Emptied on each call, so the coins line has to be written after ShowGameOver, as
        // EnemyLeftRoomRoutine does.
        duel.coinEarnedText->text = "";
        DuelTexts::UseFont(duel.coinEarnedText.get());
    }
    if (duel.tickImage) duel.tickImage->SetActive(tick);
}

engine::Routine DuelExit::LeaveRoomRoutine() {
    DuelControl& control = *DuelControl::Current();
    control.Data().isGameOver = true;
    ShowGameOver("LEAVING_ROOM_MESSAGE", false);
    control.AddPlayTimeOnce();
    Realtime::LeaveRoom();
    co_await OutOfRoomThenLobby(kLeaveWaitSeconds);
}

engine::Routine DuelExit::EnemyLeftRoomRoutine(bool connectionLost) {
    DuelControl& control = *DuelControl::Current();
    DuelData& duel = control.Data();
    duel.isGameOver = true;
    ShowGameOver(connectionLost ? "CONNECTION_LOST_MESSAGE" : "OPPONENT_LEFT_ROOM_MESSAGE", false);
    control.AddPlayTimeOnce();
    const engine::RealtimeRoom* room = Realtime::CurrentRoom();
    // A lost connection or an unlisted room pays nothing and goes straight on to leaving.
    if (!connectionLost && room && room->visible) {
        co_await engine::WaitForSeconds{1.0f};
        ShowGameOver("YOU_WIN", true);
        Wallet::AddCoins(kEnemyLeftCoins);
        if (duel.coinEarnedText)
            duel.coinEarnedText->text =
                DuelTexts::Get("YOU_EARNED_COINS") + " " + std::to_string(kEnemyLeftCoins);
    }
    Realtime::LeaveRoom();
    co_await OutOfRoomThenLobby(kLeaveWaitSeconds);
}

engine::Routine DuelExit::OutOfRoomThenLobby(float firstWait) {
    co_await engine::WaitForSeconds{firstWait};
    // Leaving can finish some time after LeaveRoom returns, so the lobby waits until the room
    // state confirms it.
    while (Realtime::InRoom())
        co_await engine::WaitForSeconds{kLeavePollSeconds};
    Realtime::LoadLevel("Lobby");
}
