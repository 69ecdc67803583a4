#pragma once

#include "core/StoredTime.hpp"

// The device's local wall clock, read by the town timers: the clock the inventory keeps for
// the bow rental, so that one clock times both (tests fix it there).
class DeviceClock {
  public:
    static StoredTime::LocalTime Now();
};
