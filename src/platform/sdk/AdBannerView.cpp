/*
 * Builds the banner strip and keeps its label's words and font in static state. Create and
 * SetLabel both write the label through Apply, so they may be called in either order: words set
 * early wait for the next strip, and later ones change the strip last created.
 */
#include "platform/sdk/AdBannerView.hpp"

#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace engine {
namespace {
constexpr int kBannerOrder = 900; // above the game, below a full-screen card
constexpr float kHeight = 120.0f;
constexpr Color kStripColor{0.97f, 0.97f, 0.94f, 1.0f};
constexpr Color kLabelColor{0.15f, 0.16f, 0.22f, 1.0f};
} // namespace

GameObject& AdBannerView::Create(bool top, Color background) {
    GameObject& root = DefaultControls::CreateCanvas("AdBanner", kBannerOrder);
    DontDestroyOnLoad(root);
    Image& frame = DefaultControls::CreateImage(root.transform(), "Background", background);
    // The backing is twice the strip's width; it takes no raycasts, so taps beside the strip are
    // not caught by it.
    frame.raycastTarget = false;
    frame.GetComponent<RectTransform>()->Place({0.5f, top ? 1.0f : 0.0f}, {0.0f, 0.0f},
                                               {1920.0f, kHeight});
    Image& strip = DefaultControls::CreateImage(root.transform(), "Strip", kStripColor);
    strip.GetComponent<RectTransform>()->Place({0.5f, top ? 1.0f : 0.0f}, {0.0f, 0.0f},
                                               {960.0f, kHeight});
    Text& label = DefaultControls::CreateText(strip.transform(), "Label", "", 40, kLabelColor);
    label.GetComponent<RectTransform>()->Stretch();
    // Long labels shrink from 40 towards 16 to fit the strip.
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 16;
    label.resizeTextMaxSize = 40;
    Apply(label);
    shown_ = Ref<Text>(label);
    return root;
}

void AdBannerView::SetLabel(std::string text, std::shared_ptr<const Font> font) {
    labelText_ = std::move(text);
    labelFont_ = std::move(font);
    // No strip to update: the stored words wait for Create.
    if (Text* label = shown_.get()) Apply(*label);
}

void AdBannerView::Apply(Text& label) {
    label.text = labelText_;
    label.font = labelFont_;
}

} // namespace engine
