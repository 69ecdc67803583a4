/*
 * Draws a flight as a chain of separate line objects: Plot removes the old chain, samples the
 * flight and has CreateLine build a styled object for each pair of neighbouring points.
 */
#include "archery/TrajectoryPreview.hpp"

#include "archery/Trajectory.hpp"
#include "platform/engine/GameObject.hpp"

void TrajectoryPreview::Plot(engine::Vector3 origin, engine::Vector3 start,
                             engine::Vector3 velocity, engine::Vector3 gravity, float maxDistance) {
    Remove();
    // Remove destroys the objects but leaves their references in the list, so they are dropped
    // here.
    lines_.clear();
    // The samples begin one interval after the launch, so the first piece has to start at the
    // launch point itself.
    engine::Vector3 previous = start;
    for (const engine::Vector3 point : Trajectory::Samples(start, velocity, gravity, maxDistance)) {
        engine::LineRenderer& line = CreateLine(origin);
        line.SetPositions({previous, point});
        lines_.emplace_back(line);
        previous = point;
    }
}

void TrajectoryPreview::Remove() {
    for (const auto& line : lines_)
        if (engine::LineRenderer* l = line.get()) engine::Destroy(l->gameObject());
}

engine::LineRenderer& TrajectoryPreview::CreateLine(engine::Vector3 origin) const {
    engine::GameObject& go = engine::GameObject::Create("TrajectoryLine");
    go.transform().SetPosition(origin);
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.useWorldSpace = true;
    line.startWidth = look.width;
    line.endWidth = look.width;
    line.startColor = look.color;
    line.endColor = look.color;
    line.material = engine::LineMaterial::Dashed;
    // World units per dash and gap pair: 12 pairs per unit give about 0.083.
    line.textureScale = 1.0f / look.dashesPerUnit;
    line.dashFill = look.dashFill;
    line.sortingOrder = look.sortingOrder;
    return line;
}
