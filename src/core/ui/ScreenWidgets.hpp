#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <string_view>

// How one family of screens looks: inks, sprites and the proportions of a labelled button.
struct WidgetLook {
    engine::Color ink;
    engine::Color darkInk;
    engine::Color outline;
    engine::Color shade;
    // Whether texts default to dark ink without outline (texts on boards).
    bool darkText = false;
    // A button's sprite is this prefix and the sprite (or colour) its caller names.
    std::string_view buttonPrefix;
    std::string_view roundButton;
    std::string_view panel;
    std::string_view ribbon;
    float iconShare = 0.6f;   // of a round button's size
    float buttonIcon = 0.66f; // icon side, of a labelled button's height
    float iconInset = 0.16f;
    float iconRise = 0.04f;
    float iconGap = 0.06f; // between the icon and its label
    float textLeft = 0.25f, textTop = 0.16f, textRight = 0.25f, textBottom = 0.1f;
    // The label's size when the caller gives none, of the button's height.
    float buttonFont = 0.42f;
};

// The menus' look (sprites under "menu/") and the battle overlay's (under "overlay/").
inline constexpr WidgetLook kMenuLook{{1.0f, 0.96f, 0.87f, 1.0f},
                                      {0.27f, 0.16f, 0.08f, 1.0f},
                                      {0.2f, 0.09f, 0.05f, 0.85f},
                                      {0.03f, 0.04f, 0.08f, 0.72f},
                                      false,
                                      "",
                                      "menu/button_round",
                                      "menu/panel",
                                      "overlay/ribbon",
                                      0.62f,
                                      0.72f,
                                      0.12f,
                                      0.03f,
                                      0.06f,
                                      0.2f,
                                      0.14f,
                                      0.2f,
                                      0.08f,
                                      0.42f};
inline constexpr WidgetLook kOverlayLook{{1.0f, 0.96f, 0.87f, 1.0f},
                                         {0.3f, 0.18f, 0.09f, 1.0f},
                                         {0.17f, 0.1f, 0.06f, 0.9f},
                                         {0.03f, 0.04f, 0.08f, 0.7f},
                                         true,
                                         "overlay/button_",
                                         "overlay/button_round",
                                         "overlay/panel",
                                         "overlay/ribbon",
                                         0.6f,
                                         0.66f,
                                         0.16f,
                                         0.04f,
                                         0.06f,
                                         0.25f,
                                         0.16f,
                                         0.25f,
                                         0.1f,
                                         0.42f};

// The one kit of screen widgets, in a look: the menus, the battle overlay and the screens to
// come build their screens from it. Positions and sizes are canvas units; each piece is pinned
// to `anchor` of its parent (the centre unless given).
template <const WidgetLook& Look> class ScreenWidgets {
  public:
    enum class Tone { Default, Light, Dark };
    static constexpr engine::Color kInk = Look.ink;
    static constexpr engine::Color kDarkInk = Look.darkInk;
    static constexpr engine::Color kOutline = Look.outline;
    static constexpr engine::Color kDim = Look.shade;
    // Anchors and pivots.
    static constexpr engine::Vector2 kCentre{0.5f, 0.5f};
    static constexpr engine::Vector2 kTop{0.5f, 1.0f};
    static constexpr engine::Vector2 kTopLeft{0.0f, 1.0f};
    static constexpr engine::Vector2 kTopRight{1.0f, 1.0f};
    static constexpr engine::Vector2 kBottomLeft{0.0f, 0.0f};

    // The camera, its backdrop and a canvas tagged "Canvas".
    static engine::GameObject& SceneBase(engine::Color sky);

    // A text in the current language (key); light outlined ink, or dark ink in a look of
    // boards, unless a tone is given.
    static engine::Text& Label(engine::Transform& parent, std::string name, std::string key,
                               int fontSize, engine::Vector2 position, engine::Vector2 size,
                               engine::Vector2 anchor = kCentre, Tone tone = Tone::Default);
    // A text that is not looked up (numbers, lines built by code).
    static engine::Text& Plain(engine::Transform& parent, std::string name, std::string text,
                               int fontSize, engine::Vector2 position, engine::Vector2 size,
                               engine::Vector2 anchor = kCentre, Tone tone = Tone::Default);
    // A button of the look's button prefix and sprite with a label in the current language as
    // child "Text" (set by code when labelKey is empty; fontSize 0 sizes it by the height); an
    // icon sprite, when given, sits at its left as child "Icon" and the label beside it.
    static engine::Button& Button(engine::Transform& parent, std::string name,
                                  std::string_view sprite, std::string labelKey, int fontSize,
                                  engine::Vector2 position, engine::Vector2 size,
                                  std::string_view icon = {}, engine::Vector2 anchor = kCentre);
    // A picture pinned by its left edge at `left` of a button or pill (child "Icon", `side`
    // square) and a text not looked up in the room right of it less `right` (child "Text").
    static engine::Text& IconAndText(engine::Transform& parent, std::string_view icon, float left,
                                     float side, std::string text, int fontSize, float right);
    // A round button with a picture on it (child "Icon").
    static engine::Button& IconButton(engine::Transform& parent, std::string name,
                                      std::string_view icon, engine::Vector2 position, float size,
                                      engine::Vector2 anchor = kCentre);
    // A full-screen shade that holds a popup and catches every press around it.
    static engine::GameObject& Modal(engine::Transform& parent, std::string name);
    // The same shade, hidden until the screen it holds is shown.
    static engine::GameObject& Screen(engine::Transform& parent, std::string name);
    // A board with a title ribbon: the body of a dialog or end screen.
    static engine::Image& Board(engine::Transform& parent, std::string name, std::string titleKey,
                                engine::Vector2 position, engine::Vector2 size);
};

using MenuWidgets = ScreenWidgets<kMenuLook>;
using OverlayWidgets = ScreenWidgets<kOverlayLook>;
