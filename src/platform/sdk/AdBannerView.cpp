/*
 * Builds the banner's objects once and returns their root; it keeps no state, so AdNetwork holds
 * the root and destroys it when no banner is to be shown.
 */
#include "platform/sdk/AdBannerView.hpp"

#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace engine {
namespace {
// The card's canvas uses 1000, so 900 leaves it on top.
constexpr int kBannerOrder = 900; // above the game, below a full-screen card
constexpr float kHeight = 120.0f;
constexpr Color kStripColor{0.97f, 0.97f, 0.94f, 1.0f};
constexpr Color kLabelColor{0.15f, 0.16f, 0.22f, 1.0f};
} // namespace

GameObject& AdBannerView::Create(bool top, Color background) {
    GameObject& root = DefaultControls::CreateCanvas("AdBanner", kBannerOrder);
    DontDestroyOnLoad(root);
    Image& frame = DefaultControls::CreateImage(root.transform(), "Background", background);
    // The background is wider than the strip (1920 against 960), so it is kept from catching
    // presses meant for the game beside the ad.
    frame.raycastTarget = false;
    frame.GetComponent<RectTransform>()->Place({0.5f, top ? 1.0f : 0.0f}, {0.0f, 0.0f},
                                               {1920.0f, kHeight});
    Image& strip = DefaultControls::CreateImage(root.transform(), "Strip", kStripColor);
    strip.GetComponent<RectTransform>()->Place({0.5f, top ? 1.0f : 0.0f}, {0.0f, 0.0f},
                                               {960.0f, kHeight});
    Text& label = DefaultControls::CreateText(strip.transform(), "Label",
                                              "Ad | the local ad network", 40, kLabelColor);
    label.GetComponent<RectTransform>()->Stretch();
    return root;
}

} // namespace engine
