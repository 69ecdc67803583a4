#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector3.hpp"
#include "platform/render/LineRenderer.hpp"

#include <vector>

// The dotted line that shows where a nocked arrow would fly: one line object per piece
// between two points of the flight, 0.05 s apart, up to the preview length. Every Plot
// destroys the pieces shown and builds new ones.
class TrajectoryPreview {
  public:
    // The preview's material: a dashed line whose dashes keep their spacing on every piece.
    struct Look {
        engine::Color color{1.0f, 1.0f, 1.0f, 0.85f};
        float width = 0.08f;         // world units, at both ends
        float dashesPerUnit = 12.0f; // dash and gap pairs per world unit
        float dashFill = 0.5f;       // share of a pair the dash covers
        int sortingOrder = 20;
    };
    Look look;

    // Replaces the pieces shown by those of the flight launched from start with velocity
    // under gravity, up to maxDistance from start. Each piece is a new object at origin.
    void Plot(engine::Vector3 origin, engine::Vector3 start, engine::Vector3 velocity,
              engine::Vector3 gravity, float maxDistance);
    // Destroys the pieces that still exist.
    void Remove();
    // The pieces drawn last (some may since have been destroyed).
    const std::vector<engine::Ref<engine::LineRenderer>>& lines() const { return lines_; }

  private:
    engine::LineRenderer& CreateLine(engine::Vector3 origin) const;

    std::vector<engine::Ref<engine::LineRenderer>> lines_;
};
