/*
 * Puts a short message over the first scene that follows the start-up scene and removes it again.
 * AddIfNeeded creates an object that survives scene loads; its Update waits for the scene change,
 * calls Show once, then destroys the object when the time is up.
 */
#include "app/StoreNotice.hpp"

#include "core/LocalizationUIText.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/DefaultControls.hpp"

#include <string>

namespace {
constexpr std::string_view kStartUpScene = "SplashScreen";
constexpr int kSortingOrder = 900;
} // namespace

void StoreNotice::AddIfNeeded() {
    using State = engine::PlayerPrefs::OpenState;
    const State state = engine::PlayerPrefs::openState();
    // In other states no object is created, so an ordinary run carries no waiting Update.
    if (state != State::Recovered && state != State::InMemory) return;
    engine::GameObject& go = engine::GameObject::Create("StoreNotice");
    engine::DontDestroyOnLoad(go);
    go.AddComponent<StoreNotice>();
}

void StoreNotice::Update() {
    if (!shown_) {
        if (engine::SceneManager::GetActiveScene().name == kStartUpScene) return;
        Show();
        return;
    }
    // Unscaled time keeps the notice from staying longer when game time is slowed or paused.
    if (engine::Time::unscaledTimeAsDouble() - shownAt_ >= kSeconds) engine::Destroy(gameObject());
}

void StoreNotice::Show() {
    using engine::DefaultControls;
    shown_ = true;
    shownAt_ = engine::Time::unscaledTimeAsDouble();
    engine::GameObject& canvas = DefaultControls::CreateCanvas("Canvas", kSortingOrder);
    // As a child of the notice object, the canvas survives scene loads and is destroyed with it.
    canvas.transform().SetParent(&transform(), false);
    engine::Image& panel =
        DefaultControls::CreateImage(canvas.transform(), "Panel", DefaultControls::kPanel);
    DefaultControls::Rect(panel.gameObject())
        .Place({0.5f, 1.0f}, {0.0f, -262.0f}, {1100.0f, 104.0f});
    // Lets clicks on the panel reach the controls beneath it.
    panel.raycastTarget = false;
    engine::Text& text = DefaultControls::CreateText(panel.transform(), "Text", std::string(kText),
                                                     40, DefaultControls::kInk);
    auto& localized = text.gameObject().AddComponent<LocalizationUIText>();
    localized.key = kTextKey;
    localized.ResetLanguage();
    DefaultControls::Rect(text.gameObject()).Stretch(24.0f, 10.0f, 24.0f, 10.0f);
    // A longer translation shrinks from size 40 down to 20 to fit the panel.
    text.resizeTextForBestFit = true;
    text.resizeTextMinSize = 20;
    text.resizeTextMaxSize = 40;
}
