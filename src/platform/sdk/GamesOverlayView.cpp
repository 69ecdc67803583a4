/*
 * Builds the overlay's object tree in one go from the contents it is given, under a canvas that
 * outlives scene loads. Nothing here follows later changes to those contents, so showing others
 * takes a new view.
 */
#include "platform/sdk/GamesOverlayView.hpp"

#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace engine {
namespace {
constexpr int kOverlayOrder = 950; // over the game and the banner
constexpr float kLineHeight = 70.0f;
} // namespace

GameObject& GamesOverlayView::Create(const GamesService::Overlay& overlay) {
    GameObject& root = DefaultControls::CreateCanvas("GamesOverlay", kOverlayOrder);
    DontDestroyOnLoad(root);
    Transform& parent = root.transform();
    Image& panel = DefaultControls::CreateImage(parent, "Panel", DefaultControls::kPanel);
    panel.GetComponent<RectTransform>()->Stretch(160.0f, 90.0f, 160.0f, 90.0f);

    Text& title =
        DefaultControls::CreateText(parent, "Title", overlay.title, 64, DefaultControls::kAccent);
    title.GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {0.0f, -170.0f}, {1400.0f, 100.0f});
    for (std::size_t i = 0; i < overlay.lines.size(); ++i) {
        Text& line = DefaultControls::CreateText(parent, "Line" + std::to_string(i),
                                                 overlay.lines[i], 40, DefaultControls::kInk);
        line.alignment = TextAnchor::MiddleLeft;
        line.GetComponent<RectTransform>()->Place(
            {0.5f, 1.0f}, {0.0f, -290.0f - kLineHeight * static_cast<float>(i)},
            {1400.0f, kLineHeight});
    }
    Button& close = DefaultControls::CreateButton(parent, "Close", "Close");
    close.GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {0.0f, 170.0f}, {320.0f, 110.0f});
    // The click only clears the open flag. GamesService::BeginFrame destroys the view later, so
    // the button is not removed from within its own click handler.
    close.onClick.AddListener(root, [] { GamesService::Get().CloseOverlay(); });
    return root;
}

} // namespace engine
