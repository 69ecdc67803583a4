#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"

#include <cstdint>

namespace engine {
class Slider;
class Text;
} // namespace engine
class CampaignMap;

// The coin timer of one won town, on the countdown text under its slider. It runs only while
// the slider is shown: it counts the period down, then shows the town's coin bubble, or, for
// a town with auto-collect, pays it and starts the next period.
class RewardTimer : public engine::Behaviour {
  public:
    // Scene data: the town, the amount text in its bubble, and its 0 to 100 slider.
    int townNo = 0;
    engine::Ref<engine::Text> townCoinText;
    engine::Ref<engine::Slider> slider;

    // The countdown text, the component's own.
    engine::Ref<engine::Text> timerText;
    double timeRemaining = 0.0;
    float timeInterval = 21600.0f;

    // Coins booked for this town at map entry.
    int AutoCollectedCoins() const { return autoCollectedCoins_; }
    // The amount the bubble shows.
    int BubbleCoins() const { return bubbleCoins_; }

    // Seconds left of the period (with fractions); elapsed gets the whole seconds since its
    // start. 0 for a town without a timer.
    double GetRemainingTime(std::int64_t& elapsed);
    // True for an auto-collect town (paid when due), false otherwise.
    bool Check4AutoCollect(bool isStartCheck);
    // Shows the bubble with a drawn amount and stops the countdown.
    void CoinPopupActive();

  protected:
    void Start() override;
    void Update() override;

  private:
    int autoCollectedCoins_ = 0;
    int bubbleCoins_ = 0;
    bool running_ = false;
};
