#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/ui/Text.hpp"

#include <string>
#include <string_view>

namespace engine {
class SpriteRenderer;
class Transform;
} // namespace engine

class SoundController;

// What the battle's controllers read and set around them: the inventory's campaign state and
// the objects and lines of their screens.
class BattleContext {
  public:
    // The inventory's campaign state; off and 0 without an inventory.
    static bool CampaignMode();
    static int IslandNo();
    static int CampaignLevel();

    // A gone object stays as it is and is not shown.
    static void SetShown(const engine::Ref<engine::GameObject>& go, bool shown);
    static bool Shown(const engine::Ref<engine::GameObject>& go);

    // The key's text in the current language; the key itself without a localization manager.
    static std::string LocalText(std::string_view key);
    // Sets a line of a screen, in the language's font.
    static void SetLine(const engine::Ref<engine::Text>& line, std::string text);

    // The object at a path below parent; nullptr without parent or object.
    static engine::GameObject* Child(engine::GameObject* parent, std::string_view path);
    // The object's sprite renderer, or the first one below it.
    static engine::SpriteRenderer* RendererOf(engine::GameObject& go);
    static int LiveChildCount(const engine::Transform& t);
    // Mutes every sound source of the object and below.
    static void Silence(engine::GameObject& go);
    // Plays one of the sound controller's effects at once, when there is a sound controller.
    static void Play(void (SoundController::*effect)(float));
};
