/*
 * Moves a marker down and up without end. Start stores the resting place before it starts Bounce,
 * which takes its upper height from there; each move is a tween that Bounce starts and then waits
 * out by time.
 */
#include "menus/campaign/NextTownImageAnim.hpp"

#include "platform/anim/Tween.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {

constexpr float kDrop = 60.0f; // canvas units
constexpr float kDownSeconds = 0.8f;
// Longer than the 0.8 s fall, so the marker rests at the bottom for about 0.1 s.
constexpr float kBottomWait = 0.9f;
constexpr float kUpSeconds = 0.6f;

} // namespace

void NextTownImageAnim::Start() {
    if (auto* rect = GetComponent<engine::RectTransform>())
        startPos = engine::Vector3{rect->anchoredPosition};
    StartCoroutine(Bounce());
}

engine::Routine NextTownImageAnim::Bounce() {
    engine::Ref<engine::RectTransform> rect(GetComponent<engine::RectTransform>());
    const float top = startPos.y;
    // The step looks the rect up through its Ref each time and does nothing once it is gone.
    auto heightTo = [rect](float from, float to) {
        return [rect, from, to](float k) {
            if (engine::RectTransform* r = rect.get())
                r->anchoredPosition.y = from + (to - from) * k;
        };
    };
    for (;;) {
        StartCoroutine(
            engine::Tween::Run(kDownSeconds, engine::Ease::OutCubic, heightTo(top, top - kDrop)));
        co_await engine::WaitForSeconds{kBottomWait};
        StartCoroutine(
            engine::Tween::Run(kUpSeconds, engine::Ease::Linear, heightTo(top - kDrop, top)));
        co_await engine::WaitForSeconds{kUpSeconds};
    }
}
