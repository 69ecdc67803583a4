/*
 * Turns hits into lost health, heals it back and shows it on the bar. Body, leg, flame and bat
 * hits take health, note the struck part and end in AfterDamage, which starts either the game over
 * or the regeneration; a headshot decides its own ending. Damage, regeneration and potion all work
 * on the same playerHealth in BattleData, and the healing coroutines change it over many frames
 * while hits may still land.
 */
#include "battle/player/PlayerVitals.hpp"

#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/player/Equipment.hpp"
#include "core/SoundController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"

#include <algorithm>

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

PlayerVitals::PlayerVitals(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

int PlayerVitals::MaxHealth() const {
    return Equipment::Character() == CharacterType::Bogatyr ? 200 : 100;
}

void PlayerVitals::HeadShotPlayer(engine::Rigidbody2D* rb) {
    const bool skull = Equipment::Has(ItemType::Yorick_Skull);
    TakeHealth(skull ? 50 : 100, DamageCause::ArcherArrows);
    BattleContext::Play(&SoundController::PlayHitHeadSound);
    data_.lastShotPlayerPart = rb;
    // Without the skull a headshot costs 100, the whole health of anyone but the Bogatyr, so the
    // battle ends without looking at what is left. A Bogatyr at 200 survives the first one with
    // 100.
    if (Equipment::Character() != CharacterType::Bogatyr && !skull) {
        battle_.Host().StartCoroutine(battle_.GameOverRoutine());
        return;
    }
    if (data_.playerHealth <= 0) {
        battle_.Host().StartCoroutine(battle_.GameOverRoutine());
        return;
    }
    if (GameObject* p = data_.player.get())
        battle_.Host().StartCoroutine(HeadShotTextAnimRoutine(*p));
    StartRegenerationIfDue();
}

void PlayerVitals::BodyShotPlayer(engine::Rigidbody2D* rb, DamageCause cause) {
    // Asked first, so a hit that does not count costs no health and makes no sound.
    if (!CountsBodyOrLegHit()) return;
    TakeHealth(Equipment::Has(ItemType::Mithril) ? 25 : 50, cause);
    BattleContext::Play(&SoundController::PlayHitBodySound);
    data_.lastShotPlayerPart = rb;
    AfterDamage();
}

void PlayerVitals::LegShotPlayer(engine::Rigidbody2D* rb) {
    if (!CountsBodyOrLegHit()) return;
    // Three leg hits bring down a full 100: 66, 32, then -2.
    TakeHealth(34, DamageCause::ArcherArrows);
    BattleContext::Play(&SoundController::PlayHitLegSound);
    data_.lastShotPlayerPart = rb;
    AfterDamage();
}

void PlayerVitals::DragonFlameCollide() {
    if (BattleContext::Shown(data_.shield)) return;
    TakeHealth(Equipment::Has(ItemType::TanningOil) ? 1 : 2, DamageCause::DragonFire);
    // A flame strikes no particular part, so the body stands in as the last one hit.
    if (GameObject* body = BattleContext::Child(data_.player.get(), "body1"))
        data_.lastShotPlayerPart = body->GetComponent<engine::Rigidbody2D>();
    AfterDamage();
}

void PlayerVitals::BatCollide() {
    if (BattleContext::Shown(data_.shield)) return;
    TakeHealth(50, DamageCause::CreatureBites);
    BattleContext::Play(&SoundController::PlayBatBiteSound);
    if (GameObject* head = data_.playerHead.get())
        data_.lastShotPlayerPart = head->GetComponent<engine::Rigidbody2D>();
    AfterDamage();
}

// Health may fall below zero, and the tally takes the full amount: a hit of 50 at 10 health leaves
// -40 and adds 50 to its cause.
void PlayerVitals::TakeHealth(int amount, DamageCause cause) {
    data_.playerHealth -= amount;
    data_.damageTaken[static_cast<size_t>(cause)] += amount;
}

void PlayerVitals::AfterDamage() {
    if (data_.playerHealth <= 0)
        battle_.Host().StartCoroutine(battle_.GameOverRoutine());
    else
        StartRegenerationIfDue();
}

// Body and leg hits share one window of a second, so an arrow crossing both zones counts once.
// After a hit at 10.0 s one at 10.6 s is ignored and one at 11.0 s counts; an ignored hit does not
// extend the window. Headshots, flames and bats do not pass through here.
bool PlayerVitals::CountsBodyOrLegHit() {
    const float now = engine::Time::time();
    if (now - data_.lastShotTime < 1.0f) return false;
    data_.lastShotTime = now;
    return true;
}

void PlayerVitals::StartRegenerationIfDue() {
    // The flag keeps a second hit from starting another loop that would double the healing speed.
    if (Equipment::Regenerates() && !data_.janissaryHealthRegenerating)
        battle_.Host().StartCoroutine(JanissaryHealthRegenerateRoutine());
}

engine::Routine PlayerVitals::JanissaryHealthRegenerateRoutine() {
    data_.janissaryHealthRegenerating = true;
    // The inner loop fixes its number of steps when it starts, so damage taken during it leaves
    // the health short; this loop then starts another pass. From 60 to 100 takes 41 steps of 0.09
    // s, about 3.7 s.
    while (data_.playerHealth < 100 ||
           (Equipment::Character() == CharacterType::Bogatyr && data_.playerHealth < 200)) {
        const int last = MaxHealth();
        for (int i = data_.playerHealth; i <= last; ++i) {
            data_.playerHealth = std::min(data_.playerHealth + 1, MaxHealth());
            co_await engine::WaitForSeconds{0.09f};
            if (data_.isGameOver) {
                // Cleared on this way out as well, or regeneration could not start again.
                data_.janissaryHealthRegenerating = false;
                co_return;
            }
        }
    }
    data_.janissaryHealthRegenerating = false;
}

void PlayerVitals::PlayerHealthPotion() {
    battle_.Host().StartCoroutine(PlayerHealthPotionRoutine());
}

// One pass only: from 34 to 100 it runs 67 steps of 0.02 s, about 1.3 s, and damage taken
// meanwhile is not made up. It can run beside the regeneration, as both stop at MaxHealth.
engine::Routine PlayerVitals::PlayerHealthPotionRoutine() {
    const int last = MaxHealth();
    for (int i = data_.playerHealth; i <= last; ++i) {
        data_.playerHealth = std::min(data_.playerHealth + 1, MaxHealth());
        co_await engine::WaitForSeconds{0.02f};
    }
}

engine::Routine PlayerVitals::HeadShotTextAnimRoutine(GameObject& go) {
    GameObject* text = BattleContext::Child(&go, "headshotText");
    if (!text) co_return;
    Ref<GameObject> ref(text);
    text->SetActive(true);
    // Starts from nothing each time, since the last showing left the text at full size.
    text->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    battle_.Host().StartCoroutine(
        engine::Tween::Scale(*text, {1.0f, 1.0f, 1.0f}, 0.5f, engine::Ease::OutBack));
    co_await engine::WaitForSeconds{0.5f};
    if (GameObject* t = ref.get()) t->SetActive(false);
}

void PlayerVitals::ShowHealth() {
    engine::Slider* bar = data_.playerHealthSlider.get();
    if (!bar) return;
    // Sets the bar without raising its change event.
    bar->SetValueWithoutNotify(static_cast<float>(data_.playerHealth));
    if (auto* fill = data_.playerHealthSliderFill.get()) {
        // The gradient is read by the share of health lost: 150 on a bar of 200 reads it at 0.25.
        engine::Color c = data_.playerHealthSliderFillColor.Evaluate(
            1.0f - static_cast<float>(data_.playerHealth) / bar->maxValue);
        c.a = 1.0f;
        fill->color = c;
    }
}
