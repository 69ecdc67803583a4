#pragma once

#include "menus/campaign/CampaignChest.hpp"
#include "menus/campaign/CampaignMapConfig.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector2.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class RectTransform;
class ScrollRect;
class Template;
class Text;
class Button;
} // namespace engine
class RewardTimer;

// One campaign map: an island of towns, one per level. The frontier town starts the next
// level, won towns replay theirs and pay coins on their timers, auto-collect pays them while
// the player is away, and maps B and C hold the reward chest. UICampaignMapA, B and C are
// this screen with their own table of differences.
class CampaignMap {
  public:
    explicit CampaignMap(const CampaignMapConfig& config);
    virtual ~CampaignMap() = default;
    CampaignMap(const CampaignMap&) = delete;
    CampaignMap& operator=(const CampaignMap&) = delete;

    // The map screen of the active scene, or nullptr in any other scene.
    static CampaignMap* ForActiveScene();

    // Scene data.
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::GameObject> fightAgainPopup, autoCollectButton, autoCollectTick;
    engine::Ref<engine::GameObject> autoCollectInfoPopup, autoColCoinsPopup;
    engine::Ref<engine::Text> autoColCoinsPopupText;
    const engine::Template* coinPrefab = nullptr;
    const engine::Template* diamondPrefab = nullptr;
    engine::Ref<engine::RectTransform> coinPlace, diamondPlace;

    // Found at entry, indexed by town number (slots below the first town stay empty).
    std::vector<engine::Ref<engine::GameObject>> towns, townCoinPopup, townSliders, nextTownImage,
        magnetImage;
    std::vector<engine::Ref<RewardTimer>> townTimers;
    int townCount = 30;
    // The won level the fight-again popup is open for.
    int fightAgainLevel = 1;
    // The catch-up coins the popup offers.
    int totalAutoCollCoins = 0;

    const CampaignMapConfig& config() const { return config_; }
    CampaignChest& chest() { return chest_; }
    // The stored progress: the next level to win.
    int UnlockedLevel() const;
    // Map A's scroll position for a progress value (0 left end, 1 right end).
    static float ScrollPosition(int unlockedLevel);

    // A tap on town N: collects its bubble, starts its level, or offers to replay it.
    void ButtonLevel(int levelNo);
    void ButtonFightAgainYes();
    void ButtonFightAgainNo();
    void ButtonHome();

    void CoinAdd(int n);
    void DiamondAdd(int n);
    // Takes n diamonds when there are enough.
    bool DiamondRemove(int n);

    // Town timers.
    void SetLevelStartTime(int townNo);
    // A new interval for the town by the interval rule.
    void SetLevelPassedTime(int townNo);
    // Starts a town over after its coins were collected.
    void ResetCoinTimer(int townNo);
    void CoinAddAnim(int reward, int levelNo);
    // Books the coins of an overdue auto-collect town at entry, together with its new period
    // (start moved on, new interval), so that nothing is paid twice or lost.
    void BookCatchUp(int townNo, std::int64_t coins, const std::string& startText);
    // Catch-up coins booked and not yet paid.
    int PendingCatchUp() const;

    // The catch-up popup.
    engine::Routine CheckAutoCollectTotalRoutine();
    void ButtonAutoColCoinsPopupOK();
    void ButtonAutoColCoinsPopupCollectX2();
    void AutoColCoinsX2VideoWatched();
    // Auto-collect for the fight-again popup's town, for 25 diamonds.
    void ButtonAutoCollectYes();
    void ButtonAutoCollectInfo();
    void ButtonAutoCollectInfoCross();

    // The fly-to-counter icons: from town N's bubble, or from a point of the screen.
    void CoinFlightFromTown(int levelNo);
    void CoinFlightFrom(engine::Vector2 screen);
    void DiamondFlightFrom(engine::Vector2 screen);

    // The stored keys of town N's timer.
    std::string StartTimeKey(int townNo) const;
    std::string IntervalKey(int townNo) const;
    std::string AutoCollectKey(int townNo) const;
    bool HasAutoCollect(int townNo) const;

  protected:
    // First frame: scroll, towns, catch-up popup, chest. The balances' counters redraw
    // themselves whenever the wallet changes.
    void SceneEntry();
    // Every frame: the back key.
    void Frame();
    virtual engine::Behaviour& Host() = 0;

  private:
    void FindTowns();
    void LayOutTowns();
    void StartLevel(int levelNo, bool tutorialRoad);
    void PayCatchUp(int factor);
    engine::GameObject* Slot(const std::vector<engine::Ref<engine::GameObject>>& objects,
                             int townNo) const;

    const CampaignMapConfig& config_;
    CampaignChest chest_;
    // A scene load was asked for: further taps are ignored.
    bool leaving_ = false;
};
