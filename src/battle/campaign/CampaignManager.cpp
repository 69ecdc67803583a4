/*
 * Runs a campaign battle on one island, from the kill bar through the waves to the victory screen.
 * SceneEntry sets up the bar, then each due wave comes to InstantiateActiveEnemies with the score,
 * which either spawns from the wave table or, at the target, ends the battle with the coin offer.
 * The offer leads to LevelPassed, directly or through GiveX2CoinsAfterVideoAd, and passed_ makes
 * the victory count once. Progress and town timers go to the settings store under the keys of the
 * Island record, so the same code serves all three islands.
 */
#include "battle/campaign/CampaignManager.hpp"

#include "archery/CampaignProgress.hpp"
#include "archery/LevelEnemyCounts.hpp"
#include "archery/TownTimers.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/campaign/CampaignWaveTable.hpp"
#include "battle/overlay/PlayTimeText.hpp"
#include "battle/player/PlayerGifts.hpp"
#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"

#include <array>
#include <chrono>
#include <cmath>
#include <string>

namespace {

// Keyed by the level just passed, while the event names the level reached: passing 14 sends
// "c_level_reach_15".
constexpr std::array<std::pair<int, std::string_view>, 2> kIslandAMilestones{
    {{14, "c_level_reach_15"}, {29, "c_level_reach_30"}}};

const InventoryController* Inventory() {
    return InventoryController::instance();
}

StoredTime::LocalTime DeviceNow() {
    return StoredTime::ToLocalTime(std::chrono::system_clock::now());
}

} // namespace

// A function-local static lives until the program ends, which matters because each manager keeps a
// reference to its Island, not a copy.
const CampaignManager::Island& CampaignManager::IslandA() {
    static const Island island{0,
                               1,
                               30,
                               CampaignProgress::kIslandAUnlockedLevelKey,
                               CampaignProgress::LevelPrefix(0),
                               "MapA",
                               TownTimers::kIslandAPrefix,
                               false,
                               kIslandAMilestones};
    return island;
}

const CampaignManager::Island& CampaignManager::IslandB() {
    static const Island island{1,
                               1,
                               30,
                               CampaignProgress::kIslandsBCUnlockedLevelKey,
                               CampaignProgress::LevelPrefix(1),
                               "MapB",
                               TownTimers::kIslandsBCPrefix,
                               true,
                               {}};
    return island;
}

// Shares its progress key and town prefix with island B. Levels here run on from 31, so winning
// level 30 on B stores 31, the first level of this island, and the town keys of the two don't
// collide.
const CampaignManager::Island& CampaignManager::IslandC() {
    static const Island island{2,
                               31,
                               60,
                               CampaignProgress::kIslandsBCUnlockedLevelKey,
                               CampaignProgress::LevelPrefix(2),
                               "MapC",
                               TownTimers::kIslandsBCPrefix,
                               true,
                               {}};
    return island;
}

// The clock starts as the device's local time and can be replaced, since deviceClock is a public
// member.
CampaignManager::CampaignManager(const Island& island) : deviceClock(DeviceNow), island_(island) {}

// The cast gives nullptr both when the island has no live rule set and when its rule set is of
// another type.
CampaignManager* CampaignManager::ForIsland(int island) {
    return dynamic_cast<CampaignManager*>(CampaignRules::ForIsland(island));
}

bool CampaignManager::Acting() const {
    const InventoryController* inv = Inventory();
    return inv && inv->campaignMode && inv->campaignIslandNo == island_.number;
}

int CampaignManager::Target() const {
    return LevelEnemyCounts::Target(island_.number, BattleContext::CampaignLevel());
}

// Must run before a wave asks for the delayed bat, because Invoke finds the call by this same
// name.
void CampaignManager::RegisterCalls() {
    Host().RegisterInvokable(std::string(CampaignWaveTable::kSecondBatCall),
                             [this] { InstantiateCampaignEnemyBat(); });
}

// Managers of the other islands return here and leave their bar as it is. The bar starts at 0 and
// the text at the full target, as the text counts down.
void CampaignManager::SceneEntry() {
    if (!Acting()) return;
    playTimeStart = engine::Time::time();
    const int target = Target();
    if (engine::Slider* bar = campSlider.get()) {
        bar->gameObject().SetActive(true);
        bar->maxValue = static_cast<float>(target);
        bar->SetValueWithoutNotify(0.0f);
    }
    if (engine::Text* text = campSliderText.get()) text->SetText(std::to_string(target));
}

// Music returns only if the player's setting is on; an unset value counts as on.
void CampaignManager::SceneExit() {
    if (SoundController* sound = SoundController::instance()) sound->StopVictoryDefeatSound();
    if (SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) == 1)
        if (BGMusicController* music = BGMusicController::instance()) music->VolumeOn();
}

// Bar and text run in opposite directions: with a target of 20 and a score of 5, the bar stands at
// 5 and the text reads 15.
void CampaignManager::ChangeSliderValue(int score) {
    if (engine::Slider* bar = campSlider.get())
        bar->SetValueWithoutNotify(static_cast<float>(score));
    if (engine::Text* text = campSliderText.get()) text->SetText(std::to_string(Target() - score));
}

