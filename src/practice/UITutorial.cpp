/*
 * Runs the pause screen over the tutorial and its two exits. The global time scale doubles as the
 * paused flag: zero means paused, and no separate state is kept. Both exits may leave while it is
 * still zero, so OnDestroy restores it for the next scene. Only the real battle button marks the
 * tutorial as finished; going home does not.
 */
#include "practice/UITutorial.hpp"

#include "archery/TutorialProgress.hpp"
#include "core/AdsSwitch.hpp"
#include "core/InventoryController.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Text.hpp"
#include "practice/PracticeSound.hpp"
#include "practice/SceneParts.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"

#include <string>

namespace {

void Click() {
    PracticeSound::Play(&SoundController::PlayButtonClickSound);
}

// Without a remote configuration the banner counts as wanted, so then the local switch alone
// decides.
bool BannerWanted() {
    const FirebaseController* remote = FirebaseController::instance();
    return AdsSwitch::On() && (!remote || remote->bannerAd);
}

void BannerHide() {
    if (AdController* ads = AdController::instance()) ads->BannerHide();
}

} // namespace

void UITutorial::Start() {
    // The balances are read once, so a later change in the wallet does not reach these labels.
    if (auto* text = coinsText.get()) text->SetText(std::to_string(Wallet::Coins()));
    if (auto* text = diamondsText.get()) text->SetText(std::to_string(Wallet::Diamonds()));
}

void UITutorial::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ButtonPause();
}

void UITutorial::ButtonPause() {
    Click();
    // The same handler opens and closes, so a second press of the back key resumes play.
    if (engine::Time::timeScale() != 0.0f) {
        SceneParts::SetShown(pauseScreen, true);
        engine::Time::SetTimeScale(0.0f);
        return;
    }
    SceneParts::SetShown(pauseScreen, false);
    engine::Time::SetTimeScale(1.0f);
    if (BannerWanted()) BannerHide();
}

void UITutorial::ButtonPauseScreenResume() {
    Click();
    SceneParts::SetShown(pauseScreen, false);
    engine::Time::SetTimeScale(1.0f);
    if (BannerWanted())
        if (AdController* ads = AdController::instance()) ads->BannerShow();
}

void UITutorial::ButtonPauseScreenHome() {
    Click();
    if (BannerWanted()) BannerHide();
    const InventoryController* inventory = InventoryController::instance();
    if (inventory && inventory->campaignMode) {
        // The island number indexes kIslandMaps, so both ends are checked before the cast to
        // size_t.
        const int island = inventory->campaignIslandNo;
        if (island >= 0 && island < static_cast<int>(kIslandMaps.size()))
            engine::SceneManager::LoadScene(kIslandMaps[static_cast<size_t>(island)]);
        return;
    }
    engine::SceneManager::LoadScene("MainMenu");
}

void UITutorial::ButtonStartRealBattle() {
    // Progress is recorded before the scene change is requested, so it does not depend on this
    // object living on.
    TutorialProgress::SetFinished();
    Click();
    const InventoryController* inventory = InventoryController::instance();
    engine::SceneManager::LoadScene(inventory && inventory->campaignMode ? "CampaignIsland"
                                                                         : "SingleMain");
}

void UITutorial::OnDestroy() {
    // The time scale outlives the scene; left at zero, it would freeze whatever loads next.
    engine::Time::SetTimeScale(1.0f);
    BannerHide();
}
