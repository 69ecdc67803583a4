#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/Gradient.hpp"

#include <optional>
#include <vector>

namespace engine {

enum class LineMaterial {
    Solid,
    Dashed, // dashes repeat every textureScale world units along the line
};

// A polyline of flat colour. Widths and colours run from the start to the end of the line
// by its length.
class LineRenderer : public Drawable {
  public:
    // Points are world positions, or local to the transform when false.
    bool useWorldSpace = true;
    float startWidth = 0.1f; // world units
    float endWidth = 0.1f;
    Color startColor = Color::white();
    Color endColor = Color::white();
    // When set, replaces the start and end colours.
    std::optional<Gradient> colorGradient;
    LineMaterial material = LineMaterial::Solid;
    // Dashed: the length of one dash and the gap after it, in world units.
    float textureScale = 0.3f;
    // Dashed: the part of that length the dash covers, in (0, 1].
    float dashFill = 0.5f;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with copies of the last point (or the origin), or drops points from the end.
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& positions() const { return positions_; }

    // At t in [0, 1] of the line's length.
    Color ColorAt(float t) const;
    float WidthAt(float t) const;

    void Submit(DrawList& list, const Camera& camera) const override;

  private:
    std::vector<Vector3> positions_;
};

} // namespace engine
