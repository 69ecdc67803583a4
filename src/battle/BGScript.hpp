#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Sprite.hpp"

#include <memory>

namespace engine {
class SpriteRenderer;
}

// The battle background: the campaign island's picture, or the third one in the endless
// battle.
class BGScript : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> sr;
    // Islands 0, 1 and 2 (the third also serves the endless battle).
    std::shared_ptr<const engine::Sprite> bg1, bg2, bg3;

  protected:
    void Start() override;
};
