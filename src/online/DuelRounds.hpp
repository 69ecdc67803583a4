#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Routine.hpp"

#include <string>

class DuelControl;
struct DuelData;

// The deaths, rounds, end and rematch of the duel, on the controller's object: the kill and
// death sequences with their ragdolls, burning, the next round, the end screen with its
// coins and the rematch handshake. The controller decides when; this says how.
class DuelRounds : public engine::Behaviour {
  public:
    static constexpr int kWinCoins = 300;
    static constexpr int kDrawCoins = 100;

    void KillEnemy();
    void KillPlayer();
    // One point every 0.06 s from the figure's health after the hit, until it dies or moves.
    void Burn(bool enemy);
    void StartNewRound();
    void GameOver();
    void Back2Lobby(const std::string& goText, bool win, bool draw);
    void RematchTick();
    void RematchCross();

  private:
    DuelControl& Control() const;
    DuelData& Duel() const;
    engine::Routine KillEnemyAnimRoutine();
    engine::Routine KillPlayerAnimRoutine();
    engine::Routine FlamedArrowShotRoutine(bool enemy);
    engine::Routine WaitForRematchRoutine();
    engine::Routine ButtonRematchCrossRoutine();
    engine::Routine RematchAnswered();
    void DestroyStuckArrows();
    void DestroyBotArrows();
    // Drops the figure as a ragdoll: arms shown, bow and bodies loose, pushed by side.
    void Ragdoll(bool enemy);
};
