#pragma once

#include "core/SingletonBehaviour.hpp"
#include "core/TimeManager.hpp"
#include "menus/CounterFlight.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <array>

// The daily login reward of the main menu. When the menu opens on a new day of network time
// (never the device clock) a popup offers coins and diamonds that grow with the days played
// in a row, with the next three days' rewards beside them; the player collects them, or
// doubles them by watching a rewarded video. The day counts as paid only once it is paid:
// a popup left unpaid is offered again at the next entry to the menu.
class DailyRewardController : public SingletonBehaviour<DailyRewardController> {
  public:
    static constexpr int kShownDays = 4;
    // The collection's timeline, in seconds: the flights start, the wallet is paid, the
    // popup closes (each step counted from the previous one).
    static constexpr float kBeforeFlights = 0.5f;
    static constexpr float kFlightSeconds = CounterFlight::kSeconds;
    static constexpr float kBeforeClosing = 0.8f;

    // Scene data.
    engine::Ref<engine::GameObject> dailyRewardPopup;
    // Entry 0 is today, entries 1 to 3 the next three days.
    std::array<engine::Ref<engine::Text>, kShownDays> dayTexts, coinRewardTexts, diamondRewardTexts;
    // The icons that fly to the wallet, from startPlace to coinPlace and diamondPlace.
    const engine::Template* coinPrefab = nullptr;
    const engine::Template* diamondPrefab = nullptr;
    engine::Ref<engine::RectTransform> startPlace, coinPlace, diamondPlace;

    // Today's reward, set when the popup opens.
    int coinReward = 0;
    int diamondReward = 0;
    // Set by the press that starts a collection; a video closed without paying clears it.
    bool collectButtonPressed = false;

    engine::GameObject* DailyRewardPopup() const { return dailyRewardPopup.get(); }

    // Streak day d pays d x 1000 coins below day 15, else 15000; d + 1 diamonds below day 8,
    // else 8.
    static int GetRewardCoinCount(int day);
    static int GetRewardDiamondCount(int day);
    // The streak day due today (a day of the year, 1 to 366) after lastDay was paid on the
    // day of the year lastDayOfYear: the next one after a day in a row (the first of January
    // following the 365th or 366th included), else 1.
    static int StreakDay(int lastDayOfYear, int today, int lastDay);
    static int DayOfYear(const TimeManager::DateTime& time);

    // Asks for the network time and opens the popup when a reward is owed: at most once per
    // entry to the menu, and not once the day is paid or known to be paid in this run. With
    // no network time nothing happens, so a later call can try again.
    void ShowPopupIfNeeded();
    // Fills and shows the popup for streak day `day`.
    void ShowDailyRewardScreen(int day);
    void ButtonGiveDailyReward();
    // Only with a rewarded video ready; the doubled collection runs when the video pays.
    void Buttonx2Reward();
    void GiveX2RewardAfterVideo();
    // Add n to the stored balance and show the new total.
    void CoinAdd(int n);
    void DiamondAdd(int n);

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine CheckDay();
    engine::Routine ButtonGiveDailyRewardRoutine(bool x2);
    void Fly(const engine::Template* icon, const engine::Ref<engine::RectTransform>& target);
    void VideoClosedWithoutReward();

    bool checking_ = false;
    bool offered_ = false;
    bool waitingForVideo_ = false;
    int owedDayOfYear_ = 0;
    int owedDay_ = 0;
};
