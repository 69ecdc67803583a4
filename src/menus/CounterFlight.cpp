#include "menus/CounterFlight.hpp"

#include "core/SoundController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

engine::Routine CounterFlight::Fly(const engine::Template* icon, engine::Vector2 fromScreen,
                                   engine::Ref<engine::RectTransform> target) {
    if (SoundController* sound = SoundController::instance()) sound->PlayMapCollectCoin(0.0f);
    engine::GameObject* canvas = engine::GameObject::FindWithTag("Canvas");
    const auto* canvasRect = canvas ? canvas->GetComponent<engine::RectTransform>() : nullptr;
    if (!icon || !canvasRect || !target) co_return;
    engine::GameObject& copy = engine::Instantiate(*icon, &canvas->transform());
    engine::Destroy(copy, kSeconds);
    auto* rect = copy.GetComponent<engine::RectTransform>();
    if (!rect) co_return;
    const engine::Vector2 from = canvasRect->ScreenToLocal(fromScreen);
    const engine::Vector2 to = canvasRect->ScreenToLocal(target->screenCenter());
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->anchoredPosition = from;
    engine::Ref<engine::RectTransform> moving(rect);
    engine::Ref<engine::Image> picture(copy.GetComponent<engine::Image>());
    co_await engine::Tween::Run(kSeconds, engine::Ease::InBack,
                                [moving, picture, from, to](float k) {
                                    if (engine::RectTransform* r = moving.get())
                                        r->anchoredPosition = from + (to - from) * k;
                                    if (engine::Image* image = picture.get())
                                        image->color.a = 1.0f + (kEndAlpha - 1.0f) * k;
                                });
}
