/*
 * Builds canvas pieces in the inks, sprites and proportions of the look given as the template
 * argument. The larger pieces rest on the smaller ones: Label is a Plain text with a localization
 * component, Button and Board add such texts to a sprite, and Screen is a hidden Modal. The
 * functions keep no state of their own; they create objects under the given parent and return a
 * reference, through which the caller adjusts the piece or hangs more under it.
 */
#include "core/ui/ScreenWidgets.hpp"

#include "core/LocalizationManager.hpp"
#include "core/LocalizationUIText.hpp"
#include "core/MainCameraScript.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/DefaultControls.hpp"

using engine::GameObject;
using engine::Vector2;
using UI = engine::DefaultControls;

namespace {
constexpr float kTextOutline = 4.0f;
} // namespace

// Both tags are set here by hand, so a scene built on this base needs no further setup to be
// searched by "MainCamera" or "Canvas". The canvas is returned as the parent for the widgets that
// follow.
template <const WidgetLook& Look> GameObject& ScreenWidgets<Look>::SceneBase(engine::Color sky) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.tag = "MainCamera";
    camera.transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera.AddComponent<engine::Camera>().backgroundColor = sky;
    camera.AddComponent<MainCameraScript>();

    GameObject& backdrop = GameObject::Create("Backdrop");
    auto& meadow = backdrop.AddComponent<engine::SpriteRenderer>();
    meadow.SetSprite("menu_background");
    // The low order puts the backdrop behind sprites that have a higher one.
    meadow.sortingOrder = -100;

    GameObject& canvas = UI::CreateCanvas();
    canvas.tag = "Canvas";
    return canvas;
}

template <const WidgetLook& Look>
engine::Text& ScreenWidgets<Look>::Plain(engine::Transform& parent, std::string name,
                                         std::string text, int fontSize, Vector2 position,
                                         Vector2 size, Vector2 anchor, Tone tone) {
    // An explicit tone wins over the look. Tone::Default gives dark ink in kOverlayLook, where
    // darkText is true, and light ink in kMenuLook.
    const bool dark = tone == Tone::Dark || (tone == Tone::Default && Look.darkText);
    engine::Text& t = UI::CreateText(parent, std::move(name), std::move(text), fontSize,
                                     dark ? Look.darkInk : Look.ink);
    UI::Rect(t.gameObject()).Place(anchor, position, size);
    if (!dark) {
        t.outlineWidth = kTextOutline;
        t.outlineColor = Look.outline;
    }
    // A long translation shrinks to fit its rectangle instead of keeping its full size. The lower
    // limit is an integer division: a size of 62 may go down to 20.
    t.resizeTextForBestFit = true;
    t.resizeTextMinSize = fontSize / 3;
    t.resizeTextMaxSize = fontSize;
    // The font is picked once, at creation. Without a manager or a font of its own, the text keeps
    // the one it was created with.
    if (const LocalizationManager* loc = LocalizationManager::Instance())
        if (loc->GetFont()) t.font = loc->GetFont();
    return t;
}

template <const WidgetLook& Look>
engine::Text& ScreenWidgets<Look>::Label(engine::Transform& parent, std::string name,
                                         std::string key, int fontSize, Vector2 position,
                                         Vector2 size, Vector2 anchor, Tone tone) {
    // The text starts empty because LocalizationUIText supplies the words. Its key is assigned
    // only after AddComponent returns, so nothing the component does while being added can rely on
    // the key.
    engine::Text& t = Plain(parent, std::move(name), "", fontSize, position, size, anchor, tone);
    t.gameObject().AddComponent<LocalizationUIText>().key = std::move(key);
    return t;
}

