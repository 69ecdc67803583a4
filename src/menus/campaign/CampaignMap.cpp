/*
 * Drives a campaign map from its entry through taps and payouts to the next scene load. Entry
 * gathers the town objects into lists indexed by town number, dresses them from the stored
 * progress, then starts the catch-up popup and, where configured, the chest as coroutines on the
 * host. Progress, timers and booked coins live in the settings store under keys built from the
 * map's config, so they outlast the screen. Popups pass their context through `fightAgainLevel`
 * and `totalAutoCollCoins`, which must be set before their buttons act.
 */
#include "menus/campaign/CampaignMap.hpp"

#include "archery/TownTimers.hpp"
#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "menus/CounterFlight.hpp"
#include "menus/campaign/DeviceClock.hpp"
#include "menus/campaign/RewardTimer.hpp"
#include "menus/campaign/TownTimerRules.hpp"
#include "menus/campaign/UICampaignMapA.hpp"
#include "menus/campaign/UICampaignMapB.hpp"
#include "menus/campaign/UICampaignMapC.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"

#include <algorithm>
#include <limits>

namespace {

constexpr int kAutoCollectPrice = 25;
// Seconds before the popup reads the booked total. Coins booked after that read are not in the
// popup's offer and stay stored.
constexpr float kCatchUpDelay = 1.5f;
// Map A's scroll rule was made for a 30-town map.
constexpr int kScrollTowns = 30;

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* g = go.get()) g->SetActive(shown);
}

// A missing object counts as hidden, so the handlers that ask this first do nothing without their
// popup.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* g = go.get();
    return g && g->activeSelf();
}

void Click() {
    if (SoundController* sound = SoundController::instance()) sound->PlayButtonClickSound(0.0f);
}

// Narrows a 64-bit sum without wrapping: 3,000,000,000 becomes 2,147,483,647 and a negative value
// becomes 0.
int ClampToInt(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, std::numeric_limits<int>::max()));
}

// Falls back to the zero vector when the object or its rect is missing, so a flight still gets a
// starting point.
engine::Vector2 ScreenCentre(const engine::GameObject* go) {
    const auto* rect = go ? go->GetComponent<engine::RectTransform>() : nullptr;
    return rect ? rect->screenCenter() : engine::Vector2{};
}

} // namespace

CampaignMap::CampaignMap(const CampaignMapConfig& config) : config_(config) {}

CampaignMap* CampaignMap::ForActiveScene() {
    const std::string scene = engine::SceneManager::GetActiveScene().name;
    if (scene == CampaignMapConfig::A().scene) return UICampaignMapA::instance();
    if (scene == CampaignMapConfig::B().scene) return UICampaignMapB::instance();
    if (scene == CampaignMapConfig::C().scene) return UICampaignMapC::instance();
    return nullptr;
}

// With nothing stored this is 1, which makes level 1 the frontier.
int CampaignMap::UnlockedLevel() const {
    return SettingsStore::GetInt(config_.progressKey, 1);
}

// Progress up to 3 stays at the left end and from 27 on at the right end. Between them the shift
// shrinks in bands: 10 gives 7/30, 11 gives 9/30, 16 gives 15/30 and 26 gives 26/30. The float
// divisor keeps the fraction.
float CampaignMap::ScrollPosition(int u) {
    if (u <= 3) return 0.0f;
    if (u > kScrollTowns - 4) return 1.0f;
    const int shift = u <= 10 ? -3 : u <= 15 ? -2 : u <= 20 ? -1 : 0;
    return static_cast<float>(u + shift) / 30.0f;
}

std::string CampaignMap::StartTimeKey(int townNo) const {
    return TownTimers::StartTimeKey(config_.townPrefix, townNo);
}

std::string CampaignMap::IntervalKey(int townNo) const {
    return TownTimers::IntervalKey(config_.townPrefix, townNo);
}

std::string CampaignMap::AutoCollectKey(int townNo) const {
    return std::string(config_.autoPrefix) + std::to_string(townNo);
}

bool CampaignMap::HasAutoCollect(int townNo) const {
    return SettingsStore::GetInt(AutoCollectKey(townNo), 0) == 1;
}

