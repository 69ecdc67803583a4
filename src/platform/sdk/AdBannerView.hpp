#pragma once

#include "platform/engine/Color.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Font.hpp"

#include <memory>
#include <string>

namespace engine {

class Text;

// The banner strip at the bottom (or top) centre of the screen, on the interface layer:
// "AdBanner/Strip" with its "AdBanner/Strip/Label". Survives scene loads; the AdNetwork shows
// it while its banner is loaded and visible.
class AdBannerView {
  public:
    static GameObject& Create(bool top, Color background);
    // The label's words and font (the game's current language) for the strip shown now and
    // those made later; English words in the default font until set.
    static void SetLabel(std::string text, std::shared_ptr<const Font> font);

  private:
    static void Apply(Text& label);

    static inline std::string labelText_ = "Ad | the local ad network";
    static inline std::shared_ptr<const Font> labelFont_;
    static inline Ref<Text> shown_;
};

} // namespace engine
