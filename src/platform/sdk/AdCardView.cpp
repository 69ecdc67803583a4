/*
 * Builds the full-screen ad card and keeps its countdown and close button in step with the
 * network. Open creates the objects and attaches the view, and Update then refreshes it. The view
 * holds no timing of its own: Refresh reads AdNetwork's current card each time. The buttons only
 * call back into AdNetwork, which later removes the view.
 */
#include "platform/sdk/AdCardView.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/ui/DefaultControls.hpp"
#include "platform/ui/RectTransform.hpp"

#include <cmath>

namespace engine {
namespace {

constexpr int kCardOrder = 1000; // above every canvas of the game
constexpr Color kBackdrop{0.04f, 0.05f, 0.08f, 0.97f};

// Rounds up, so 4.2 reads "5 s" and the text does not reach zero while time remains.
std::string Seconds(double seconds) {
    return std::to_string(static_cast<int>(std::ceil(seconds))) + " s";
}

} // namespace

GameObject& AdCardView::Open(const AdCard& card, bool personalised) {
    const bool rewarded = card.format() == AdCard::Format::Rewarded;
    GameObject& root = DefaultControls::CreateCanvas("AdCard", kCardOrder);
    DontDestroyOnLoad(root);
    Transform& parent = root.transform();

    // Catches every press, so nothing under the card reacts.
    Image& backdrop = DefaultControls::CreateImage(parent, "Backdrop", kBackdrop);
    backdrop.GetComponent<RectTransform>()->Stretch();

    Text& title =
        DefaultControls::CreateText(parent, "Title", rewarded ? "Rewarded video" : "Advertisement",
                                    72, DefaultControls::kAccent);
    title.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 260.0f}, {1400.0f, 120.0f});

    Text& body =
        DefaultControls::CreateText(parent, "Body",
                                    std::string("A message from the local ad network.\n") +
                                        (personalised ? "Personalised ad" : "Non-personalised ad"),
                                    44, DefaultControls::kInk);
    body.wrap = true;
    body.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 40.0f}, {1400.0f, 260.0f});

    Text& countdown =
        DefaultControls::CreateText(parent, "Countdown", "", 40, DefaultControls::kInk);
    countdown.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -160.0f}, {1000.0f, 80.0f});

    Button& visit = DefaultControls::CreateButton(parent, "Visit", "Learn more");
    visit.GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0.0f, -300.0f}, {420.0f, 110.0f});
    // The listener is tied to root, so it goes when the card's objects do.
    visit.onClick.AddListener(root, [] { AdNetwork::Get().ClickCard(); });

    Button& close = DefaultControls::CreateButton(parent, "Close", "Close");
    close.GetComponent<RectTransform>()->Place({1.0f, 1.0f}, {-150.0f, -90.0f}, {240.0f, 110.0f});
    close.onClick.AddListener(root, [] { AdNetwork::Get().CloseCard(); });

    auto& view = root.AddComponent<AdCardView>();
    view.countdown_ = Ref<Text>(countdown);
    view.close_ = Ref<GameObject>(close.gameObject());
    // Refreshing at once hides a close button that is not yet due, without waiting for the first
    // Update. It reads the network's card rather than the parameter, so that card must be set
    // before Open is called.
    view.Refresh();
    return root;
}

void AdCardView::Update() {
    Refresh();
}

void AdCardView::Refresh() {
    const AdCard* card = AdNetwork::Get().card();
    // The network can drop its card before it destroys this view; nothing is left to show then.
    if (!card) return;
    if (Text* text = countdown_.get()) {
        // The reward countdown comes before the close countdown. With a reward after 5 seconds and
        // closing after 8, at 2.5 seconds it reads "Reward in 3 s", at 6 "Close in 2 s", and from
        // 8 on "Reward granted".
        if (card->rewardIn() > 0.0)
            text->SetText("Reward in " + Seconds(card->rewardIn()));
        else if (card->closeIn() > 0.0)
            text->SetText("Close in " + Seconds(card->closeIn()));
        else
            text->SetText(card->rewardGranted() ? "Reward granted" : "");
    }
    // Touches the button only when its state differs, not on every frame.
    if (GameObject* close = close_.get(); close && close->activeSelf() != card->closeAvailable())
        close->SetActive(card->closeAvailable());
}

} // namespace engine