// Gives null for a number outside the list as well as for an empty slot, so callers need one null
// check. The negative test must come before the cast, which would turn -1 into a huge index.
engine::GameObject* CampaignMap::Slot(const std::vector<engine::Ref<engine::GameObject>>& objects,
                                      int townNo) const {
    if (townNo < 0 || townNo >= static_cast<int>(objects.size())) return nullptr;
    return objects[static_cast<size_t>(townNo)].get();
}

// Entry.

void CampaignMap::SceneEntry() {
    if (config_.scrollsToFrontier)
        if (engine::ScrollRect* scroll = scrollRect.get())
            scroll->SetHorizontalNormalizedPosition(ScrollPosition(UnlockedLevel()));
    // Must run before the layout, which loops over the lists filled here.
    FindTowns();
    LayOutTowns();
    Host().StartCoroutine(CheckAutoCollectTotalRoutine());
    if (config_.rewardChest) Host().StartCoroutine(chest_.CheckCampaignRewardTimer(*this, Host()));
}

void CampaignMap::FindTowns() {
    // The tagged objects are only counted; each town is then looked up by name. Town numbers must
    // therefore run without gaps from `firstTown`: with 30 tagged objects and a first town of 31,
    // the names tried are Town-31 to Town-60 and each list has 61 slots.
    const int n = static_cast<int>(engine::GameObject::FindGameObjectsWithTag("Town").size());
    townCount = n + 1;
    const auto slots = static_cast<size_t>(config_.firstTown + n);
    for (auto* list : {&towns, &townCoinPopup, &townSliders, &nextTownImage, &magnetImage})
        list->assign(slots, {});
    townTimers.assign(slots, {});
    for (int town = config_.firstTown; town < config_.firstTown + n; ++town) {
        const auto i = static_cast<size_t>(town);
        const std::string number = std::to_string(town);
        engine::GameObject* go = engine::GameObject::Find("Town-" + number);
        if (config_.logsTowns) engine::Debug::Log("town: " + number);
        // The town's slots stay empty and later lookups through `Slot` skip it.
        if (!go) continue;
        towns[i] = go;
        // Child names carry the town number too: town 7 has Coin7, Slider7 and so on directly
        // looked up from its own transform.
        auto child = [&](const std::string& name) -> engine::GameObject* {
            engine::Transform* t = go->transform().Find(name + number);
            return t ? &t->gameObject() : nullptr;
        };
        townCoinPopup[i] = child("Coin");
        townSliders[i] = child("Slider");
        nextTownImage[i] = child("NextTownImage");
        magnetImage[i] = child("MagnetImage");
        if (engine::GameObject* slider = townSliders[i].get())
            townTimers[i] = slider->GetComponentInChildren<RewardTimer>(true);
    }
}

// With progress 5, towns 1 to 4 can be tapped and show their sliders, town 5 can be tapped and
// shows the marker, and town 6 onward cannot be tapped. A slider shown here also sets that town's
// timer running.
void CampaignMap::LayOutTowns() {
    const int u = UnlockedLevel();
    if (config_.logsProgress) engine::Debug::Log("unlocked level: " + std::to_string(u));
    for (int town = config_.firstTown; town < static_cast<int>(towns.size()); ++town) {
        engine::GameObject* go = Slot(towns, town);
        if (!go) continue;
        if (auto* button = go->GetComponent<engine::Button>()) button->interactable = town <= u;
        if (engine::GameObject* slider = Slot(townSliders, town)) slider->SetActive(town < u);
        if (engine::GameObject* marker = Slot(nextTownImage, town)) marker->SetActive(town == u);
        if (engine::GameObject* magnet = Slot(magnetImage, town))
            magnet->SetActive(town <= u && HasAutoCollect(town));
    }
}

// Taps.

void CampaignMap::ButtonLevel(int levelNo) {
    if (leaving_) return;
    engine::GameObject* bubble = Slot(townCoinPopup, levelNo);
    // A waiting bubble takes the tap before anything else, so a won town pays first and offers its
    // replay on the next tap.
    if (bubble && bubble->activeSelf()) {
        // No negative check is needed: a bubble was found, so `Slot` has already accepted the
        // number.
        const RewardTimer* timer = levelNo < static_cast<int>(townTimers.size())
                                       ? townTimers[static_cast<size_t>(levelNo)].get()
                                       : nullptr;
        // The amount is read and paid before the reset below starts a new period. Without a timer
        // it pays 0, and the bubble is still cleared.
        CoinAdd(timer ? timer->BubbleCoins() : 0);
        CoinFlightFromTown(levelNo);
        ResetCoinTimer(levelNo);
        return;
    }
    if (levelNo >= UnlockedLevel()) {
        // The tutorial road is open only from here; a replay of level 1 goes to the normal battle
        // scene.
        StartLevel(levelNo, config_.tutorialAtFirstLevel && levelNo == 1 &&
                                SettingsStore::GetInt("TutorialFinished", 0) == 0);
        return;
    }
    SetShown(fightAgainPopup, true);
    // The popup's buttons carry no town number, so both the replay and the auto-collect purchase
    // read it from here.
    fightAgainLevel = levelNo;
    const bool automatic = HasAutoCollect(levelNo);
    SetShown(autoCollectTick, automatic);
    SetShown(autoCollectButton, !automatic);
}

