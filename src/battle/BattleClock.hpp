#pragma once

#include "platform/engine/Routine.hpp"

#include <string>

class BattleControl;
struct BattleData;

// The battle's clock: the 3-2-1 countdown before play resumes, and the time played, booked to
// the inventory when the battle is left.
class BattleClock {
  public:
    explicit BattleClock(BattleControl& battle);

    engine::Routine CountdownRoutine();
    // The battle starts now.
    void Restart();
    // Adds the time played since the start to the inventory.
    void BookTimePlayed();

  private:
    engine::Routine CountdownDigitRoutine(std::string digit);

    BattleControl& battle_;
    BattleData& data_;
};
