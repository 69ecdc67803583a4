/*
 * Lets the player step through an island's levels and start one of them. The buttons change the
 * level within the island's open range, and Refresh then rewrites the texts and the play button
 * from it. Playing stores the choice in InventoryController before loading the battle scene.
 */
#include "battle/CampaignMapScreen.hpp"

#include "archery/CampaignProgress.hpp"
#include "archery/LevelEnemyCounts.hpp"
#include "battle/BattleContext.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <algorithm>
#include <string>

namespace {

void Click() {
    if (SoundController* sound = SoundController::instance()) sound->PlayButtonClickSound(0.0f);
}

} // namespace

int CampaignMapScreen::FirstLevel() const {
    return island == 2 ? 31 : 1;
}

int CampaignMapScreen::LastLevel() const {
    return island == 2 ? 60 : 30;
}

// The frontier can pass the island's end: a frontier of 31 on island 0 gives 30.
int CampaignMapScreen::LastOpenLevel() const {
    const int frontier = CampaignProgress::UnlockedLevel(island);
    return std::min(frontier, LastLevel());
}

void CampaignMapScreen::Start() {
    // On a closed island the open level lies below the first, so the first is shown and Refresh
    // marks it locked.
    level = std::max(FirstLevel(), LastOpenLevel());
    Refresh();
}

void CampaignMapScreen::Refresh() {
    const int open = LastOpenLevel();
    const bool playable = level <= open;
    if (engine::Text* t = levelText.get())
        t->SetText(BattleContext::LocalText("LEVEL") + " " + std::to_string(level));
    if (engine::Text* t = targetText.get())
        t->SetText(BattleContext::LocalText("KILLS_TO_WIN") +
                   std::to_string(LevelEnemyCounts::Target(island, level)));
    if (engine::Text* t = stateText.get())
        t->SetText(BattleContext::LocalText(!playable      ? "MAP_LOCKED"
                                            : level < open ? "LEVEL_PASSED"
                                                           : "LEVEL_NEXT"));
    if (engine::Button* play = playButton.get()) play->interactable = playable;
}

void CampaignMapScreen::ButtonPrevious() {
    Click();
    level = std::max(FirstLevel(), level - 1);
    Refresh();
}

void CampaignMapScreen::ButtonNext() {
    Click();
    // The upper bound must not fall below the first level: on island 2 with a frontier of 30 it is
    // 31, not 30, so the choice stays on the island.
    level = std::min(std::max(FirstLevel(), LastOpenLevel()), level + 1);
    Refresh();
}

void CampaignMapScreen::ButtonPlay() {
    // Checked again here, so that a locked level cannot start whatever state the button is in.
    if (level > LastOpenLevel()) return;
    Click();
    if (InventoryController* inv = InventoryController::instance()) {
        inv->campaignMode = true;
        inv->campaignIslandNo = island;
        inv->campaignLevel = level;
    }
    engine::SceneManager::LoadScene("SingleMain");
}

void CampaignMapScreen::ButtonBack() {
    Click();
    engine::SceneManager::LoadScene("CampaignIsland");
}
