#pragma once

#include "platform/engine/Routine.hpp"

class BattleControl;
struct BattleData;

// The end of the battle for the player: the death (ragdoll, dropped bow, sounds), the continue
// screen with its countdown and revive prices, the revive for coins, diamonds or a video, the
// double-coins offer and the game-over screen with the battle's statistics.
class BattleEnd {
  public:
    explicit BattleEnd(BattleControl& battle);

    engine::Routine GameOverRoutine();
    void ContinueScreenActivate();
    // Counts the continue screen down; at zero the game-over screen follows.
    void ContinueCountdown();
    void ContinueGame(bool videoAd);
    void ContinueGameAfterDiamondPayment();
    void X2CoinsScreenShow();
    void GiveX2CoinsAfterVideoAd();
    void GameOverScreenShow();

  private:
    engine::Routine ContinueGameRoutine();

    BattleControl& battle_;
    BattleData& data_;
    // Game seconds left on the continue screen.
    float continueTimeLeft_ = 0.0f;
};
