/*
 * Decides whether an ad request goes through and passes it to MaxController, which does the
 * loading and showing. Banners and interstitials are checked against the stored switch and a
 * remote flag, while rewarded videos depend only on one being loaded. The wrapper is looked up on
 * each call, so a missing one means that no ad is shown.
 */
#include "services/AdController.hpp"

#include "core/AdsSwitch.hpp"
#include "core/BGMusicController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "services/FirebaseController.hpp"
#include "services/MaxController.hpp"

#include <exception>

namespace {

// Empties the callback before running it, so it cannot run twice even if it leads back here. An
// empty callback is skipped.
void Continue(std::function<void()>& callback) {
    if (auto run = std::exchange(callback, nullptr)) run();
}

bool InternetReachable() {
    return engine::Application::internetReachability() != engine::NetworkReachability::NotReachable;
}

} // namespace

bool AdController::IsAdsRemoved() {
    return !AdsSwitch::On();
}

engine::Color AdController::GetBannerBackgroundColor() {
    return {1.0f, 1.0f, 1.0f, 1.0f / 255.0f};
}

void AdController::Awake() {
    ClaimInstance();
    engine::DontDestroyOnLoad(gameObject());
}

void AdController::Start() {
    if (MaxController* max = MaxController::instance())
        max->Init();
    else
        engine::Debug::LogError("ad SDK wrapper missing: ads stay off");
}

void AdController::BannerShow() {
    const FirebaseController* remote = FirebaseController::instance();
    // Without a FirebaseController the flag counts as on, so only an explicit remote "off" blocks
    // the banner.
    const bool bannerOn = remote ? remote->bannerAd : true;
    if (IsAdsRemoved() || !bannerOn) return;
    if (MaxController* max = MaxController::instance()) max->BannerShow();
}

void AdController::BannerHide() {
    // Not gated, so a banner already on screen can still be taken down after ads are switched off.
    if (MaxController* max = MaxController::instance()) max->BannerHide();
}

void AdController::BannerDestroy() {
    if (MaxController* max = MaxController::instance()) max->BannerDestroy();
}

bool AdController::IsInterstitialReady() {
    const MaxController* max = MaxController::instance();
    return max && max->IsInterstitialReady();
}

void AdController::ShowInterstitial(std::function<void()> onShown) {
    if (IsAdsRemoved() || isLevelSmallThanFirstInterstitialControlLevel) {
        Continue(onShown);
        return;
    }
    engine::Debug::Log("ShowInterstitial ");
    const FirebaseController* remote = FirebaseController::instance();
    const bool interstitialOn = remote ? remote->interstitialAd : true;
    MaxController* max = MaxController::instance();
    if (!interstitialOn || !InternetReachable() || !max) {
        Continue(onShown);
        return;
    }
    if (max->IsInterstitialReady()) {
        // The callback now belongs to the wrapper, so this path must return without reaching
        // Continue.
        max->ShowInterstitial(std::move(onShown));
        return;
    }
    // This load serves a later call; the player is not kept waiting for it.
    max->LoadInterstitial();
    Continue(onShown);
}

bool AdController::IsRewardedReady() {
    try {
        MaxController* max = MaxController::instance();
        if (!max) return false;
        if (max->IsRewardedReady()) return true;
        // Asks for a load on each call that finds no video, so frequent polling repeats the
        // request.
        max->LoadRewardedAd();
        return false;
    } catch (const std::exception& e) {
        // A failure in the wrapper is logged and reported as "not ready", so callers need no
        // handler of their own.
        engine::Debug::LogError(std::string("Exception : ") + e.what());
        return false;
    }
}

void AdController::ShowRewarded(std::function<void()> onRewarded) {
    MaxController* max = MaxController::instance();
    // The callback stands for an earned reward, so unlike ShowInterstitial it is not run when
    // nothing is shown.
    if (!max) return;
    if (max->IsRewardedReady())
        max->ShowRewarded(std::move(onRewarded));
    else
        max->LoadRewardedAd();
}

void AdController::MuteMusic(bool mute) {
    // A missing setting counts as on. Leaving early when music is off also keeps the restoring
    // call from turning on music the player had silenced.
    if (SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) != 1) return;
    BGMusicController* music = BGMusicController::instance();
    if (!music) return;
    if (mute)
        music->VolumeOff();
    else
        music->VolumeOn();
}

void AdController::UpdateConsent() {
    if (MaxController* max = MaxController::instance()) max->UpdateConsent();
}
