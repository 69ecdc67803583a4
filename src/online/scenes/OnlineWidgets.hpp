#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Vector2.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <string_view>

// Pieces of the online screens: the camera and canvas, outlined texts in the current
// language and labelled buttons. Positions and sizes are canvas units from the centre.
class OnlineWidgets {
  public:
    static engine::GameObject& SceneBase(std::string_view backdrop);
    // A text; with a key it shows the key's text in the current language.
    static engine::Text& Label(engine::Transform& parent, std::string name, std::string key,
                               int fontSize, engine::Vector2 position, engine::Vector2 size);
    static engine::Button& Button(engine::Transform& parent, std::string name,
                                  std::string_view sprite, std::string labelKey,
                                  engine::Vector2 position, engine::Vector2 size);
};
