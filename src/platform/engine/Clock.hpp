#pragma once

#include <chrono>

namespace engine {

// Source of frame deltas. The game runs on the wall clock; tests and --headless runs on a
// virtual clock that advances exactly one frame per frame.
class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since the previous call (the first call gives one frame).
    virtual double NextDelta() = 0;
};

class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(double frameSeconds = 1.0 / 60.0) : frame_(frameSeconds) {}
    double NextDelta() override { return frame_; }

  private:
    double frame_;
};

class WallClock final : public Clock {
  public:
    double NextDelta() override;

  private:
    std::chrono::steady_clock::time_point last_{};
    bool started_ = false;
};

} // namespace engine