void CampaignMap::StartLevel(int levelNo, bool tutorialRoad) {
    // The battle's settings are handed over before the load is requested.
    if (InventoryController* inv = InventoryController::instance()) {
        inv->campaignMode = true;
        inv->campaignIslandNo = config_.island;
        inv->campaignLevel = levelNo;
    }
    // Nothing sets this back to false; a newly built map starts with it cleared.
    leaving_ = true;
    engine::SceneManager::LoadScene(tutorialRoad ? "Tutorial" : "SingleMain");
}

void CampaignMap::ButtonFightAgainYes() {
    if (leaving_) return;
    SetShown(fightAgainPopup, false);
    StartLevel(fightAgainLevel, false);
}

void CampaignMap::ButtonFightAgainNo() {
    SetShown(fightAgainPopup, false);
}

void CampaignMap::ButtonHome() {
    if (leaving_) return;
    Click();
    leaving_ = true;
    engine::SceneManager::LoadScene("CampaignIsland");
}

void CampaignMap::Frame() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    // The back key closes one popup per press and leaves the map when none is open. The info popup
    // is tested before the fight-again popup because opening it leaves the other one showing.
    // Closing the catch-up popup this way pays its single amount.
    if (Shown(autoColCoinsPopup))
        ButtonAutoColCoinsPopupOK();
    else if (Shown(autoCollectInfoPopup))
        ButtonAutoCollectInfoCross();
    else if (Shown(fightAgainPopup))
        ButtonFightAgainNo();
    else
        ButtonHome();
}

// Balances.

void CampaignMap::CoinAdd(int n) {
    Wallet::AddCoins(n);
    FirebaseController::LogEarnVirtualCurrency(config_.coinParameter, n);
}

void CampaignMap::DiamondAdd(int n) {
    Wallet::AddDiamonds(n);
    FirebaseController::LogEarnVirtualCurrency(config_.diamondParameter, n);
}

bool CampaignMap::DiamondRemove(int n) {
    // On failure nothing is taken and no sound plays, so callers must test the result before
    // granting anything.
    if (!Wallet::TrySpendDiamonds(n)) return false;
    if (SoundController* sound = SoundController::instance()) sound->PlayDiamondSpend(0.0f);
    return true;
}

// Town timers.

void CampaignMap::SetLevelStartTime(int townNo) {
    SettingsStore::SetString(StartTimeKey(townNo),
                             TownTimerRules::StartText(DeviceClock::Now(), 0));
}

void CampaignMap::SetLevelPassedTime(int townNo) {
    SettingsStore::SetFloat(IntervalKey(townNo), TownTimers::Interval(engine::Random::value()));
}

// The new start and interval are stored before the slider appears, since showing it lets the
// town's timer run again.
void CampaignMap::ResetCoinTimer(int townNo) {
    if (engine::GameObject* bubble = Slot(townCoinPopup, townNo)) bubble->SetActive(false);
    {
        engine::PlayerPrefs::Batch batch;
        SetLevelStartTime(townNo);
        SetLevelPassedTime(townNo);
    }
    if (engine::GameObject* slider = Slot(townSliders, townNo)) slider->SetActive(true);
}

void CampaignMap::CoinAddAnim(int reward, int levelNo) {
    CoinAdd(reward);
    CoinFlightFromTown(levelNo);
}

void CampaignMap::BookCatchUp(int townNo, std::int64_t coins, const std::string& startText) {
    engine::PlayerPrefs::Batch batch;
    // Adds to what is already booked, so several overdue towns share one total: 300 pending plus
    // 500 gives 800. The sum is made in 64 bits and clamped before it is stored.
    SettingsStore::SetInt(config_.pendingKey, ClampToInt(PendingCatchUp() + coins));
    SettingsStore::SetString(StartTimeKey(townNo), startText);
    SetLevelPassedTime(townNo);
}

