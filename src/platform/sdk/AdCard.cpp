/*
 * Keeps the clock of one shown ad: Advance adds elapsed time, and the close and reward countdowns
 * are both measured from it.
 */
#include "platform/sdk/AdCard.hpp"

#include <algorithm>

namespace engine {

AdCard::AdCard(Format format, std::string unit, double closeAfter, double rewardAfter)
    : format_(format), unit_(std::move(unit)), closeAfter_(std::max(0.0, closeAfter)),
      rewardAfter_(std::max(0.0, rewardAfter)) {}

// With rewardAfter 5, a step from 4.9 to 5.1 returns true and later steps return false. Negative
// steps count as zero.
bool AdCard::Advance(double seconds) {
    elapsed_ += std::max(0.0, seconds);
    if (format_ != Format::Rewarded || rewardGranted_ || elapsed_ < rewardAfter_) return false;
    rewardGranted_ = true;
    return true;
}

double AdCard::closeIn() const {
    return std::max(0.0, closeAfter_ - elapsed_);
}

double AdCard::rewardIn() const {
    if (format_ != Format::Rewarded || rewardGranted_) return 0.0;
    return std::max(0.0, rewardAfter_ - elapsed_);
}

} // namespace engine
