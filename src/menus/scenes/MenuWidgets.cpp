#include "menus/scenes/MenuWidgets.hpp"

#include "core/LocalizationUIText.hpp"
#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/DefaultControls.hpp"

using engine::GameObject;
using engine::Vector2;

namespace {
constexpr float kIconShare = 0.62f; // of a round button's size
constexpr float kTextOutline = 4.0f;
} // namespace

engine::RectTransform& MenuWidgets::Rect(GameObject& go) {
    return *go.GetComponent<engine::RectTransform>();
}

GameObject& MenuWidgets::SceneBase(engine::Color sky) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = sky;
    camera.AddComponent<MainCameraScript>();

    GameObject& backdrop = GameObject::Create("Backdrop");
    auto& meadow = backdrop.AddComponent<engine::SpriteRenderer>();
    meadow.SetSprite("menu_background");
    meadow.sortingOrder = -100;

    GameObject& canvas = engine::DefaultControls::CreateCanvas();
    canvas.tag = "Canvas";
    return canvas;
}

engine::Image& MenuWidgets::Picture(engine::Transform& parent, std::string name,
                                    std::string_view sprite, Vector2 position, Vector2 size,
                                    Vector2 anchor) {
    engine::Image& image = engine::DefaultControls::CreateImage(parent, std::move(name),
                                                                engine::Color::white(), sprite);
    image.raycastTarget = false;
    image.preserveAspect = true;
    Rect(image.gameObject()).Place(anchor, position, size);
    return image;
}

engine::Text& MenuWidgets::Plain(engine::Transform& parent, std::string name, std::string text,
                                 int fontSize, Vector2 position, Vector2 size, Vector2 anchor) {
    engine::Text& t = engine::DefaultControls::CreateText(parent, std::move(name), std::move(text),
                                                          fontSize, kInk);
    Rect(t.gameObject()).Place(anchor, position, size);
    t.outlineWidth = kTextOutline;
    t.outlineColor = kOutline;
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = fontSize / 3;
    t.resizeTextMaxSize = fontSize;
    return t;
}

engine::Text& MenuWidgets::Label(engine::Transform& parent, std::string name, std::string key,
                                 int fontSize, Vector2 position, Vector2 size, Vector2 anchor) {
    engine::Text& t = Plain(parent, std::move(name), "", fontSize, position, size, anchor);
    t.gameObject().AddComponent<LocalizationUIText>().key = std::move(key);
    return t;
}

engine::Button& MenuWidgets::Button(engine::Transform& parent, std::string name,
                                    std::string_view sprite, std::string labelKey, int fontSize,
                                    Vector2 position, Vector2 size, std::string_view icon,
                                    Vector2 anchor) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    go.AddComponent<engine::RectTransform>().Place(anchor, position, size);
    auto& face = go.AddComponent<engine::Image>();
    face.SetSprite(sprite);
    auto& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    float textLeft = size.y * 0.2f;
    if (!icon.empty()) {
        const float side = size.y * 0.72f;
        Picture(go.transform(), "Icon", icon, {size.y * 0.12f + side * 0.5f, size.y * 0.03f},
                {side, side}, {0.0f, 0.5f});
        textLeft = size.y * 0.3f + side;
    }
    engine::Text& text = Label(go.transform(), "Text", std::move(labelKey), fontSize, {}, {});
    Rect(text.gameObject()).Stretch(textLeft, size.y * 0.14f, size.y * 0.2f, size.y * 0.08f);
    return button;
}

engine::Button& MenuWidgets::IconButton(engine::Transform& parent, std::string name,
                                        std::string_view icon, Vector2 position, float size,
                                        Vector2 anchor) {
    GameObject& go = GameObject::Create(std::move(name), &parent);
    go.AddComponent<engine::RectTransform>().Place(anchor, position, {size, size});
    auto& face = go.AddComponent<engine::Image>();
    face.SetSprite("menu/button_round");
    auto& button = go.AddComponent<engine::Button>();
    button.targetGraphic = &face;
    Picture(go.transform(), "Icon", icon, {0.0f, size * 0.03f},
            {size * kIconShare, size * kIconShare});
    return button;
}

GameObject& MenuWidgets::Modal(engine::Transform& parent, std::string name) {
    engine::Image& shade = engine::DefaultControls::CreateImage(parent, std::move(name), kDim);
    Rect(shade.gameObject()).Stretch();
    return shade.gameObject();
}

void MenuWidgets::OnClick(engine::Button& button, const engine::Behaviour& owner,
                          std::function<void()> handler) {
    button.onClick.AddListener(owner, std::move(handler));
}
