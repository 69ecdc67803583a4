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

// The pieces the menu screens are built from, in the menus' look. Positions and sizes are
// canvas units; each piece is pinned to `anchor` of its parent (the centre unless given).
class MenuWidgets {
  public:
    static constexpr engine::Color kInk{1.0f, 0.96f, 0.87f, 1.0f};
    static constexpr engine::Color kDarkInk{0.27f, 0.16f, 0.08f, 1.0f};
    static constexpr engine::Color kOutline{0.2f, 0.09f, 0.05f, 0.85f};
    static constexpr engine::Color kDim{0.03f, 0.04f, 0.08f, 0.72f};
    static constexpr engine::Vector2 kCentre{0.5f, 0.5f};

    // The camera, its backdrop and a canvas tagged "Canvas".
    static engine::GameObject& SceneBase(engine::Color sky);

    // A text in the current language (key), outlined for reading over pictures.
    static engine::Text& Label(engine::Transform& parent, std::string name, std::string key,
                               int fontSize, engine::Vector2 position, engine::Vector2 size,
                               engine::Vector2 anchor = kCentre);
    // A text that is not looked up (numbers).
    static engine::Text& Plain(engine::Transform& parent, std::string name, std::string text,
                               int fontSize, engine::Vector2 position, engine::Vector2 size,
                               engine::Vector2 anchor = kCentre);
    // A button of the sprite with a label in the current language as child "Text"; an icon
    // sprite, when given, sits at its left as child "Icon" and the label beside it.
    static engine::Button& Button(engine::Transform& parent, std::string name,
                                  std::string_view sprite, std::string labelKey, int fontSize,
                                  engine::Vector2 position, engine::Vector2 size,
                                  std::string_view icon = {}, engine::Vector2 anchor = kCentre);
    // A round button with a picture on it (child "Icon").
    static engine::Button& IconButton(engine::Transform& parent, std::string name,
                                      std::string_view icon, engine::Vector2 position, float size,
                                      engine::Vector2 anchor = kCentre);
    // A full-screen shade that holds a popup and catches every press around it.
    static engine::GameObject& Modal(engine::Transform& parent, std::string name);
};
