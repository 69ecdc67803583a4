#pragma once

#include "battle/campaign/CampaignRules.hpp"
#include "core/StoredTime.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"

#include <functional>
#include <span>
#include <string_view>
#include <utility>

namespace engine {
class Slider;
class Text;
} // namespace engine

// The rules of one campaign island in the battle scene: the kill target and its bar, the
// wave of each level, the victory offer and the victory, which unlocks the next level and
// starts the coin timer of the level's town. One manager per island sits in the scene; only
// the one whose island is being played in campaign mode acts.
class CampaignManager : public CampaignRules {
  public:
    // What sets one island apart from the others.
    struct Island {
        int number = 0;
        int firstLevel = 1;
        int lastLevel = 30;
        // Stored int, default 1: the next level to win on this island.
        std::string_view progressKey;
        // Level names in analytics: prefix + level number.
        std::string_view levelPrefix;
        // The parameter of the analytics service's level-up event.
        std::string_view levelUpParameter;
        // Town timer keys: prefix + town + "StartTime" / "TimeInterval".
        std::string_view townPrefix;
        // Whether passing every fifth level stores its fog flag.
        bool fogFlags = false;
        // Events sent after passing a level on the frontier: (level passed, event).
        std::span<const std::pair<int, std::string_view>> milestones;
    };
    static const Island& IslandA();
    static const Island& IslandB();
    static const Island& IslandC();

    explicit CampaignManager(const Island& island);

    // Scene data: the victory offer (double the coins for a video), the kill bar with the
    // kills still needed, and the victory screen with its four lines.
    engine::Ref<engine::GameObject> campVictoryX2CoinsScreen;
    engine::Ref<engine::Text> campVictoryX2CoinsText;
    engine::Ref<engine::Slider> campSlider;
    engine::Ref<engine::Text> campSliderText;
    engine::Ref<engine::GameObject> campVictoryScreen;
    engine::Ref<engine::Text> totalKillsText, highScoreText, coinsEarnedText, timePlayedText;

    // Game time at which the campaign battle started.
    float playTimeStart = 0.0f;
    // The bats' kill shares collected in the current wave.
    float bat2ManTotal = 0.0f;
    // The device's local clock, for the town timers.
    std::function<StoredTime::LocalTime()> deviceClock;

    const Island& island() const { return island_; }
    // Whether this manager runs the battle: campaign mode on its island.
    bool Acting() const;
    // The kill target of the level being played.
    int Target() const;

    int IslandNo() const override { return island_.number; }
    // Shows the victory offer once the score has reached the target; otherwise spawns the
    // level's wave.
    void InstantiateActiveEnemies(int score) override;
    void ChangeSliderValue(int score) override;
    float Bat2ManTotal() const override { return bat2ManTotal; }
    void SetBat2ManTotal(float total) override { bat2ManTotal = total; }

    // The victory offer: the battle is over, its coins can be doubled by a video.
    void CampVictoryX2CoinsScreenShow();
    bool VictoryOfferShown() const;
    // The video's reward: the battle's coins are paid once more, then the victory.
    void GiveX2CoinsAfterVideoAd();
    // The victory: recorded once; on the frontier level it unlocks the next level and starts
    // the level's town timer; then the victory screen.
    void LevelPassed();
    bool levelPassed() const { return passed_; }
    // Starts the coin timer of a town (its level number): due at once.
    void SetLevelPassedTime(int townNo);
    // One bat, as the delayed second bat of a wave.
    void InstantiateCampaignEnemyBat();

    // The manager of an island in the running scene, or nullptr.
    static CampaignManager* ForIsland(int island);

  protected:
    // The behaviour that carries the rules: calls by name.
    virtual engine::Behaviour& Host() = 0;
    // Registers the calls by name; from the carrier's Awake.
    void RegisterCalls();
    // The carrier's first frame: the kill bar of a campaign battle on this island.
    void SceneEntry();
    // The carrier's destruction: the jingle stops and the music comes back.
    void SceneExit();

  private:
    const Island& island_;
    bool passed_ = false;
};
