/*
 * Decides whether the promotion popup or the daily reward comes up on the main menu. Start finds
 * the popup and calls ShowAd, which hands over at once or starts a routine that waits for the
 * picture. Once the popup is open, its buttons do the hand-over.
 */
#include "menus/OwnAdScript.hpp"

#include "core/SettingsStore.hpp"
#include "menus/DailyRewardController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "services/OwnAdController.hpp"

namespace {

void HandOverToDailyReward() {
    if (DailyRewardController* reward = DailyRewardController::instance())
        reward->ShowPopupIfNeeded();
}

} // namespace

void OwnAdScript::Start() {
    if (engine::Image* image = adImage.get())
        if (engine::Transform* parent = image->transform().parent())
            ownAdPopup = &parent->gameObject();
    ShowAd();
}

void OwnAdScript::ShowAd() {
    const OwnAdController* promotion = OwnAdController::instance();
    if (promotion && promotion->IsAdShown()) return;
    if (!promotion || SettingsStore::GetInt(OwnAdController::kOwnAdInstalledKey, 0) != 0) {
        HandOverToDailyReward();
        return;
    }
    StartCoroutine(ShowAdRoutine());
}

engine::Routine OwnAdScript::ShowAdRoutine() {
    // Waits at most 7 * 0.3 = 2.1 seconds of real time. The controller is looked up anew each
    // round, since it may go away while the routine sleeps.
    for (int wait = 0; wait < kPictureWaits; ++wait) {
        const OwnAdController* promotion = OwnAdController::instance();
        if (!promotion || promotion->IsAdLoaded()) break;
        co_await engine::WaitForSecondsRealtime{kPictureWaitSeconds};
    }
    OwnAdController* promotion = OwnAdController::instance();
    if (!promotion || !promotion->IsAdLoaded()) {
        HandOverToDailyReward();
        co_return;
    }
    if (engine::Image* image = adImage.get()) image->sprite = promotion->Texture();
    if (engine::GameObject* popup = ownAdPopup.get()) popup->SetActive(true);
    // Marked only once the picture was ready, so a wait that ran out does not count as shown.
    promotion->MarkShown();
}

void OwnAdScript::ButtonOwnAdHome() {
    if (engine::GameObject* popup = ownAdPopup.get()) popup->SetActive(false);
    HandOverToDailyReward();
}

void OwnAdScript::ButtonOwnAdDownload() {
    // Closing and handing over come first, so the reward follows even when there is no link to
    // open.
    ButtonOwnAdHome();
    if (const OwnAdController* promotion = OwnAdController::instance()) {
        const std::string link = promotion->StoreLink();
        if (!link.empty()) engine::Application::OpenURL(link);
    }
}
