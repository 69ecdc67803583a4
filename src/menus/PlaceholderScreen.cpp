/*
 * Leads from an unfinished screen to the main menu or, after the tutorial, into a battle. Both
 * ways play the click and load a scene by name.
 */
#include "menus/PlaceholderScreen.hpp"

#include "archery/TutorialProgress.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Scene.hpp"
#include "services/AdController.hpp"

namespace {
void Click() {
    if (SoundController* sounds = SoundController::instance()) sounds->PlayButtonClickSound(0.0f);
}
} // namespace

void PlaceholderScreen::ButtonHome() {
    Click();
    engine::SceneManager::LoadScene("MainMenu");
    if (AdController* ads = AdController::instance()) ads->BannerShow();
}

void PlaceholderScreen::ButtonStartRealBattle() {
    // The main menu's single game goes straight to the battle once the tutorial counts as
    // finished.
    TutorialProgress::SetFinished();
    Click();
    // Without an inventory controller the endless battle is the choice.
    const InventoryController* inventory = InventoryController::instance();
    engine::SceneManager::LoadScene(inventory && inventory->campaignMode ? "CampaignIsland"
                                                                         : "SingleMain");
}

void PlaceholderScreen::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ButtonHome();
}