int CampaignMap::PendingCatchUp() const {
    return std::max(0, SettingsStore::GetInt(config_.pendingKey, 0));
}

// The catch-up popup.

engine::Routine CampaignMap::CheckAutoCollectTotalRoutine() {
    co_await engine::WaitForSeconds{kCatchUpDelay};
    // Keeps the total as it stands now. The text and the payment both use this copy, so the player
    // gets the amount that was shown.
    totalAutoCollCoins = PendingCatchUp();
    if (totalAutoCollCoins <= 0) co_return;
    SetShown(autoColCoinsPopup, true);
    if (engine::Text* text = autoColCoinsPopupText.get()) {
        const LocalizationManager* texts = LocalizationManager::Instance();
        text->SetText(texts ? texts->GetText("AUTO_COLLECT_MESSAGE_1") +
                                  std::to_string(totalAutoCollCoins) +
                                  texts->GetText("AUTO_COLLECT_MESSAGE_2")
                            : std::to_string(totalAutoCollCoins));
        if (texts) text->font = texts->GetFont();
    }
}

// The booking drops by the offered total, not by the multiplied payout. With 600 offered, 700
// booked by now and factor 2, 100 stays booked and 1200 is paid.
void CampaignMap::PayCatchUp(int factor) {
    const int total = totalAutoCollCoins;
    {
        engine::PlayerPrefs::Batch batch;
        SettingsStore::SetInt(config_.pendingKey, std::max(0, PendingCatchUp() - total));
        CoinAdd(ClampToInt(static_cast<std::int64_t>(total) * factor));
    }
    totalAutoCollCoins = 0;
    CoinFlightFrom(
        ScreenCentre(autoColCoinsPopupText ? &autoColCoinsPopupText->gameObject() : nullptr));
    // Hiding the popup is what blocks a second payment, because both ways to collect check that it
    // is shown.
    SetShown(autoColCoinsPopup, false);
}

void CampaignMap::ButtonAutoColCoinsPopupOK() {
    if (!Shown(autoColCoinsPopup)) return;
    PayCatchUp(1);
}

void CampaignMap::ButtonAutoColCoinsPopupCollectX2() {
    AdController* ads = AdController::instance();
    if (!ads) return;
    // The reward may come after the map is gone.
    ads->ShowRewarded([this, screen = engine::Ref<engine::Behaviour>(&Host())] {
        if (screen) AutoColCoinsX2VideoWatched();
    });
}

void CampaignMap::AutoColCoinsX2VideoWatched() {
    // The player may have pressed OK before the video's reward arrives; the popup is then hidden
    // and nothing more is paid.
    if (!Shown(autoColCoinsPopup)) return;
    PayCatchUp(2);
}

void CampaignMap::ButtonAutoCollectYes() {
    // Payment comes first: with too few diamonds the stored flag, the popup and the magnet all
    // stay as they were.
    if (!DiamondRemove(kAutoCollectPrice)) return;
    SettingsStore::SetInt(AutoCollectKey(fightAgainLevel), 1);
    SetShown(autoCollectTick, true);
    SetShown(autoCollectButton, false);
    if (engine::GameObject* magnet = Slot(magnetImage, fightAgainLevel)) magnet->SetActive(true);
}

void CampaignMap::ButtonAutoCollectInfo() {
    SetShown(autoCollectInfoPopup, true);
}

void CampaignMap::ButtonAutoCollectInfoCross() {
    SetShown(autoCollectInfoPopup, false);
}

// Fly-to-counter icons.

void CampaignMap::CoinFlightFromTown(int levelNo) {
    // A town without a bubble object launches its coins from the zero point.
    CounterFlight::Launch(coinPrefab, ScreenCentre(Slot(townCoinPopup, levelNo)), coinPlace.get());
}

void CampaignMap::CoinFlightFrom(engine::Vector2 screen) {
    CounterFlight::Launch(coinPrefab, screen, coinPlace.get());
}

void CampaignMap::DiamondFlightFrom(engine::Vector2 screen) {
    CounterFlight::Launch(diamondPrefab, screen, diamondPlace.get());
}
