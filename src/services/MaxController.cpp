/*
 * Runs the banner, the interstitial and the rewarded video through the ad-mediation SDK. Init
 * hands over consent and key and starts the SDK, whose initialized event then registers the
 * listeners and makes the first loads. From there both full-screen kinds go round in a loop: load,
 * load again after a delay if that failed, show, and load the next one once the ad has closed or
 * could not be displayed. The caller's callback waits in a field until an event runs it, and a
 * flag for each kind marks an ad that is on its way or on screen.
 */
#include "services/MaxController.hpp"

#include "core/SettingsStore.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "services/AdController.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

using engine::AdNetwork;

namespace {

// The game's account values at the mediation network; quillfang.ini can replace them.
constexpr const char* kSdkKey =
    "q7Vf2LmX9sRtK4bNw8YhZc3JdPa6GeUo1iTnQyHs5vBkMx0ErWlDgAjFp_CzOu7Nt2KbYc9RmLs4VhXw8Qe3Ja";
constexpr const char* kBannerUnit = "3f9a61c2d4e8b075";
constexpr const char* kInterstitialUnit = "a81c5e2f7b9d0346";
constexpr const char* kRewardedUnit = "6d2b8f4a0c7e1953";
constexpr int kLongestRetryExponent = 6;

// An acceptance that was never stored reads as 0 and counts as no consent.
bool ConsentGiven() {
    return SettingsStore::GetInt(MaxController::kTermsAcceptedKey, 0) == 1;
}

void MuteMusic(bool mute) {
    if (AdController* ads = AdController::instance()) ads->MuteMusic(mute);
}

// The field is emptied before the callback runs. A callback that shows another ad can therefore
// store a new one without losing it, and a repeated event finds nothing left to run.
void RunOnce(std::function<void()>& callback) {
    if (auto run = std::exchange(callback, nullptr)) run();
}

} // namespace

MaxController::MaxController()
    : bannerAdUnitId(engine::Config::Get("ads.banner_unit", kBannerUnit)),
      interstitialAdUnitId(engine::Config::Get("ads.interstitial_unit", kInterstitialUnit)),
      rewardedAdUnitId(engine::Config::Get("ads.rewarded_unit", kRewardedUnit)) {}

float MaxController::RetryDelay(int attempt) {
    // Only the exponent is capped, not the caller's counter: attempt 3 waits 8 seconds and attempt
    // 10 waits 64. An attempt of 0 or less would give 1 second.
    return std::pow(2.0f, static_cast<float>(std::clamp(attempt, 0, kLongestRetryExponent)));
}

