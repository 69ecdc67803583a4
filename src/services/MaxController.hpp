#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/sdk/AdNetwork.hpp"

#include <functional>
#include <string>
#include <string_view>

// The game's wrapper of the ad-mediation SDK: starts it, keeps one interstitial and one
// rewarded video loaded, retries failed loads with a growing delay, mutes the music while a
// full-screen ad shows and runs the caller's callback once. Reached through AdController.
// The first object to wake keeps the instance and stays alive across scene loads; a later
// one destroys its whole object.
class MaxController : public engine::Behaviour {
  public:
    static constexpr std::string_view kTermsAcceptedKey = "terms_privacy_accepted";
    MaxController();
    static MaxController* instance() { return instance_.get(); }

    // The ad unit ids (quillfang.ini ads.banner_unit, ads.interstitial_unit,
    // ads.rewarded_unit; never logged).
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    std::string rewardedAdUnitId;
    // Each runs once: when the shown interstitial closes (or fails to show), and when the
    // rewarded video pays.
    std::function<void()> onInterstitialShown;
    std::function<void()> onRewardEarned;
    // Failed loads in a row.
    int retryAttemptInterstitial = 0;
    int retryAttemptRewarded = 0;

    // Seconds of game time before the next load after `attempt` failures in a row:
    // 2, 4, 8, 16, 32, then 64.
    static float RetryDelay(int attempt);

    // Starts the SDK with the player's consent and the account key.
    void Init();
    // Tells the SDK the consent the player has given so far (the stored acceptance).
    void UpdateConsent();

    void BannerShow();
    void BannerHide();
    void BannerDestroy();

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    // The ad must be ready. onShown runs once when it closes or when it fails to show.
    void ShowInterstitial(std::function<void()> onShown);

    void LoadRewardedAd();
    bool IsRewardedReady() const;
    // The video must be ready. onRewarded runs once when it pays; a video closed without
    // paying keeps it until the next ShowRewarded replaces it.
    void ShowRewarded(std::function<void()> onRewarded);

  protected:
    void Awake() override;

  private:
    void OnSdkInitialized();
    void InitializeBannerAds();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();

    void OnInterstitialLoaded();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialHidden();
    void OnRewardedLoaded();
    void OnRewardedLoadFailed();
    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardedHidden();
    void OnRewardedReceivedReward();

    bool interstitialShowing_ = false;
    bool rewardedShowing_ = false;
    bool rewardPaid_ = false;
    static inline engine::Ref<MaxController> instance_;
};
