#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Event.hpp"
#include "platform/engine/Module.hpp"
#include "platform/engine/Object.hpp"
#include "platform/sdk/AdCard.hpp"

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace engine {

// The ad-mediation SDK, as a local ad network. It keeps the SDK's contract: consent flags
// and key before the start, an end-of-start event, one banner per unit, and interstitials
// and rewarded videos that are loaded, shown and hidden with their events.
//
// Events are delivered on the main thread at the start of a frame (BeginFrame), never from
// inside the call that caused them, in the order the SDK sends them: loaded or load failed;
// displayed or display failed; for rewarded videos the reward, then hidden (or hidden
// alone when the video was closed before it paid). Listeners are tied to an owner object
// and dropped when it goes.
//
// The stand-in's behaviour comes from quillfang.ini, read at each use:
//   ads.fill                  chance in [0, 1] that a load fills (default 1)
//   ads.load_failures         the first N loads of the run fail (default 0)
//   ads.display_failures      the first N shows of the run fail (default 0)
//   ads.load_seconds          real seconds a load takes (default 0.5)
//   ads.close_after_seconds   when the card's close button appears (5; 0 in headless runs)
//   ads.reward_after_seconds  when a rewarded video pays (5; 0 in headless runs)
//   ads.auto_close            the card closes itself once it can (default: in headless runs)
// A shown card stays until CloseCard() (its close button) once closeAvailable(). The card and
// a visible, loaded banner are drawn on the interface layer (AdCardView, AdBannerView).
class GameObject;

class AdNetwork final : public Module {
  public:
    enum class BannerPosition { TopCenter, BottomCenter };
    struct Error {
        int code = 0;
        std::string message;
    };
    struct Reward {
        std::string label;
        int amount = 0;
    };
    // The events of one full-screen format; the text argument is the ad unit id.
    struct FullScreenEvents {
        Event<std::string> loaded;
        Event<std::string, Error> loadFailed;
        Event<std::string> displayed;
        Event<std::string, Error> displayFailed;
        Event<std::string> clicked;
        Event<std::string> hidden;
    };
    struct Banner {
        BannerPosition position = BannerPosition::BottomCenter;
        Color background = Color::clear();
        bool visible = false;
        bool loaded = false;
        double loadLeft = 0.0;
    };

    static constexpr int kErrorNoFill = 204;
    static constexpr int kErrorNetwork = -1009;
    static constexpr int kErrorNotReady = -24;
    static constexpr int kErrorAlreadyShowing = -23;
    static constexpr int kErrorInvalidSetup = -5;

    AdNetwork();
    // The current runtime's network, added to it on first use.
    static AdNetwork& Get();

    // Start-up. Consent and the do-not-sell flag apply to every later request.
    void SetHasUserConsent(bool consent) { consent_ = consent; }
    bool hasUserConsent() const { return consent_; }
    void SetDoNotSell(bool doNotSell) { doNotSell_ = doNotSell; }
    bool doNotSell() const { return doNotSell_; }
    // The account key; a key that is not 86 letters, digits or underscores makes every load
    // fail. Never logged.
    void SetSdkKey(std::string key) { key_ = std::move(key); }
    // Starts the SDK once; sdkInitialized fires at the next frame.
    void InitializeSdk();
    bool isInitialized() const { return initialized_; }
    Event<> sdkInitialized;

    // Banners, one per unit id. A created banner loads on its own and shows when asked.
    void CreateBanner(const std::string& unit, BannerPosition position);
    void SetBannerBackgroundColor(const std::string& unit, Color color);
    void ShowBanner(const std::string& unit);
    void HideBanner(const std::string& unit);
    void DestroyBanner(const std::string& unit);
    const Banner* banner(const std::string& unit) const;
    Event<std::string> bannerLoaded;

    void LoadInterstitial(const std::string& unit);
    bool IsInterstitialReady(const std::string& unit) const;
    void ShowInterstitial(const std::string& unit);
    FullScreenEvents interstitial;

    void LoadRewardedAd(const std::string& unit);
    bool IsRewardedAdReady(const std::string& unit) const;
    void ShowRewardedAd(const std::string& unit);
    FullScreenEvents rewarded;
    Event<std::string, Reward> rewardedReceivedReward;

    // The card on the screen, if any.
    const AdCard* card() const { return card_ ? &*card_ : nullptr; }
    // The card's close button: hides the ad once the button shows; false before.
    bool CloseCard();
    // A tap on the card's advertisement.
    void ClickCard();

    // Loads asked for since the start of the run, per unit (for the stand-in's own checks).
    int loadRequests(const std::string& unit) const;

    void BeginFrame() override;

  private:
    enum class State { Idle, Loading, Ready, ShowPending, Showing };
    struct FullScreenAd {
        AdCard::Format format = AdCard::Format::Interstitial;
        State state = State::Idle;
        double loadLeft = 0.0;
        int loads = 0;
    };

    FullScreenEvents& EventsOf(AdCard::Format format);
    void Load(AdCard::Format format, const std::string& unit);
    bool IsReady(const std::string& unit) const;
    void Show(AdCard::Format format, const std::string& unit);
    void FinishLoad(const std::string& unit, FullScreenAd& ad);
    std::optional<Error> DrawLoadFailure();
    void Post(std::function<void()> event);
    void SyncViews();

    bool consent_ = false;
    bool doNotSell_ = false;
    std::string key_;
    bool initStarted_ = false;
    bool initialized_ = false;
    std::map<std::string, Banner, std::less<>> banners_;
    std::map<std::string, FullScreenAd, std::less<>> ads_;
    std::optional<AdCard> card_;
    std::vector<std::function<void()>> queue_;
    int loadFailuresServed_ = 0;
    int displayFailuresServed_ = 0;
    std::mt19937 fill_;
    Ref<GameObject> cardView_;
    Ref<GameObject> bannerView_;
};

} // namespace engine
