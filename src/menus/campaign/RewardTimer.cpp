/*
 * Runs a town's coin timer by reading the stored start time and interval again on each call
 * instead of counting frames, so time spent away from the map counts too. Start settles the
 * absence of an auto-collect town by booking its coins. Update then refreshes the countdown until
 * the time is up, and either pays through Check4AutoCollect or shows the bubble. GetRemainingTime
 * also sets running_ and timeInterval, so it has to run before code that uses them.
 */
#include "menus/campaign/RewardTimer.hpp"

#include "core/SettingsStore.hpp"
#include "menus/campaign/CampaignMap.hpp"
#include "menus/campaign/DeviceClock.hpp"
#include "menus/campaign/TownTimerRules.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <limits>

namespace {

constexpr float kDefaultInterval = 21600.0f;

void SetBubbleShown(engine::Text* coinText, bool shown) {
    if (!coinText) return;
    if (engine::Transform* bubble = coinText->transform().parent())
        bubble->gameObject().SetActive(shown);
}

} // namespace

void RewardTimer::Start() {
    timerText = GetComponent<engine::Text>();
    Check4AutoCollect(true);
}

double RewardTimer::GetRemainingTime(std::int64_t& elapsed) {
    elapsed = 0;
    // Cleared before the early return, so that a call without an active map leaves no old state
    // behind.
    running_ = false;
    const CampaignMap* map = CampaignMap::ForActiveScene();
    if (!map) return 0.0;
    const std::string start = SettingsStore::GetString(map->StartTimeKey(townNo), "");
    timeInterval = SettingsStore::GetFloat(map->IntervalKey(townNo), kDefaultInterval);
    const TownTimerRules::Period period =
        TownTimerRules::Read(start, timeInterval, DeviceClock::Now());
    running_ = period.running;
    elapsed = period.elapsed;
    return period.remaining;
}

void RewardTimer::Update() {
    std::int64_t elapsed = 0;
    timeRemaining = GetRemainingTime(elapsed);
    if (timeRemaining > 0.0) {
        if (engine::Text* text = timerText.get())
            text->SetText(TownTimerRules::Countdown(timeRemaining));
        if (engine::Slider* bar = slider.get())
            bar->SetValueWithoutNotify(TownTimerRules::SliderValue(timeRemaining, timeInterval));
        return;
    }
    if (!Check4AutoCollect(false)) CoinPopupActive();
}

bool RewardTimer::Check4AutoCollect(bool isStartCheck) {
    std::int64_t elapsed = 0;
    timeRemaining = GetRemainingTime(elapsed);
    CampaignMap* map = CampaignMap::ForActiveScene();
    if (!map || !map->HasAutoCollect(townNo)) {
        // Once the time is up the bubble is left alone here; Update shows it after the false
        // result.
        if (timeRemaining > 0.0) SetBubbleShown(townCoinText.get(), false);
        return false;
    }
    SetBubbleShown(townCoinText.get(), false);
    const StoredTime::LocalTime now = DeviceClock::Now();
    if (!running_) {
        // A lost start time: the town starts a new period now.
        map->BookCatchUp(townNo, 0, TownTimerRules::StartText(now, 0));
        return true;
    }
    // With an interval of 21600 and 50000 s elapsed, 28400 s are over: 1 further period and 6800
    // s. Entry to map A then books (1 + 1) * 100 = 200 coins, and the new period starts 6800 s
    // ago.
    const auto overdue = TownTimerRules::OverdueBy(elapsed, timeInterval);
    // At 21600.4 s the remaining time is already negative but the whole seconds only equal the
    // interval, so payment waits for the next second.
    if (!overdue) return true;
    const int amount = map->config().catchUpAmount;
    const std::string start = TownTimerRules::StartText(now, overdue->remainder);
    if (isStartCheck) {
        const std::int64_t coins = TownTimerRules::CatchUpCoins(*overdue, amount);
        autoCollectedCoins_ =
            static_cast<int>(std::min<std::int64_t>(coins, std::numeric_limits<int>::max()));
        map->BookCatchUp(townNo, coins, start);
        return true;
    }
    // With the map open, the first period pays a drawn bubble amount and only the further ones pay
    // catchUpAmount. The coins go through CoinAddAnim, so 0 is booked along with the new start.
    map->BookCatchUp(townNo, 0, start);
    map->CoinAddAnim(
        TownTimerRules::BubbleAmount(map->config().bubbleAmounts, engine::Random::value()), townNo);
    if (overdue->periods >= 1)
        map->CoinAddAnim(static_cast<int>(std::min<std::int64_t>(overdue->periods * amount,
                                                                 std::numeric_limits<int>::max())),
                         townNo);
    return true;
}

void RewardTimer::CoinPopupActive() {
    const CampaignMap* map = CampaignMap::ForActiveScene();
    if (!map) return;
    bubbleCoins_ =
        TownTimerRules::BubbleAmount(map->config().bubbleAmounts, engine::Random::value());
    SetBubbleShown(townCoinText.get(), true);
    if (engine::Text* text = townCoinText.get()) text->SetText(std::to_string(bubbleCoins_));
    // The countdown text sits under the slider, so hiding the slider also ends the updates, which
    // would otherwise draw a new amount each time.
    if (engine::Slider* bar = slider.get()) bar->gameObject().SetActive(false);
}
