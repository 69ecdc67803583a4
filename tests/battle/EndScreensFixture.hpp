#pragma once

#include "BattleFixture.hpp"

#include "battle/campaign/CampaignManager.hpp"
#include "battle/overlay/UIMain.hpp"
#include "platform/engine/Config.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/Text.hpp"

#include <fstream>
#include <string>
#include <vector>

// The battle scene with its overlay, for the end of a battle: the player's death, revives,
// campaign victories and leaving. Videos load at once.
class EndScreensFixture : public BattleFixture {
  public:
    EndScreensFixture() { engine::Config::Set("ads.load_seconds", "0"); }

    static UIMain& ui() { return *UIMain::instance(); }

    // Opens a campaign level and runs until its first wave stands.
    void OpenCampaign(int island, int level) {
        OpenWithWave([island, level](InventoryController& inv) {
            inv.campaignMode = true;
            inv.campaignIslandNo = island;
            inv.campaignLevel = level;
        });
    }
    static CampaignManager& manager() {
        return *CampaignManager::ForIsland(inventory().campaignIslandNo);
    }

    // Takes the standing archers and every enemy arrow away: nothing shoots the player any
    // more, and no new wave comes since the archers' points stay taken.
    void Disarm() {
        for (EnemyBehaviour* e : LiveEnemies())
            engine::Destroy(e->gameObject());
        for (engine::GameObject* arrow : engine::GameObject::FindGameObjectsWithTag("EnemyArrow"))
            engine::Destroy(*arrow);
        h.Step();
    }
    // A head hit that kills a standard character at once.
    static void Die() { gm().HeadShotPlayer(PlayerZone("head")); }
    // Kills the first archer of the wave with a head hit and waits for the next wave step.
    void KillOneAndWaitForTheNextWave() {
        EnemyBehaviour* e = LiveEnemies().front();
        e->HeadShotEnemy(Zone(e->gameObject(), "head"), ArrowType::Standard);
        h.RunFor(2.1);
    }

    void BackKey() {
        h.PressKey(engine::KeyCode::Escape);
        h.ReleaseKey(engine::KeyCode::Escape);
    }
    // Frames until the scene is the named one (the load may wait for an interstitial).
    bool RunUntilScene(const std::string& name, int frames = 30) {
        for (int i = 0; i < frames && h.activeScene() != name; ++i)
            h.Step();
        return h.activeScene() == name;
    }

    static bool Shown(const engine::Ref<engine::GameObject>& go) {
        return go && go->activeInHierarchy();
    }
    static std::string TextOf(const engine::Ref<engine::Text>& text) {
        return text ? text->text : std::string("<none>");
    }

    // Interstitials asked for since the start (each passes the ad switch and is logged).
    int InterstitialRequests() const {
        int n = 0;
        for (const std::string& line : h.log())
            if (line.find("ShowInterstitial") != std::string::npos) ++n;
        return n;
    }
    // The analytics lines sent since the start that contain every given piece.
    static int AnalyticsLines(const std::vector<std::string>& pieces) {
        std::ifstream in(engine::Analytics::LogFile());
        int n = 0;
        for (std::string line; std::getline(in, line);) {
            bool all = true;
            for (const std::string& piece : pieces)
                all = all && line.find(piece) != std::string::npos;
            if (all) ++n;
        }
        return n;
    }
};
