/*
 * Ties each rewarded video to one of two callbacks, with watching_ as the latch. Show stores both
 * callbacks and sets it; whichever ending comes first clears it, so a hidden event arriving after
 * the reward finds nothing to do.
 */
#include "battle/overlay/RewardedVideo.hpp"

#include "platform/sdk/AdNetwork.hpp"
#include "services/AdController.hpp"

#include <string>
#include <utility>

void RewardedVideo::Awake() {
    engine::AdNetwork::FullScreenEvents& video = engine::AdNetwork::Get().rewarded;
    video.hidden.AddListener(*this, [this](const std::string&) { ClosedWithoutReward(); });
    video.displayFailed.AddListener(
        *this,
        [this](const std::string&, const engine::AdNetwork::Error&) { ClosedWithoutReward(); });
}

void RewardedVideo::Show(std::function<void()> onRewarded, std::function<void()> onClosed) {
    if (watching_) return;
    AdController* ads = AdController::instance();
    if (!ads || !ads->IsRewardedReady()) {
        if (onClosed) onClosed();
        return;
    }
    watching_ = true;
    onRewarded_ = std::move(onRewarded);
    onClosed_ = std::move(onClosed);
    // The video may outlast this behaviour, so the callback holds a Ref and checks it.
    engine::Ref<RewardedVideo> self(*this);
    ads->ShowRewarded([self] {
        if (RewardedVideo* video = self.get()) video->Rewarded();
    });
}

void RewardedVideo::Rewarded() {
    if (!watching_) return;
    watching_ = false;
    onClosed_ = {};
    // Emptied before the call, so the callback may start another Show.
    if (auto paid = std::exchange(onRewarded_, {})) paid();
}

void RewardedVideo::ClosedWithoutReward() {
    if (!watching_) return;
    watching_ = false;
    onRewarded_ = {};
    if (auto closed = std::exchange(onClosed_, {})) closed();
}
