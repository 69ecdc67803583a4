/*
 * Moves the height in world space through a coroutine that starts one tween per leg, while
 * LateUpdate holds the other two local axes. Both work from the positions stored in Start, so
 * moving the object's parent later does not shift the heights it bobs between.
 */
#include "menus/CoinCollectAnim.hpp"

#include "platform/engine/GameObject.hpp"

void CoinCollectAnim::Start() {
    startPos = transform().position();
    localPos = transform().localPosition();
    StartCoroutine(Loop());
}

void CoinCollectAnim::LateUpdate() {
    engine::Vector3 p = transform().localPosition();
    p.x = localPos.x;
    p.z = localPos.z;
    transform().SetLocalPosition(p);
}

engine::Routine CoinCollectAnim::Loop() {
    for (;;) {
        StartCoroutine(MoveToHeight(startPos.y - kDrop, kLegSeconds, engine::Ease::OutCubic));
        co_await engine::WaitForSeconds{kLegSeconds};
        StartCoroutine(MoveToHeight(startPos.y, kLegSeconds, engine::Ease::Linear));
        co_await engine::WaitForSeconds{kLegSeconds};
    }
}

engine::Routine CoinCollectAnim::MoveToHeight(float y, float seconds, engine::Ease curve) {
    // A leg begins at the height the coin has now, so it does not jump if the previous leg ended
    // slightly off its target.
    const float from = transform().position().y;
    std::function<void(float)> apply = [this, from, y](float k) {
        engine::Vector3 p = transform().position();
        p.y = from + (y - from) * k;
        transform().SetPosition(p);
    };
    co_await engine::Tween::Run(seconds, curve, std::move(apply));
}
