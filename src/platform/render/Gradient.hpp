#pragma once

#include "platform/engine/Color.hpp"

#include <vector>

namespace engine {

// Colour and alpha along t in [0, 1], interpolated linearly between keys. Colour keys and
// alpha keys are separate, as the colour and the fade of an effect usually are. With no
// keys the gradient is opaque white.
class Gradient {
  public:
    struct ColorKey {
        Color color;
        float time = 0.0f;
    };
    struct AlphaKey {
        float alpha = 1.0f;
        float time = 0.0f;
    };

    Gradient() = default;
    // From one colour (alpha included) to another.
    Gradient(Color from, Color to);
    void SetKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
    const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
    const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

    // t is clamped to [0, 1].
    Color Evaluate(float t) const;

  private:
    std::vector<ColorKey> colorKeys_;
    std::vector<AlphaKey> alphaKeys_;
};

} // namespace engine
