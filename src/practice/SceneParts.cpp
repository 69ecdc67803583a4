/*
 * Wraps common scene steps so that callers can pass handles and pointers that may be empty: a
 * missing object makes the step do nothing, or answer null or false.
 */
#include "practice/SceneParts.hpp"

#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

// Looks at the object's own flag, so it can be true while a parent is inactive.
bool SceneParts::Shown(const engine::Ref<engine::GameObject>& go) {
    const engine::GameObject* object = go.get();
    return object && object->activeSelf();
}

void SceneParts::SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
    if (engine::GameObject* object = go.get()) object->SetActive(shown);
}

engine::GameObject* SceneParts::Child(engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform().Find(path);
    return child ? &child->gameObject() : nullptr;
}

SceneParts::SpritePtr SceneParts::At(const std::vector<SpritePtr>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return nullptr;
    return table[static_cast<size_t>(index)];
}

void SceneParts::SetSprite(engine::GameObject* go, SpritePtr sprite) {
    if (!go) return;
    auto* renderer = go->GetComponent<engine::SpriteRenderer>();
    // The search includes inactive children, so a part that is hidden at the moment still gets its
    // sprite.
    if (!renderer) renderer = go->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (renderer) renderer->sprite = std::move(sprite);
}

void SceneParts::DropChildren(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* object = go.get();
    if (!object) return;
    // Loops over a copy, because detaching a child changes the parent's list.
    for (engine::Transform* child : std::vector(object->transform().children())) {
        engine::Destroy(child->gameObject());
        child->SetParent(nullptr);
    }
}

void SceneParts::PlaceAtScreenPoint(engine::GameObject& element, engine::Vector3 screen) {
    auto* rect = element.GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::RectTransform::RootCanvas(element.transform());
    if (!rect || !canvas) return;
    // With both anchors in the lower left corner, the position counts from there like screen
    // pixels do. Dividing by the scale turns pixels into canvas units: 960 pixels at a scale of
    // 1.5 become 640.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    rect->anchoredPosition = engine::Vector2{screen.x, screen.y} / canvas->scaleFactor();
}
