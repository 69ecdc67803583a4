/*
 * Simulates an ad network whose time moves only in BeginFrame. Public calls change the entries in
 * ads_ and banners_ and post their events to queue_ instead of invoking listeners directly.
 * BeginFrame advances loads, banners and the card, delivers the queued events, and finally matches
 * the views to the state. A full-screen ad goes from Idle through Loading, Ready, ShowPending and
 * Showing back to Idle, and one card at most is up at a time.
 */
#include "platform/sdk/AdNetwork.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Time.hpp"
#include "platform/net/FindOrAddModule.hpp"
#include "platform/sdk/AdBannerView.hpp"
#include "platform/sdk/AdCardView.hpp"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr std::size_t kKeyLength = 86;
constexpr double kBannerRetrySeconds = 10.0;

bool Headless() {
    return Runtime::Current().options().virtualClock;
}

double LoadSeconds() {
    return Config::GetFloat("ads.load_seconds", 0.5f);
}
// On a virtual clock the default is zero, so a card can close on its first step.
double CloseAfter() {
    return Config::GetFloat("ads.close_after_seconds", Headless() ? 0.0f : 5.0f);
}
double RewardAfter() {
    return Config::GetFloat("ads.reward_after_seconds", Headless() ? 0.0f : 5.0f);
}
bool AutoClose() {
    return Config::GetBool("ads.auto_close", Headless());
}

bool ValidKey(const std::string& key) {
    // The cast matters because isalnum is undefined for negative char values.
    return key.size() == kKeyLength && std::all_of(key.begin(), key.end(), [](char c) {
               return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
           });
}

} // namespace

// A fixed seed makes the sequence of fill draws the same on every run.
AdNetwork::AdNetwork()
    : fill_(static_cast<std::mt19937::result_type>(Config::GetInt("ads.seed", 1))) {}

AdNetwork& AdNetwork::Get() {
    return FindOrAddModule<AdNetwork>();
}

void AdNetwork::Post(std::function<void()> event) {
    queue_.push_back(std::move(event));
}

void AdNetwork::InitializeSdk() {
    if (initStarted_) return;
    initStarted_ = true;
    // initialized_ is set only when this event runs, which is after BeginFrame has stepped the
    // loads. A load that ends in that same frame therefore still fails as not started.
    Post([this] {
        initialized_ = true;
        sdkInitialized.Invoke();
    });
}

void AdNetwork::CreateBanner(const std::string& unit, BannerPosition position) {
    Banner& banner = banners_[unit];
    // Creating a unit again resets it to hidden, unloaded and a clear background, so colour and
    // visibility must be set after this call.
    banner = Banner{};
    banner.position = position;
    banner.loadLeft = LoadSeconds();
}

void AdNetwork::SetBannerBackgroundColor(const std::string& unit, Color color) {
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.background = color;
}

void AdNetwork::ShowBanner(const std::string& unit) {
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.visible = true;
}

void AdNetwork::HideBanner(const std::string& unit) {
    if (auto it = banners_.find(unit); it != banners_.end()) it->second.visible = false;
}

void AdNetwork::DestroyBanner(const std::string& unit) {
    banners_.erase(unit);
}

const AdNetwork::Banner* AdNetwork::banner(const std::string& unit) const {
    const auto it = banners_.find(unit);
    // The pointer stays valid until DestroyBanner erases the unit, since map entries do not move.
    return it == banners_.end() ? nullptr : &it->second;
}

AdNetwork::FullScreenEvents& AdNetwork::EventsOf(AdCard::Format format) {
    return format == AdCard::Format::Rewarded ? rewarded : interstitial;
}

void AdNetwork::LoadInterstitial(const std::string& unit) {
    Load(AdCard::Format::Interstitial, unit);
}
void AdNetwork::LoadRewardedAd(const std::string& unit) {
    Load(AdCard::Format::Rewarded, unit);
}
bool AdNetwork::IsInterstitialReady(const std::string& unit) const {
    return IsReady(unit);
}
bool AdNetwork::IsRewardedAdReady(const std::string& unit) const {
    return IsReady(unit);
}
void AdNetwork::ShowInterstitial(const std::string& unit) {
    Show(AdCard::Format::Interstitial, unit);
}
void AdNetwork::ShowRewardedAd(const std::string& unit) {
    Show(AdCard::Format::Rewarded, unit);
}

