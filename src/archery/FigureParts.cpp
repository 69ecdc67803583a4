/*
 * Wraps the engine's create-and-configure steps, so that callers give only places, sizes and
 * orders. Picture and Label create a child object; Limb and LocalizedLabel build on them. The
 * other helpers add one component to an object that exists already. Hinge connects to a finished
 * body, so Body has to be called for that side first.
 */
#include "archery/FigureParts.hpp"

#include "core/LocalizationManager.hpp"
#include "core/LocalizationTextMesh.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/physics/BoxCollider2D.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/HingeJoint2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"

using engine::GameObject;

GameObject& FigureParts::Picture(GameObject& parent, std::string name, std::string_view sprite,
                                 engine::Vector3 local, int order, float degrees) {
    GameObject& go = GameObject::Create(std::move(name), &parent.transform());
    go.transform().SetLocalPosition(local);
    go.transform().SetLocalEulerAngles({0.0f, 0.0f, degrees});
    auto& sr = go.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(sprite);
    sr.sortingOrder = order;
    return go;
}

// The picture is centred between a and b and turned along the line from a to b, so the sprite has
// to be drawn along x around its middle. From (0, 0) to (3, 4) it sits at (1.5, 2), turned by
// about 53.13 degrees.
GameObject& FigureParts::Limb(GameObject& parent, std::string name, std::string_view sprite,
                              engine::Vector2 a, engine::Vector2 b, float nominalLength,
                              int order) {
    const engine::Vector2 d = b - a;
    const float degrees = engine::Mathf::Atan2(d.y, d.x) * engine::Mathf::Rad2Deg;
    GameObject& go =
        Picture(parent, std::move(name), sprite, engine::Vector3{(a + b) * 0.5f}, order, degrees);
    // Only x is scaled, so the limb keeps its thickness: a distance of 5 with a nominal length of
    // 4 gives 1.25. nominalLength must not be 0; when a and b coincide the scale is 0 and nothing
    // is seen.
    go.transform().SetLocalScale({d.magnitude() / nominalLength, 1.0f, 1.0f});
    return go;
}

engine::Rigidbody2D& FigureParts::Body(GameObject& go, float mass) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    // Gravity and joints do not move a kinematic body, so the figure keeps its pose.
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    body.SetMass(mass);
    return body;
}

void FigureParts::BoxTrigger(GameObject& go, engine::Vector2 size, engine::Vector2 offset) {
    auto& box = go.AddComponent<engine::BoxCollider2D>();
    // A trigger reports what enters it without pushing it away.
    box.SetIsTrigger(true);
    box.SetSize(size);
    box.SetOffset(offset);
}

void FigureParts::CircleTrigger(GameObject& go, float radius, engine::Vector2 offset) {
    auto& circle = go.AddComponent<engine::CircleCollider2D>();
    circle.SetIsTrigger(true);
    circle.SetRadius(radius);
    circle.SetOffset(offset);
}

void FigureParts::PolygonTrigger(GameObject& go, std::vector<engine::Vector2> points) {
    auto& polygon = go.AddComponent<engine::PolygonCollider2D>();
    polygon.SetIsTrigger(true);
    polygon.SetPoints(std::move(points));
}

void FigureParts::Hinge(GameObject& part, engine::Rigidbody2D& to, engine::Vector2 anchor) {
    auto& hinge = part.AddComponent<engine::HingeJoint2D>();
    hinge.SetConnectedBody(&to);
    hinge.SetAnchor(anchor);
}

engine::TextMesh& FigureParts::Label(GameObject& parent, std::string name, std::string text,
                                     engine::Vector3 local, float size, engine::Color color,
                                     int order) {
    GameObject& go = GameObject::Create(std::move(name), &parent.transform());
    go.transform().SetLocalPosition(local);
    auto& mesh = go.AddComponent<engine::TextMesh>();
    mesh.SetText(std::move(text));
    mesh.characterSize = size;
    mesh.color = color;
    mesh.sortingOrder = order;
    return mesh;
}

engine::TextMesh& FigureParts::LocalizedLabel(GameObject& parent, std::string name, std::string key,
                                              engine::Vector3 local, float size,
                                              engine::Color color, int order) {
    // The key itself is the first text shown. It is passed as a copy because the next line moves
    // the original into the component.
    engine::TextMesh& mesh = Label(parent, std::move(name), key, local, size, color, order);
    mesh.gameObject().AddComponent<LocalizationTextMesh>().key = std::move(key);
    // Without a manager the mesh keeps the font it was created with.
    if (const LocalizationManager* loc = LocalizationManager::Instance())
        mesh.font = loc->GetFont();
    return mesh;
}
