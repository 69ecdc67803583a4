#pragma once

#include "platform/engine/Vector3.hpp"

#include <vector>

namespace engine {

// A path of cubic Bézier segments, walked at an even speed along its length.
class BezierPath {
  public:
    struct Segment {
        Vector3 start, control1, control2, end;
    };

    BezierPath() = default;
    explicit BezierPath(std::vector<Segment> segments);
    // Segments that continue one another: start, then (control1, control2, end) per segment.
    static BezierPath Through(Vector3 start, const std::vector<Vector3>& controlsAndEnds);

    // The point on segment i at curve parameter u in [0, 1].
    static Vector3 PointOn(const Segment& s, float u);
    // Length of the whole path, in world units (measured on a fine polyline).
    float length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
    // The point reached after the fraction k in [0, 1] of the path's length.
    Vector3 PointAt(float k) const;
    bool empty() const { return segments_.empty(); }

  private:
    std::vector<Segment> segments_;
    // The polyline the length is measured on: its points and their distances from the start.
    std::vector<Vector3> samples_;
    std::vector<float> cumulative_;
};

} // namespace engine
