#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"

namespace engine {

// The banner strip at the bottom (or top) centre of the screen, on the interface layer:
// "AdBanner/Strip" with its "AdBanner/Strip/Label". Survives scene loads; the AdNetwork shows
// it while its banner is loaded and visible.
class AdBannerView {
  public:
    static GameObject& Create(bool top, Color background);
};

} // namespace engine