template <const WidgetLook& Look>
engine::Button& ScreenWidgets<Look>::Button(engine::Transform& parent, std::string name,
                                            std::string_view sprite, std::string labelKey,
                                            int fontSize, Vector2 position, Vector2 size,
                                            std::string_view icon, Vector2 anchor) {
    // The caller's sprite name depends on the look: "green" becomes "overlay/button_green" in
    // kOverlayLook, while the empty prefix of kMenuLook requires the full sprite name.
    engine::Button& button = UI::CreateSpriteButton(
        parent, std::move(name), std::string(Look.buttonPrefix) + std::string(sprite), position,
        size, anchor);
    // Insets scale with the button's height, not its width. In kMenuLook a button 100 high starts
    // its label at 20 without an icon; with one, at 100 * (0.12 + 0.06) + 72 = 90.
    float textLeft = size.y * Look.textLeft;
    if (!icon.empty()) {
        // The icon is pinned by its left edge; the label takes the room right of it.
        const float side = size.y * Look.buttonIcon;
        UI::CreatePicture(button.transform(), "Icon", icon,
                          {size.y * Look.iconInset, size.y * Look.iconRise}, {side, side},
                          {0.0f, 0.5f});
        textLeft = size.y * (Look.iconInset + Look.iconGap) + side;
    }
    // Only 0 asks for the derived size; a height of 100 gives 42, with any fraction cut off.
    if (fontSize == 0) fontSize = static_cast<int>(size.y * Look.buttonFont);
    // The tone is fixed to light because the default would turn dark in kOverlayLook. Position and
    // size stay empty here, as the rectangle is stretched over the button just below.
    engine::Text& text = labelKey.empty() ? Plain(button.transform(), "Text", "", fontSize, {}, {},
                                                  kCentre, Tone::Light)
                                          : Label(button.transform(), "Text", std::move(labelKey),
                                                  fontSize, {}, {}, kCentre, Tone::Light);
    UI::Rect(text.gameObject())
        .Stretch(textLeft, size.y * Look.textTop, size.y * Look.textRight,
                 size.y * Look.textBottom);
    return button;
}

// The gap follows the icon's side so that it matches Button: in kOverlayLook a side of 66 gives 66
// * 0.06 / 0.66 = 6, the same as on a labelled button 100 high.
template <const WidgetLook& Look>
engine::Text& ScreenWidgets<Look>::IconAndText(engine::Transform& parent, std::string_view icon,
                                               float left, float side, std::string text,
                                               int fontSize, float right) {
    constexpr float kRise = 3.0f;
    constexpr float kTextTop = 10.0f, kTextBottom = 8.0f;
    UI::CreatePicture(parent, "Icon", icon, {left, kRise}, {side, side}, {0.0f, 0.5f});
    engine::Text& t = Plain(parent, "Text", std::move(text), fontSize, {}, {});
    // The same gap beside the icon as on a labelled button, in proportion to the icon.
    const float gap = side * Look.iconGap / Look.buttonIcon;
    UI::Rect(t.gameObject()).Stretch(left + side + gap, kTextBottom, right, kTextTop);
    return t;
}

template <const WidgetLook& Look>
engine::Button& ScreenWidgets<Look>::IconButton(engine::Transform& parent, std::string name,
                                                std::string_view icon, Vector2 position, float size,
                                                Vector2 anchor) {
    return UI::CreateIconButton(parent, std::move(name), Look.roundButton, icon, position, size,
                                Look.iconShare, anchor);
}

template <const WidgetLook& Look>
GameObject& ScreenWidgets<Look>::Modal(engine::Transform& parent, std::string name) {
    engine::Image& shade = UI::CreateImage(parent, std::move(name), Look.shade);
    UI::Rect(shade.gameObject()).Stretch();
    return shade.gameObject();
}

// The caller can fill the returned object while it is hidden, but must activate it to show the
// screen.
template <const WidgetLook& Look>
GameObject& ScreenWidgets<Look>::Screen(engine::Transform& parent, std::string name) {
    GameObject& shade = Modal(parent, std::move(name));
    shade.SetActive(false);
    return shade;
}

// The board is tinted white so that the panel sprite keeps its own colours.
template <const WidgetLook& Look>
engine::Image& ScreenWidgets<Look>::Board(engine::Transform& parent, std::string name,
                                          std::string titleKey, Vector2 position, Vector2 size) {
    engine::Image& board =
        UI::CreateImage(parent, std::move(name), engine::Color::white(), Look.panel);
    UI::Rect(board.gameObject()).Place(kCentre, position, size);
    // Ribbon and title are both pinned to the top edge and scale with the board's width. At a
    // width of 1000 the ribbon is 780 wide and the title 620, so the text stays within the ribbon.
    UI::CreatePicture(board.transform(), "Ribbon", Look.ribbon, {0.0f, 10.0f},
                      {size.x * 0.78f, 150.0f}, {0.5f, 1.0f});
    Label(board.transform(), "Title", std::move(titleKey), 62, {0.0f, 18.0f},
          {size.x * 0.62f, 96.0f}, {0.5f, 1.0f}, Tone::Light);
    return board;
}

// The template bodies are visible only in this source file, so each look needs an explicit
// instantiation here. Using a new look without adding its line fails at link time.
template class ScreenWidgets<kMenuLook>;
template class ScreenWidgets<kOverlayLook>;