int AdNetwork::loadRequests(const std::string& unit) const {
    const auto it = ads_.find(unit);
    return it == ads_.end() ? 0 : it->second.loads;
}

void AdNetwork::Load(AdCard::Format format, const std::string& unit) {
    FullScreenAd& ad = ads_[unit];
    ad.format = format;
    // Counts requests, including those that the next check ignores.
    ++ad.loads;
    // One ad per unit: a load while one is loading, loaded or on the screen changes nothing.
    if (ad.state != State::Idle) return;
    ad.state = State::Loading;
    ad.loadLeft = LoadSeconds();
}

bool AdNetwork::IsReady(const std::string& unit) const {
    const auto it = ads_.find(unit);
    return it != ads_.end() &&
           (it->second.state == State::Ready || it->second.state == State::ShowPending);
}

// Decides whether a load fails, for full-screen ads and banners alike. Setup errors are tested
// first, so they use up neither a forced failure nor a random draw.
std::optional<AdNetwork::Error> AdNetwork::DrawLoadFailure() {
    if (!initialized_) return Error{kErrorInvalidSetup, "the SDK has not been started"};
    if (!ValidKey(key_)) return Error{kErrorInvalidSetup, "invalid SDK key"};
    if (loadFailuresServed_ < Config::GetInt("ads.load_failures", 0)) {
        ++loadFailuresServed_;
        return Error{kErrorNetwork, "the ad request failed"};
    }
    const double fill =
        std::clamp(static_cast<double>(Config::GetFloat("ads.fill", 1.0f)), 0.0, 1.0);
    // With fill 0.25 a draw of 0.2 loads and 0.3 fails. Draws start at 0, so fill 0 fails every
    // time; the second test makes sure that fill 1 never does.
    if (std::uniform_real_distribution<double>(0.0, 1.0)(fill_) >= fill && fill < 1.0)
        return Error{kErrorNoFill, "no fill"};
    return std::nullopt;
}

// The state is settled before the event is posted, so a loadFailed listener finds the ad Idle and
// can load it again at once. Events capture a copy of unit because they run later.
void AdNetwork::FinishLoad(const std::string& unit, FullScreenAd& ad) {
    FullScreenEvents& events = EventsOf(ad.format);
    if (unit.empty()) {
        ad.state = State::Idle;
        Post([&events, unit] {
            events.loadFailed.Invoke(unit, {kErrorInvalidSetup, "no ad unit id"});
        });
        return;
    }
    if (const auto failure = DrawLoadFailure()) {
        ad.state = State::Idle;
        Post([&events, unit, error = *failure] { events.loadFailed.Invoke(unit, error); });
        return;
    }
    ad.state = State::Ready;
    Post([&events, unit] { events.loaded.Invoke(unit); });
}

void AdNetwork::Show(AdCard::Format format, const std::string& unit) {
    FullScreenEvents& events = EventsOf(format);
    const auto it = ads_.find(unit);
    // Checking ShowPending as well as card_ covers the gap between a Show call and the frame in
    // which its card appears.
    if (card_ || std::any_of(ads_.begin(), ads_.end(),
                             [](const auto& a) { return a.second.state == State::ShowPending; })) {
        Post([&events, unit] {
            events.displayFailed.Invoke(unit, {kErrorAlreadyShowing, "another ad is showing"});
        });
        return;
    }
    if (it == ads_.end() || it->second.state != State::Ready || it->second.format != format) {
        Post([&events, unit] {
            events.displayFailed.Invoke(unit, {kErrorNotReady, "no ad is ready"});
        });
        return;
    }
    FullScreenAd& ad = it->second;
    if (displayFailuresServed_ < Config::GetInt("ads.display_failures", 0)) {
        ++displayFailuresServed_;
        // A forced display failure spends the ad; it must be loaded again before another show.
        ad.state = State::Idle;
        Post([&events, unit] {
            events.displayFailed.Invoke(unit, {kErrorNetwork, "the ad could not be displayed"});
        });
        return;
    }
    // The ad stays ready until the card is up, as the SDK's does until it has displayed.
    ad.state = State::ShowPending;
    // The card is created when this event runs, so its clock begins with the next frame's step.
    // The state is looked up again because the event runs after Show has returned.
    Post([this, &events, unit, format] {
        auto found = ads_.find(unit);
        if (found == ads_.end() || found->second.state != State::ShowPending) return;
        found->second.state = State::Showing;
        card_.emplace(format, unit, CloseAfter(), RewardAfter());
        events.displayed.Invoke(unit);
    });
}

