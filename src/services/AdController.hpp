#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Color.hpp"

#include <functional>

// The one entry to ads for the rest of the game. Applies the gating rules (the stored
// "ShowAd" switch, the remote flags, internet reachability) and forwards to MaxController.
// Kept alive from its waking on; starts the SDK on its first frame.
class AdController : public SingletonBehaviour<AdController> {
  public:
    // While set, no interstitial is shown (scene data).
    bool isLevelSmallThanFirstInterstitialControlLevel = false;

    // The stored "ShowAd" is not 1.
    static bool IsAdsRemoved();
    // White with alpha 1/255.
    static engine::Color GetBannerBackgroundColor();

    void BannerShow();
    void BannerHide();
    void BannerDestroy();

    // The SDK's readiness, with no gating.
    bool IsInterstitialReady();
    // Shows an interstitial or goes on: onShown runs exactly once, when the shown ad closes
    // or fails to show, or at once (inside this call) when no ad is shown because of the
    // gating rules or because none is ready (a load is then requested).
    void ShowInterstitial(std::function<void()> onShown = {});

    // Not gated by "ShowAd". False (after requesting a load) when no video is loaded.
    bool IsRewardedReady();
    // Ready: shows the video and onRewarded runs once when it pays. Not ready: requests a
    // load and drops onRewarded.
    void ShowRewarded(std::function<void()> onRewarded);

    // Mutes (or restores) the music while an ad shows; only when the stored "MusicOn" is 1.
    void MuteMusic(bool mute);
    // Passes the player's stored consent to the ad SDK; call after it changes.
    void UpdateConsent();

  protected:
    void Awake() override;
    void Start() override;
};
