/*
 * Offers a reward once per calendar day of network time, with amounts that grow over a streak of
 * days. ShowPopupIfNeeded starts CheckDay, which compares today with the stored day of the last
 * payment, keeps the owed day in members and fills the popup. Either button then leads to
 * ButtonGiveDailyRewardRoutine, the doubled one by way of a rewarded video. The store changes only
 * in that routine, so a popup left unanswered keeps the reward unpaid.
 */
#include "menus/DailyRewardController.hpp"

#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"
#include "services/OwnAdController.hpp"

#include <chrono>
#include <string>

namespace {

constexpr int kLastCoinGrowthDay = 15;
constexpr int kLastDiamondGrowthDay = 8;
constexpr int kCoinsPerDay = 1000;

// "Day 3": the word, a blank and the number, or the word with its "{0}" replaced by the
// number where the language puts the number elsewhere ("3日目").
std::string DayLabel(const std::string& word, int day, bool rightToLeft) {
    const std::string number = std::to_string(day);
    const auto slot = word.find("{0}");
    // The 3 is the length of "{0}". Only the first placeholder is replaced.
    if (slot != std::string::npos) return word.substr(0, slot) + number + word.substr(slot + 3);
    // A shaped right-to-left word reads from its right end: the number follows at its left.
    return rightToLeft ? engine::ArabicShaper::Shape(number) + " " + word : word + " " + number;
}

void SetNumber(const engine::Ref<engine::Text>& text, int value) {
    if (engine::Text* t = text.get()) t->SetText(std::to_string(value));
}

} // namespace

// Day 14 pays 14000 coins; day 15 and every later day pay 15000.
int DailyRewardController::GetRewardCoinCount(int day) {
    return day < kLastCoinGrowthDay ? day * kCoinsPerDay : kLastCoinGrowthDay * kCoinsPerDay;
}

// Day 1 pays 2 diamonds and day 7 pays 8, where the amount stays from then on.
int DailyRewardController::GetRewardDiamondCount(int day) {
    return day < kLastDiamondGrowthDay ? day + 1 : kLastDiamondGrowthDay;
}

// The store holds no year, so 1 January continues a streak after day 365 or 366. With a last day
// of 100 and streak day 4, today 101 gives 5 and today 102 starts again at 1. A first run, with
// both stored values at 0, gives 1 as well.
int DailyRewardController::StreakDay(int lastDayOfYear, int today, int lastDay) {
    const bool nextDay = today == lastDayOfYear + 1 ||
                         (today == 1 && (lastDayOfYear == 365 || lastDayOfYear == 366));
    return nextDay ? lastDay + 1 : 1;
}

// Counts from 1: 1 January gives 1 and 1 February gives 32. The result is never 0, which lets a
// stored 0 mean that no reward has been paid yet.
int DailyRewardController::DayOfYear(const TimeManager::DateTime& time) {
    using namespace std::chrono;
    const local_days day = floor<days>(time);
    const year_month_day date{day};
    const local_days newYear{date.year() / January / 1};
    return static_cast<int>((day - newYear).count()) + 1;
}

void DailyRewardController::Awake() {
    // An object that fails to become the instance stops here, so it never listens to the video
    // events.
    if (!ClaimInstance()) return;
    // The ad SDK says nothing to the caller when a video closes without paying; its own
    // events do, and the popup becomes usable again.
    engine::AdNetwork::FullScreenEvents& video = engine::AdNetwork::Get().rewarded;
    video.hidden.AddListener(*this, [this](const std::string&) { VideoClosedWithoutReward(); });
    video.displayFailed.AddListener(*this,
                                    [this](const std::string&, const engine::AdNetwork::Error&) {
                                        VideoClosedWithoutReward();
                                    });
}

void DailyRewardController::Start() {
    // A new promotion shows first; its popup hands over when its turn is over.
    if (const OwnAdController* promotion = OwnAdController::instance();
        promotion && promotion->IsPromoteNumberDifferent())
        return;
    ShowPopupIfNeeded();
}

void DailyRewardController::ShowPopupIfNeeded() {
    const InventoryController* inventory = InventoryController::instance();
    // checking_ stops a second time request while one is running. offered_ is never cleared here,
    // so the popup opens at most once in this object's life.
    if (checking_ || offered_ || !inventory || !inventory->dailyRewardShow) return;
    checking_ = true;
    StartCoroutine(CheckDay());
}

engine::Routine DailyRewardController::CheckDay() {
    TimeManager::DateTime now{};
    co_await TimeManager::GetOnlineDateTime(now);
    // Cleared before the result is examined, so that a later call can ask again when no time was
    // had. In that case dailyRewardShow and offered_ are also left as they were.
    checking_ = false;
    if (now == TimeManager::MinimumDate()) co_return;
    const int today = DayOfYear(now);
    const int last = SettingsStore::GetInt("DR_LastDOY", 0);
    // Today's reward is already paid; clearing the flag spares further time requests while it
    // stays false.
    if (today == last) {
        if (InventoryController* inventory = InventoryController::instance())
            inventory->dailyRewardShow = false;
        co_return;
    }
    // The owed day is fixed at the check. A player who collects after midnight still settles the
    // day that was offered, not the new one.
    owedDayOfYear_ = today;
    owedDay_ = StreakDay(last, today, SettingsStore::GetInt("DR_LastRewardDay", 0));
    offered_ = true;
    ShowDailyRewardScreen(owedDay_);
}