void MaxController::Awake() {
    if (MaxController* current = instance_.get(); current && current != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = engine::Ref<MaxController>(this);
    engine::DontDestroyOnLoad(gameObject());
    // Invoke finds these by name, so the strings must match the ones used in the load-failed
    // handlers, or the retries would not reach the load methods.
    RegisterInvokable("LoadInterstitial", [this] { LoadInterstitial(); });
    RegisterInvokable("LoadRewardedAd", [this] { LoadRewardedAd(); });
}

void MaxController::Init() {
    AdNetwork& sdk = AdNetwork::Get();
    // The listener is added before the SDK starts, so an early completion is not missed. Consent
    // and key are also in place before InitializeSdk.
    sdk.sdkInitialized.AddListener(*this, [this] { OnSdkInitialized(); });
    sdk.SetHasUserConsent(ConsentGiven());
    sdk.SetDoNotSell(false);
    sdk.SetSdkKey(engine::Config::Get("ads.sdk_key", kSdkKey));
    sdk.InitializeSdk();
}

void MaxController::UpdateConsent() {
    AdNetwork::Get().SetHasUserConsent(ConsentGiven());
}

void MaxController::OnSdkInitialized() {
    // With ads removed, the banner and the interstitial get neither listeners nor a first load,
    // while rewarded videos are still set up.
    if (!AdController::IsAdsRemoved()) {
        InitializeBannerAds();
        InitializeInterstitialAds();
    }
    InitializeRewardedAds();
}

void MaxController::InitializeBannerAds() {
    AdNetwork& sdk = AdNetwork::Get();
    sdk.bannerLoaded.AddListener(*this, [](const std::string&) {});
    sdk.CreateBanner(bannerAdUnitId, AdNetwork::BannerPosition::BottomCenter);
    sdk.SetBannerBackgroundColor(bannerAdUnitId, AdController::GetBannerBackgroundColor());
    // The request goes through AdController instead of this class's own BannerShow; without an
    // AdController the banner is created but not shown from here.
    if (AdController* ads = AdController::instance()) ads->BannerShow();
}

void MaxController::InitializeInterstitialAds() {
    AdNetwork::FullScreenEvents& events = AdNetwork::Get().interstitial;
    events.loaded.AddListener(*this, [this](const std::string&) { OnInterstitialLoaded(); });
    events.loadFailed.AddListener(
        *this, [this](const std::string&, const AdNetwork::Error&) { OnInterstitialLoadFailed(); });
    events.displayed.AddListener(*this, [this](const std::string&) { OnInterstitialDisplayed(); });
    events.displayFailed.AddListener(*this, [this](const std::string&, const AdNetwork::Error&) {
        OnInterstitialDisplayFailed();
    });
    events.hidden.AddListener(*this, [this](const std::string&) { OnInterstitialHidden(); });
    // Comes after the listeners, because the outcome of this first load has to reach them for the
    // retry loop to start.
    LoadInterstitial();
}

void MaxController::InitializeRewardedAds() {
    AdNetwork& sdk = AdNetwork::Get();
    AdNetwork::FullScreenEvents& events = sdk.rewarded;
    events.loaded.AddListener(*this, [this](const std::string&) { OnRewardedLoaded(); });
    events.loadFailed.AddListener(
        *this, [this](const std::string&, const AdNetwork::Error&) { OnRewardedLoadFailed(); });
    events.displayed.AddListener(*this, [this](const std::string&) { OnRewardedDisplayed(); });
    events.displayFailed.AddListener(
        *this, [this](const std::string&, const AdNetwork::Error&) { OnRewardedDisplayFailed(); });
    events.clicked.AddListener(*this, [](const std::string&) {});
    events.hidden.AddListener(*this, [this](const std::string&) { OnRewardedHidden(); });
    sdk.rewardedReceivedReward.AddListener(
        *this,
        [this](const std::string&, const AdNetwork::Reward&) { OnRewardedReceivedReward(); });
    LoadRewardedAd();
}

void MaxController::BannerShow() {
    AdNetwork::Get().ShowBanner(bannerAdUnitId);
}
void MaxController::BannerHide() {
    AdNetwork::Get().HideBanner(bannerAdUnitId);
}
void MaxController::BannerDestroy() {
    AdNetwork::Get().DestroyBanner(bannerAdUnitId);
}

void MaxController::LoadInterstitial() {
    AdNetwork::Get().LoadInterstitial(interstitialAdUnitId);
}

bool MaxController::IsInterstitialReady() const {
    return AdNetwork::Get().IsInterstitialReady(interstitialAdUnitId);
}

void MaxController::ShowInterstitial(std::function<void()> onShown) {
    onInterstitialShown = std::move(onShown);
    // A second call while one is on its way only replaces the callback.
    if (interstitialShowing_) return;
    // Set before the SDK call: if the SDK reports a failed display during that call, the handler
    // clears the flag, and setting it afterwards would leave it stuck and block later
    // interstitials.
    interstitialShowing_ = true;
    AdNetwork::Get().ShowInterstitial(interstitialAdUnitId);
}

void MaxController::OnInterstitialLoaded() {
    // A success ends the run of failures, so the next failure waits 2 seconds again.
    retryAttemptInterstitial = 0;
}

void MaxController::OnInterstitialLoadFailed() {
    // Counted before the delay is computed, so the first failure waits 2 seconds and not 1.
    ++retryAttemptInterstitial;
    Invoke("LoadInterstitial", RetryDelay(retryAttemptInterstitial));
}

void MaxController::OnInterstitialDisplayed() {
    MuteMusic(true);
}

void MaxController::OnInterstitialDisplayFailed() {
    interstitialShowing_ = false;
    LoadInterstitial();
    // The caller waits for the close; with no ad to close it goes on now.
    RunOnce(onInterstitialShown);
}

void MaxController::OnInterstitialHidden() {
    // Cleared before the callback runs, so a callback that shows another interstitial is not
    // turned away by the flag.
    interstitialShowing_ = false;
    LoadInterstitial();
    MuteMusic(false);
    RunOnce(onInterstitialShown);
}

void MaxController::LoadRewardedAd() {
    AdNetwork::Get().LoadRewardedAd(rewardedAdUnitId);
}

bool MaxController::IsRewardedReady() const {
    return AdNetwork::Get().IsRewardedAdReady(rewardedAdUnitId);
}

void MaxController::ShowRewarded(std::function<void()> onRewarded) {
    onRewardEarned = std::move(onRewarded);
    if (rewardedShowing_) return;
    rewardedShowing_ = true;
    // Reset only when a new video starts. A second call during a running video returns earlier and
    // cannot wipe a reward already noted.
    rewardPaid_ = false;
    AdNetwork::Get().ShowRewardedAd(rewardedAdUnitId);
}

void MaxController::OnRewardedLoaded() {
    retryAttemptRewarded = 0;
}

void MaxController::OnRewardedLoadFailed() {
    ++retryAttemptRewarded;
    Invoke("LoadRewardedAd", RetryDelay(retryAttemptRewarded));
}

void MaxController::OnRewardedDisplayed() {
    MuteMusic(true);
}

void MaxController::OnRewardedDisplayFailed() {
    // Unlike the interstitial's handler, this one does not run the callback, since nothing was
    // earned. The callback stays stored until the next ShowRewarded replaces it.
    rewardedShowing_ = false;
    LoadRewardedAd();
}

void MaxController::OnRewardedHidden() {
    rewardedShowing_ = false;
    LoadRewardedAd();
    MuteMusic(false);
    // The flag decides only this log line; the reward itself is given in the handler below. A
    // reward event that comes after the close still runs the stored callback, even though this
    // line has been logged.
    if (!rewardPaid_) engine::Debug::Log("rewarded video closed without reward");
}

void MaxController::OnRewardedReceivedReward() {
    rewardPaid_ = true;
    RunOnce(onRewardEarned);
}
