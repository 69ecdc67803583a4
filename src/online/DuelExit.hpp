#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Routine.hpp"

#include <string_view>

// Leaving the duel, on the controller's object: the player's own leave (the home button's
// Yes, the app sent away) and the opponent's (it left the room, or the connection is lost),
// each shown on the end board and ending in the lobby.
class DuelExit : public engine::Behaviour {
  public:
    // The win for an opponent who left a listed room.
    static constexpr int kEnemyLeftCoins = 300;

    void Leave();
    void EnemyLeft(bool connectionLost);

  private:
    engine::Routine LeaveRoomRoutine();
    engine::Routine EnemyLeftRoomRoutine(bool connectionLost);
    engine::Routine OutOfRoomThenLobby(float firstWait);
    // The end board with one message, and the coin icon when it pays.
    void ShowGameOver(std::string_view key, bool tick);
};
