#pragma once

#include "platform/engine/Vector2.hpp"

#include <vector>

namespace engine {

// Splits a simple polygon into convex pieces, as the 2D world only simulates convex shapes
// of a few corners.
class ConvexDecomposition {
  public:
    // Pieces of at most maxPoints corners (at least 3), counter-clockwise, covering the
    // polygon. The outline may run either way; repeated points are dropped. A polygon
    // without area gives no pieces.
    static std::vector<std::vector<Vector2>> Split(std::vector<Vector2> outline, int maxPoints);
};

} // namespace engine
