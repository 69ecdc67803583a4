/*
 * Launch copies the icon under the canvas, converts both ends of the path to canvas coordinates
 * and gives the copy this component. From then on Update moves and fades the copy by elapsed time
 * and destroys it at the end.
 */
#include "menus/CounterFlight.hpp"

#include "core/SoundController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

void CounterFlight::Launch(const engine::Template* icon, engine::Vector2 fromScreen,
                           const engine::RectTransform* target) {
    // Played before the checks, so the sound is heard even when no icon can fly.
    if (SoundController* sound = SoundController::instance()) sound->PlayMapCollectCoin(0.0f);
    engine::GameObject* canvas = engine::GameObject::FindWithTag("Canvas");
    const auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!icon || !canvasRect || !target) return;
    engine::GameObject& copy = engine::Instantiate(*icon, &canvas->transform());
    auto* rect = copy.GetComponent<engine::RectTransform>();
    if (!rect) {
        engine::Destroy(copy);
        return;
    }
    auto& flight = copy.AddComponent<CounterFlight>();
    // Both ends are fixed at launch; a counter that moves afterwards is not followed.
    flight.from_ = canvasRect->ScreenToLocal(fromScreen);
    flight.to_ = canvasRect->ScreenToLocal(target->screenCenter());
    // Joining both anchors at the centre makes anchoredPosition count from there, whatever anchors
    // the icon had.
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = flight.from_;
}

void CounterFlight::Update() {
    elapsed_ += engine::Time::deltaTime();
    // InBack first dips below 0, so the icon backs away before it sets off; at k = -0.1 the alpha
    // is 1.08. Capping the time at 1 makes the last frame land exactly on the target.
    const float k =
        engine::Tween::Evaluate(engine::Ease::InBack, std::min(1.0f, elapsed_ / kSeconds));
    if (auto* rect = GetComponent<engine::RectTransform>())
        rect->anchoredPosition = from_ + (to_ - from_) * k;
    if (auto* image = GetComponent<engine::Image>()) image->color.a = 1.0f + (kEndAlpha - 1.0f) * k;
    if (elapsed_ >= kSeconds) engine::Destroy(gameObject());
}
