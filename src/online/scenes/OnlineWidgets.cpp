/*
 * Supplies the shared base and styled widgets of the online scenes. SceneBase creates the camera,
 * the backdrop and the canvas, and returns the canvas for the scene's widgets. Button builds its
 * caption with Label, so captions and free-standing labels share one font colour, outline and
 * translation handling.
 */
#include "online/scenes/OnlineWidgets.hpp"

#include "core/LocalizationUIText.hpp"
#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/DefaultControls.hpp"

using UI = engine::DefaultControls;

namespace {
constexpr engine::Color kInk{1.0f, 0.96f, 0.87f, 1.0f};
constexpr engine::Color kOutline{0.2f, 0.09f, 0.05f, 0.85f};
} // namespace

engine::GameObject& OnlineWidgets::SceneBase(std::string_view backdrop) {
    engine::GameObject& camera = engine::GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    // Set back along z so that sprites at z = 0 lie in front of the camera.
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = {0.14f, 0.25f, 0.44f, 1.0f};
    camera.AddComponent<MainCameraScript>();

    engine::GameObject& back = engine::GameObject::Create("Backdrop");
    auto& sr = back.AddComponent<engine::SpriteRenderer>();
    sr.SetSprite(backdrop);
    // A low order keeps the backdrop behind sprites that use the default order.
    sr.sortingOrder = -100;

    engine::GameObject& canvas = UI::CreateCanvas();
    canvas.tag = "Canvas";
    return canvas;
}

engine::Text& OnlineWidgets::Label(engine::Transform& parent, std::string name, std::string key,
                                   int fontSize, engine::Vector2 position, engine::Vector2 size) {
    engine::Text& t = UI::CreateText(parent, std::move(name), "", fontSize, kInk);
    UI::Rect(t.gameObject()).Place(UI::kCentre, position, size);
    t.outlineWidth = 4.0f;
    t.outlineColor = kOutline;
    t.resizeTextForBestFit = true;
    // Text may shrink to a third of its size to fit, by integer division: 54 gives 18 and 220
    // gives 73.
    t.resizeTextMinSize = fontSize / 3;
    t.resizeTextMaxSize = fontSize;
    // An empty key adds no translation component, which suits labels whose text is set by code.
    if (!key.empty()) t.gameObject().AddComponent<LocalizationUIText>().key = std::move(key);
    return t;
}

engine::Button& OnlineWidgets::Button(engine::Transform& parent, std::string name,
                                      std::string_view sprite, std::string labelKey,
                                      engine::Vector2 position, engine::Vector2 size) {
    engine::Button& button =
        UI::CreateSpriteButton(parent, std::move(name), sprite, position, size);
    engine::Text& text = Label(button.transform(), "Text", std::move(labelKey), 54, {}, {});
    // Replaces the empty size given above with margins taken from the button's height: at height
    // 100 they are 20, 14, 20 and 8.
    UI::Rect(text.gameObject())
        .Stretch(size.y * 0.2f, size.y * 0.14f, size.y * 0.2f, size.y * 0.08f);
    return button;
}
