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

// The pieces of the battle's screens and dialogs, in the overlay's look (sprites under
// "overlay/"). Positions and sizes are canvas units; each piece is pinned to the centre of
// its parent unless an anchor is given.
class OverlayWidgets {
  public:
    static constexpr engine::Color kInk{1.0f, 0.96f, 0.87f, 1.0f};
    static constexpr engine::Color kDarkInk{0.3f, 0.18f, 0.09f, 1.0f};
    static constexpr engine::Color kOutline{0.17f, 0.1f, 0.06f, 0.9f};
    static constexpr engine::Color kShade{0.03f, 0.04f, 0.08f, 0.7f};
    static constexpr engine::Vector2 kCentre{0.5f, 0.5f};

    // A full-screen shade that catches every press around what it holds; hidden.
    static engine::GameObject& Screen(engine::Transform& parent, std::string name);
    // A board with a title ribbon: the body of a dialog or end screen.
    static engine::Image& Board(engine::Transform& parent, std::string name, std::string titleKey,
                                engine::Vector2 position, engine::Vector2 size);
    // A text in the current language (key); dark ink for boards, light outlined ink else.
    static engine::Text& Label(engine::Transform& parent, std::string name, std::string key,
                               int fontSize, engine::Vector2 position, engine::Vector2 size,
                               bool onBoard = true, engine::Vector2 anchor = kCentre);
    // A text set by code (numbers, lines built from several texts).
    static engine::Text& Plain(engine::Transform& parent, std::string name, int fontSize,
                               engine::Vector2 position, engine::Vector2 size, bool onBoard = true,
                               engine::Vector2 anchor = kCentre);
    // A button of a colour sprite ("overlay/button_<colour>") with a label (child "Text"; set
    // by code when labelKey is empty) and, when given, an icon at its left (child "Icon").
    static engine::Button& Button(engine::Transform& parent, std::string name,
                                  std::string_view colour, std::string labelKey,
                                  engine::Vector2 position, engine::Vector2 size,
                                  std::string_view icon = {}, engine::Vector2 anchor = kCentre);
    // A round button with an icon on it (child "Icon").
    static engine::Button& IconButton(engine::Transform& parent, std::string name,
                                      std::string_view icon, engine::Vector2 position, float size,
                                      engine::Vector2 anchor = kCentre);
};
