#pragma once

#include <string>

namespace engine {

// A full-screen ad on the screen (the stand-in's interstitial or rewarded video). Its close
// button appears once it has run closeAfter seconds; a rewarded one pays once it has run
// rewardAfter seconds. Times are real seconds.
class AdCard {
  public:
    enum class Format { Interstitial, Rewarded };

    AdCard(Format format, std::string unit, double closeAfter, double rewardAfter);

    // Runs the card on; true when the reward fell due in this step (rewarded cards, once).
    bool Advance(double seconds);

    Format format() const { return format_; }
    const std::string& unit() const { return unit_; }
    bool closeAvailable() const { return elapsed_ >= closeAfter_; }
    // Seconds until the close button appears (0 once it shows).
    double closeIn() const;
    // Seconds of the video still to run before the reward (0 once paid or not rewarded).
    double rewardIn() const;
    bool rewardGranted() const { return rewardGranted_; }

  private:
    Format format_;
    std::string unit_;
    double closeAfter_;
    double rewardAfter_;
    double elapsed_ = 0.0;
    bool rewardGranted_ = false;
};

} // namespace engine
