/*
 * Runs the countdown as three one-second digit routines in a row and measures play time from
 * data_.playTimeStart. That start lies in the shared battle data, where BattleEnd reads and moves
 * it too.
 */
#include "battle/BattleClock.hpp"

#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "core/InventoryController.hpp"
#include "core/SoundController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Time.hpp"
#include "platform/ui/Text.hpp"

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

BattleClock::BattleClock(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

engine::Routine BattleClock::CountdownRoutine() {
    co_await CountdownDigitRoutine("3");
    co_await CountdownDigitRoutine("2");
    co_await CountdownDigitRoutine("1");
}

engine::Routine BattleClock::CountdownDigitRoutine(std::string digit) {
    engine::Text* text = data_.countDownText.get();
    if (!text) {
        // Without a text the digit still takes its second, because BattleEnd waits a fixed 3
        // seconds beside the countdown.
        co_await engine::WaitForSeconds{1.0f};
        co_return;
    }
    // The tweens run beside this routine, so they hold a reference and check in each step that the
    // text still exists.
    Ref<engine::Text> ref(text);
    text->gameObject().SetActive(true);
    text->SetText(std::move(digit));
    text->transform().SetLocalScale({0.3f, 0.3f, 1.0f});
    text->color.a = 0.0f;
    battle_.Host().StartCoroutine(engine::Tween::Run(0.1f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = k;
    }));
    battle_.Host().StartCoroutine(
        engine::Tween::Scale(text->gameObject(), {1.0f, 1.0f, 1.0f}, 0.7f, engine::Ease::OutQuart));
    // Together with the 0.3 s fade below, a digit takes 1 s in all.
    co_await engine::WaitForSeconds{0.7f};
    BattleContext::Play(&SoundController::PlayCountDownSound);
    battle_.Host().StartCoroutine(engine::Tween::Run(0.3f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = 1.0f - k;
    }));
    co_await engine::WaitForSeconds{0.3f};
}

void BattleClock::Restart() {
    data_.playTimeStart = engine::Time::time();
}

// Books whole seconds, so 59.9 counts as 59. The start stays where it is: a second call without a
// Restart between them would book the same time again.
void BattleClock::BookTimePlayed() {
    if (InventoryController* inv = InventoryController::instance())
        inv->Add2HoursPlayed(static_cast<int>(engine::Time::time() - data_.playTimeStart));
}