// The first column is the owed day and the others preview the days after it: for day 14 the coins
// read 14000, 15000, 15000 and so on. Without a localization manager the key "DAY" itself is the
// word, and the fonts stay unchanged.
void DailyRewardController::ShowDailyRewardScreen(int day) {
    if (engine::GameObject* popup = dailyRewardPopup.get()) popup->SetActive(true);
    const LocalizationManager* words = LocalizationManager::Instance();
    const std::string dayWord = words ? words->GetText("DAY") : "DAY";
    const bool rightToLeft = words && words->RightToLeft();
    for (int k = 0; k < kShownDays; ++k) {
        const auto i = static_cast<size_t>(k);
        if (engine::Text* text = dayTexts[i].get())
            text->SetText(DayLabel(dayWord, day + k, rightToLeft));
        SetNumber(coinRewardTexts[i], GetRewardCoinCount(day + k));
        SetNumber(diamondRewardTexts[i], GetRewardDiamondCount(day + k));
        if (!words) continue;
        for (const auto* texts : {&dayTexts, &coinRewardTexts, &diamondRewardTexts})
            if (engine::Text* text = (*texts)[i].get()) text->font = words->GetFont();
    }
    // Kept undoubled; the payment routine applies the factor, so doubling these as well would pay
    // four times the amount.
    coinReward = GetRewardCoinCount(day);
    diamondReward = GetRewardDiamondCount(day);
}

void DailyRewardController::ButtonGiveDailyReward() {
    // The flag stays set after a collection, so further presses of either button cannot pay again.
    if (collectButtonPressed) return;
    collectButtonPressed = true;
    StartCoroutine(ButtonGiveDailyRewardRoutine(false));
}

void DailyRewardController::Buttonx2Reward() {
    AdController* ads = AdController::instance();
    // When no video is ready nothing is changed, and the plain collect button remains usable.
    if (collectButtonPressed || !ads || !ads->IsRewardedReady()) return;
    collectButtonPressed = true;
    waitingForVideo_ = true;
    // The callback holds a Ref and checks it, because the controller may be gone by the time the
    // video pays out.
    ads->ShowRewarded([self = engine::Ref<DailyRewardController>(this)] {
        if (DailyRewardController* controller = self.get()) controller->GiveX2RewardAfterVideo();
    });
}

void DailyRewardController::GiveX2RewardAfterVideo() {
    // Reset before paying, so that a close event arriving after the reward does not release the
    // buttons.
    waitingForVideo_ = false;
    StartCoroutine(ButtonGiveDailyRewardRoutine(true));
}

void DailyRewardController::VideoClosedWithoutReward() {
    // The events belong to the shared ad network, so those that arrive while no video of this
    // popup is pending are ignored.
    if (!waitingForVideo_) return;
    waitingForVideo_ = false;
    collectButtonPressed = false;
}

// Runs the flights, then the payment, then the closing of the popup. On day 3 the plain reward is
// 3000 coins and 4 diamonds, the doubled one 6000 and 8. If the routine ends during the flights,
// nothing has been stored and the day is still owed.
engine::Routine DailyRewardController::ButtonGiveDailyRewardRoutine(bool x2) {
    const int factor = x2 ? 2 : 1;
    if (x2) {
        SetNumber(coinRewardTexts[0], factor * coinReward);
        SetNumber(diamondRewardTexts[0], factor * diamondReward);
    }
    co_await engine::WaitForSeconds{kBeforeFlights};
    Fly(coinPrefab, coinPlace);
    Fly(diamondPrefab, diamondPlace);
    co_await engine::WaitForSeconds{kFlightSeconds};
    {
        // The payment and the day it settles are stored together or not at all.
        engine::PlayerPrefs::Batch batch;
        // All four writes must stay within the batch's scope. Coins stored without the day could
        // be collected again, and a day stored without the coins would lose the reward.
        CoinAdd(factor * coinReward);
        DiamondAdd(factor * diamondReward);
        SettingsStore::SetInt("DR_LastDOY", owedDayOfYear_);
        SettingsStore::SetInt("DR_LastRewardDay", owedDay_);
    }
    if (InventoryController* inventory = InventoryController::instance())
        inventory->dailyRewardShow = false;
    FirebaseController::LogEarnVirtualCurrency("DailyReward", diamondReward);
    co_await engine::WaitForSeconds{kBeforeClosing};
    if (engine::GameObject* popup = dailyRewardPopup.get()) popup->SetActive(false);
}

// The flight is decoration only: without a start place it is skipped and the payment goes on.
void DailyRewardController::Fly(const engine::Template* icon,
                                const engine::Ref<engine::RectTransform>& target) {
    if (const engine::RectTransform* from = startPlace.get())
        CounterFlight::Launch(icon, from->screenCenter(), target.get());
}

// Wallet stores the sum and fires Changed, so counters on screen redraw without a call from here.
void DailyRewardController::CoinAdd(int n) {
    Wallet::AddCoins(n);
}

void DailyRewardController::DiamondAdd(int n) {
    Wallet::AddDiamonds(n);
}