void CampaignManager::InstantiateActiveEnemies(int score) {
    const int target = Target();
    // At or above, not equal, so a score that jumps past the target still ends the level.
    if (score >= target) {
        CampVictoryX2CoinsScreenShow();
        return;
    }
    // Cleared before the spawns so that shares from the last wave don't carry over into this one.
    bat2ManTotal = 0.0f;
    const CampaignWaveTable::Wave* wave =
        CampaignWaveTable::For(island_.number, BattleContext::CampaignLevel());
    BattleControl* gm = BattleControl::Current();
    if (!wave || !gm) return;
    CampaignWaveTable::SpawnWave(
        *wave, score, target, [] { return engine::Random::value(); },
        [gm](std::string_view kind) { gm->InstantiateCampaignEnemy(kind); });
    if (wave->extra == CampaignWaveTable::Extra::SecondBatLater)
        Host().Invoke(CampaignWaveTable::kSecondBatCall, CampaignWaveTable::kSecondBatDelay);
}

void CampaignManager::InstantiateCampaignEnemyBat() {
    if (BattleControl* gm = BattleControl::Current()) gm->InstantiateCampaignEnemy("bat");
}

// Ends the battle before the offer appears; the level itself is not yet recorded as passed.
void CampaignManager::CampVictoryX2CoinsScreenShow() {
    BattleControl* gm = BattleControl::Current();
    if (gm) gm->Data().isGameOver = true;
    PlayerGifts::RemoveUnclaimed();
    BattleContext::SetShown(campVictoryX2CoinsScreen, true);
    BattleContext::SetLine(campVictoryX2CoinsText,
                           BattleContext::LocalText("WATCH_VIDEO_1") +
                               std::to_string(gm ? gm->Data().coinsEarned : 0) +
                               BattleContext::LocalText("WATCH_VIDEO_2"));
}

bool CampaignManager::VictoryOfferShown() const {
    const engine::GameObject* offer = campVictoryX2CoinsScreen.get();
    return offer && offer->activeSelf();
}

void CampaignManager::GiveX2CoinsAfterVideoAd() {
    // Checked before paying, since the guard in LevelPassed would come too late to stop a second
    // payment.
    if (passed_) return;
    if (BattleControl* gm = BattleControl::Current()) gm->CoinAdd(gm->Data().coinsEarned);
    LevelPassed();
}

void CampaignManager::LevelPassed() {
    if (passed_) return;
    // Set before any other step, so a repeated call can't unlock or log twice.
    passed_ = true;
    BattleControl* gm = BattleControl::Current();
    if (AdController* ads = AdController::instance()) ads->BannerHide();
    if (BGMusicController* music = BGMusicController::instance()) music->VolumeOff();
    if (SoundController* sound = SoundController::instance()) sound->PlayCampaignVictorySound(0.0f);
    if (gm) gm->Data().isGameOver = true;
    BattleContext::SetShown(campVictoryX2CoinsScreen, false);

    const int level = BattleContext::CampaignLevel();
    const int unlocked = SettingsStore::GetInt(island_.progressKey, 1);
    const std::string prefix(island_.levelPrefix);
    engine::Analytics::LogEvent("level_complete", prefix + std::to_string(level), level);
    // Only a win on the frontier moves progress: with 7 stored, winning level 7 stores 8 and
    // starts town 7's timer, while replaying level 3 just logs its completion and shows the
    // screen.
    if (unlocked == level) {
        SettingsStore::SetInt(island_.progressKey, unlocked + 1);
        SetLevelPassedTime(level);
        engine::Analytics::LogEvent("level_up", prefix + std::to_string(level + 1), level + 1);
        FirebaseController::LogLevelUp(island_.levelUpParameter, level + 1);
        for (const auto& [passed, event] : island_.milestones)
            if (passed == level) FirebaseController::LogEvent(event);
    }

    BattleContext::SetShown(campVictoryScreen, true);
    const float now = engine::Time::time();
    const int seconds = static_cast<int>(std::floor(now - playTimeStart));
    if (InventoryController* inv = InventoryController::instance()) inv->Add2HoursPlayed(seconds);
    // Moves the battle's start to the moment the play time was booked, so time measured from it
    // later leaves out the seconds added above.
    if (gm) gm->Data().playTimeStart = now;

    BattleContext::SetLine(totalKillsText,
                           BattleContext::LocalText("TOTAL_KILLS") + std::to_string(Target()));
    BattleContext::SetLine(
        highScoreText,
        BattleContext::LocalText("HIGHSCORE") +
            std::to_string(SettingsStore::GetInt(InventoryController::kSingleMaxKillStreakKey, 0)));
    BattleContext::SetLine(coinsEarnedText, BattleContext::LocalText("COINS_EARNED") +
                                                std::to_string(gm ? gm->Data().coinsEarned : 0));
    BattleContext::SetLine(timePlayedText,
                           BattleContext::LocalText("TIME_PLAYED") + PlayTimeText::Format(seconds));
}

// Backdates the start by the whole seconds of the interval: at 12:00:00 an interval of 3600 stores
// 11:00:00, so the waiting time has already run.
void CampaignManager::SetLevelPassedTime(int townNo) {
    const float interval = TownTimers::Interval(engine::Random::value());
    const StoredTime::LocalTime start =
        deviceClock() - std::chrono::seconds(static_cast<long long>(interval));
    SettingsStore::SetString(TownTimers::StartTimeKey(island_.townPrefix, townNo),
                             StoredTime::FormatDeviceTime(StoredTime::ToCalendar(start)));
    SettingsStore::SetFloat(TownTimers::IntervalKey(island_.townPrefix, townNo), interval);
    // Flags are numbered by fives across both islands that use them: towns 5 to 30 give 1 to 6,
    // towns 35 to 60 give 7 to 12.
    if (island_.fogFlags && townNo % 5 == 0 && townNo >= 5 && townNo <= 60)
        SettingsStore::SetInt("CampaignFogUnlockScreen" + std::to_string(townNo / 5), 1);
}
