#pragma once

#include "platform/engine/GameObject.hpp"
#include "platform/sdk/GamesService.hpp"

namespace engine {

// The games service's screen over the game, on the interface layer: "GamesOverlay/Title",
// one "GamesOverlay/Line<i>" text per line and the "GamesOverlay/Close" button. Survives
// scene loads; the GamesService removes it when the overlay closes.
class GamesOverlayView {
  public:
    static GameObject& Create(const GamesService::Overlay& overlay);
};

} // namespace engine