bool AdNetwork::CloseCard() {
    if (!card_ || !card_->closeAvailable()) return false;
    // The unit and the event set are taken from the card before the reset destroys it.
    const std::string unit = card_->unit();
    FullScreenEvents& events = EventsOf(card_->format());
    card_.reset();
    if (auto it = ads_.find(unit); it != ads_.end()) it->second.state = State::Idle;
    Post([&events, unit] { events.hidden.Invoke(unit); });
    return true;
}

void AdNetwork::ClickCard() {
    if (!card_) return;
    FullScreenEvents& events = EventsOf(card_->format());
    Post([&events, unit = card_->unit()] { events.clicked.Invoke(unit); });
}

void AdNetwork::BeginFrame() {
    const double dt = Time::unscaledDeltaTime();
    for (auto& [unit, ad] : ads_) {
        if (ad.state != State::Loading) continue;
        ad.loadLeft -= dt;
        if (ad.loadLeft <= 0.0) FinishLoad(unit, ad);
    }
    for (auto& [unit, banner] : banners_) {
        if (banner.loaded) continue;
        banner.loadLeft -= dt;
        if (banner.loadLeft > 0.0) continue;
        if (DrawLoadFailure()) {
            // A banner that fails raises no event; it tries again after this delay.
            banner.loadLeft = kBannerRetrySeconds;
            continue;
        }
        banner.loaded = true;
        Post([this, unit] { bannerLoaded.Invoke(unit); });
    }
    if (card_) {
        // The reward is posted before CloseCard posts hidden, which fixes the order listeners see.
        // In a headless run with default settings, the first step after display pays the reward,
        // closes the card and delivers both events in the same frame.
        if (card_->Advance(dt))
            Post([this, unit = card_->unit()] {
                rewardedReceivedReward.Invoke(unit, Reward{"coins", 1});
            });
        if (AutoClose()) CloseCard();
    }
    // Events raised while these run wait for the next frame.
    auto events = std::move(queue_);
    // A moved-from vector has no guaranteed contents, so it is emptied explicitly. Handlers can
    // then post to queue_ without disturbing the loop over the local list.
    queue_.clear();
    for (auto& event : events)
        event();
    // Runs last, so a card opened or closed by the events above gets its view made or removed in
    // this frame.
    SyncViews();
}

void AdNetwork::SyncViews() {
    if (card_ && !cardView_) cardView_ = Ref<GameObject>(AdCardView::Open(*card_, consent_));
    if (!card_ && cardView_) {
        Destroy(*cardView_);
        cardView_.reset();
    }
    // A single banner view exists at a time, for the first loaded and visible unit in id order.
    // Its position and background are read only when the view is made.
    const auto shown = std::find_if(banners_.begin(), banners_.end(), [](const auto& b) {
        return b.second.loaded && b.second.visible;
    });
    if (shown != banners_.end() && !bannerView_)
        bannerView_ = Ref<GameObject>(AdBannerView::Create(
            shown->second.position == BannerPosition::TopCenter, shown->second.background));
    if (shown == banners_.end() && bannerView_) {
        Destroy(*bannerView_);
        bannerView_.reset();
    }
}

} // namespace engine
