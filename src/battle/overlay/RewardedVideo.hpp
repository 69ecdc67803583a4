#pragma once

#include "platform/engine/Behaviour.hpp"

#include <functional>

// One rewarded video at a time, with both endings reported: the ad facade calls back only
// when a video pays, so the closing of a video that did not pay is read from the ad network's
// own events.
class RewardedVideo : public engine::Behaviour {
  public:
    // Shows the video. Exactly one of the two runs: onRewarded when it pays, onClosed when it
    // closes or fails without paying (or none could be shown). Ignored while a video runs.
    void Show(std::function<void()> onRewarded, std::function<void()> onClosed);
    bool watching() const { return watching_; }

  protected:
    void Awake() override;

  private:
    void Rewarded();
    void ClosedWithoutReward();

    bool watching_ = false;
    std::function<void()> onRewarded_;
    std::function<void()> onClosed_;
};
