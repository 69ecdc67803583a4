/*
 * Builds the common base and widgets of the menu screens on top of engine::DefaultControls.
 * SceneBase runs first: it creates the camera, the backdrop and the canvas, and returns the canvas
 * as the parent for the widgets. Captions pass through one chain, Button to Label to Plain, so the
 * outline and fitting rules set in Plain reach button texts too. No state is kept between calls;
 * each method returns what the caller needs to adjust it or add to it.
 */
#include "menus/scenes/MenuWidgets.hpp"

#include "core/LocalizationUIText.hpp"
#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/DefaultControls.hpp"

using engine::GameObject;
using engine::Vector2;
using UI = engine::DefaultControls;

namespace {
constexpr float kIconShare = 0.62f; // of a round button's size
constexpr float kTextOutline = 4.0f;
} // namespace

GameObject& MenuWidgets::SceneBase(engine::Color sky) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = sky;
    camera.AddComponent<MainCameraScript>();

    GameObject& backdrop = GameObject::Create("Backdrop");
    auto& meadow = backdrop.AddComponent<engine::SpriteRenderer>();
    meadow.SetSprite("menu_background");
    // Keeps the meadow behind sprites of a higher order, such as figure parts that start from 10.
    meadow.sortingOrder = -100;

    GameObject& canvas = UI::CreateCanvas();
    canvas.tag = "Canvas";
    return canvas;
}

engine::Text& MenuWidgets::Plain(engine::Transform& parent, std::string name, std::string text,
                                 int fontSize, Vector2 position, Vector2 size, Vector2 anchor) {
    engine::Text& t = UI::CreateText(parent, std::move(name), std::move(text), fontSize, kInk);
    UI::Rect(t.gameObject()).Place(anchor, position, size);
    t.outlineWidth = kTextOutline;
    t.outlineColor = kOutline;
    // Text shrinks to fit its box, from fontSize down to a third of it by integer division: 96 may
    // fall to 32, 50 to 16.
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = fontSize / 3;
    t.resizeTextMaxSize = fontSize;
    return t;
}

engine::Text& MenuWidgets::Label(engine::Transform& parent, std::string name, std::string key,
                                 int fontSize, Vector2 position, Vector2 size, Vector2 anchor) {
    // The text starts empty because LocalizationUIText works from the key.
    engine::Text& t = Plain(parent, std::move(name), "", fontSize, position, size, anchor);
    t.gameObject().AddComponent<LocalizationUIText>().key = std::move(key);
    return t;
}

engine::Button& MenuWidgets::Button(engine::Transform& parent, std::string name,
                                    std::string_view sprite, std::string labelKey, int fontSize,
                                    Vector2 position, Vector2 size, std::string_view icon,
                                    Vector2 anchor) {
    engine::Button& button =
        UI::CreateSpriteButton(parent, std::move(name), sprite, position, size, anchor);
    // Spacing follows the height, not the width. At height 140 with an icon, the side is 100.8,
    // the icon spans 16.8 to 117.6 and the text starts at 142.8; without one it starts at 28.
    float textLeft = size.y * 0.2f;
    if (!icon.empty()) {
        const float side = size.y * 0.72f;
        UI::CreatePicture(button.transform(), "Icon", icon,
                          {size.y * 0.12f + side * 0.5f, size.y * 0.03f}, {side, side},
                          {0.0f, 0.5f});
        textLeft = size.y * 0.3f + side;
    }
    // Position and size stay zero here because Stretch then sets the rectangle.
    engine::Text& text = Label(button.transform(), "Text", std::move(labelKey), fontSize, {}, {});
    UI::Rect(text.gameObject()).Stretch(textLeft, size.y * 0.14f, size.y * 0.2f, size.y * 0.08f);
    return button;
}

engine::Button& MenuWidgets::IconButton(engine::Transform& parent, std::string name,
                                        std::string_view icon, Vector2 position, float size,
                                        Vector2 anchor) {
    return UI::CreateIconButton(parent, std::move(name), "menu/button_round", icon, position, size,
                                kIconShare, anchor);
}

GameObject& MenuWidgets::Modal(engine::Transform& parent, std::string name) {
    engine::Image& shade = UI::CreateImage(parent, std::move(name), kDim);
    UI::Rect(shade.gameObject()).Stretch();
    return shade.gameObject();
}
