#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Rigidbody2D;
class TextMesh;
} // namespace engine

// The building blocks of figures and scenery: pictures, limbs, bodies, joints and text.
class FigureParts {
  public:
    // A child showing a sprite (assets/sprites/<sprite>.svg) at a local place and turn (degrees).
    static engine::GameObject& Picture(engine::GameObject& parent, std::string name,
                                       std::string_view sprite, engine::Vector3 local, int order,
                                       float degrees = 0.0f);
    // A limb from a to b (local points) drawn with a sprite of the given nominal length,
    // stretched along its length to fit.
    static engine::GameObject& Limb(engine::GameObject& parent, std::string name,
                                    std::string_view sprite, engine::Vector2 a, engine::Vector2 b,
                                    float nominalLength, int order);
    // A kinematic body of the given mass on go (the ragdoll falls when it turns dynamic).
    static engine::Rigidbody2D& Body(engine::GameObject& go, float mass = 1.0f);
    static void BoxTrigger(engine::GameObject& go, engine::Vector2 size,
                           engine::Vector2 offset = {});
    static void CircleTrigger(engine::GameObject& go, float radius, engine::Vector2 offset = {});
    static void PolygonTrigger(engine::GameObject& go, std::vector<engine::Vector2> points);
    // Pins part to the other body at a point of part's own frame.
    static void Hinge(engine::GameObject& part, engine::Rigidbody2D& to, engine::Vector2 anchor);
    // World text at a local place.
    static engine::TextMesh& Label(engine::GameObject& parent, std::string name, std::string text,
                                   engine::Vector3 local, float size, engine::Color color,
                                   int order);
    // World text showing the current language's text of key, in that language's font.
    static engine::TextMesh& LocalizedLabel(engine::GameObject& parent, std::string name,
                                            std::string key, engine::Vector3 local, float size,
                                            engine::Color color, int order);
};
