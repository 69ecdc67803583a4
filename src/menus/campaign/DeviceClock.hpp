#pragma once

#include "core/StoredTime.hpp"

#include <functional>

// The device's local wall clock, read by the town timers and the gift of the island screen.
// Tests put a clock of their own in its place.
class DeviceClock {
  public:
    using Source = std::function<StoredTime::LocalTime()>;

    static StoredTime::LocalTime Now();
    // An empty source brings back the device's clock.
    static void Set(Source source);
};
