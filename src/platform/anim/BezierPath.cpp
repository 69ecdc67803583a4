/*
 * Measures cubic segments as short straight pieces, so that a fraction of the length can be turned
 * into a point. The constructor fills the samples and their running distances once; PointAt
 * searches those and does not evaluate the curve again.
 */
#include "platform/anim/BezierPath.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {
// Polyline pieces per segment: fine enough that the walk looks even at any speed the game uses.
constexpr int kSamplesPerSegment = 48;
} // namespace

BezierPath::BezierPath(std::vector<Segment> segments) : segments_(std::move(segments)) {
    if (segments_.empty()) return;
    // Both lists grow together, so one index serves both; two segments give 97 entries. Each
    // segment's start is taken to be the previous one's end.
    samples_.push_back(segments_.front().start);
    cumulative_.push_back(0.0f);
    for (const Segment& s : segments_)
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const Vector3 p = PointOn(s, static_cast<float>(i) / kSamplesPerSegment);
            cumulative_.push_back(cumulative_.back() + Vector3::Distance(samples_.back(), p));
            samples_.push_back(p);
        }
}

BezierPath BezierPath::Through(Vector3 start, const std::vector<Vector3>& controlsAndEnds) {
    if (controlsAndEnds.size() % 3 != 0)
        throw std::invalid_argument("a Bézier path needs two control points and an end per "
                                    "segment");
    std::vector<Segment> segments;
    for (size_t i = 0; i < controlsAndEnds.size(); i += 3) {
        segments.push_back(
            {start, controlsAndEnds[i], controlsAndEnds[i + 1], controlsAndEnds[i + 2]});
        // The end of one segment starts the next, which keeps the path unbroken.
        start = controlsAndEnds[i + 2];
    }
    return BezierPath(std::move(segments));
}

Vector3 BezierPath::PointOn(const Segment& s, float u) {
    const float v = 1.0f - u;
    return s.start * (v * v * v) + s.control1 * (3.0f * v * v * u) +
           s.control2 * (3.0f * v * u * u) + s.end * (u * u * u);
}

Vector3 BezierPath::PointAt(float k) const {
    if (samples_.empty()) return {};
    const float total = length();
    if (total <= 0.0f || k <= 0.0f) return samples_.front();
    if (k >= 1.0f) return samples_.back();
    const float distance = k * total;
    // Finds the first sample beyond the distance. With length 10 and k 0.25 the distance is 2.5;
    // between samples at 2.4 and 2.6, t is 0.5. The early returns keep i between 1 and the last
    // index.
    const auto above = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
    const size_t i = static_cast<size_t>(above - cumulative_.begin());
    const float from = cumulative_[i - 1];
    const float piece = cumulative_[i] - from;
    const float t = piece > 0.0f ? (distance - from) / piece : 0.0f;
    return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], t);
}

} // namespace engine
