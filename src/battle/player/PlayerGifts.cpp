/*
 * Chooses, places and pays out the gifts of the battle. InstantiateGift draws one index into
 * giftPrefabs from the score, the player's health, the inventory and the bare head, then puts that
 * template above the enemies. A claimed coin case starts two coroutines on the battle's host: one
 * pops the amount as text, the other flies the case to the counter and pays at the end. Shot and
 * newly made helmets both end in PlayerShotHelmet, which puts them on the head. Objects used after
 * a wait are held by Ref, since they may be destroyed in between.
 */
#include "battle/player/PlayerGifts.hpp"

#include "archery/FigureBuilder.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/player/Equipment.hpp"
#include "battle/player/PotionTimer.hpp"
#include "battle/templates/BattleLayout.hpp"
#include "core/SoundController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/FirebaseController.hpp"

#include <algorithm>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

PlayerGifts::PlayerGifts(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

void PlayerGifts::InstantiateGift() {
    // A score up to 25 gives case 1, 26 to 100 gives case 2, and 101 or more gives case 3.
    const int caseIndex = data_.score > 100 ? 3 : data_.score < 26 ? 1 : 2;
    const bool hurt = data_.playerHealth < battle_.MaxHealth();
    const GameObject* head = data_.playerHead.get();
    // A missing head does not count as bare, so no helmet is offered that could not be put on.
    const bool bareHead = head && BattleContext::LiveChildCount(head->transform()) == 0;

    // The list is never empty, whichever branch fills it, so the draw below has something to pick.
    // Without the herbs a hurt player gets the potion into the list on a roll below 0.11, and it
    // must then still win the draw: with a helmet on, that is 0.11 x 1/2, about 5.5 percent. With
    // the herbs a hurt player gets the potion for certain.
    std::vector<int> candidates;
    if (!Equipment::Has(ItemType::MedicinalHerbs)) {
        candidates.push_back(caseIndex);
        if (bareHead) candidates.push_back(4);
        if (hurt && engine::Random::value() < 0.11f) candidates.push_back(0);
    } else if (hurt) {
        candidates.push_back(0);
    } else {
        candidates.push_back(caseIndex);
        if (bareHead) candidates.push_back(4);
    }
    const int pick = candidates[static_cast<size_t>(
        engine::Random::Range(0, static_cast<int>(candidates.size())))];

    // These are also the fallback: enemies at x 2 or less do not move the gift, and with none
    // farther right it rises from (2, 0).
    float x = 2.0f;
    float y = 0.0f;
    for (const Ref<GameObject>& enemy : data_.activeEnemies)
        if (const GameObject* e = enemy.get()) {
            const Vector3 p = e->transform().position();
            if (p.x > x) {
                x = p.x;
                y = p.y;
            }
        }
    // Only x is replaced here; the height still follows the enemy found above.
    if (battle_.OnDragonLevel()) x = -4.0f;

    const engine::Template* gift = data_.giftPrefabs[static_cast<size_t>(pick)];
    if (!gift) return;
    GameObject& made = engine::Instantiate(
        *gift, {x, std::min(y + BattleLayout::kGiftRise, BattleLayout::kGiftHighestY), 0.0f},
        engine::Quaternion::identity());
    // The helmet gift shows the kind the player has equipped, so what floats is what will be worn.
    if (made.CompareTag("HelmetPrefab"))
        if (auto* sr = BattleContext::RendererOf(made))
            sr->sprite = Equipment::Look(data_.helmetSprites, Equipment::Helmet());
}

void PlayerGifts::RemoveUnclaimed() {
    // A floating gift stands at the scene's root; a worn helmet is the head's.
    for (PotionTimer* timer : engine::FindObjectsOfType<PotionTimer>())
        if (engine::Transform* gift = timer->transform().parent(); gift && !gift->parent())
            engine::Destroy(gift->gameObject());
}

void PlayerGifts::PlayerCoinCase(GameObject& coin) {
    // A case with neither tag pays 25. The magnet doubles the amount before both coroutines get
    // it, so the text and the payment agree: a red case shows and pays 300.
    int amount = coin.CompareTag("CoinCaseBlue") ? 50 : coin.CompareTag("CoinCaseRed") ? 150 : 25;
    if (Equipment::Has(ItemType::Coin_Magnet)) amount *= 2;
    battle_.Host().StartCoroutine(CoinGainAnimRoutine(coin.transform().position(), amount));
    battle_.Host().StartCoroutine(CoinCaseAnimRoutine(Ref<GameObject>(coin), amount));
}

// Takes the position by value, so the text stays where the case was hit while the case itself
// flies off.
engine::Routine PlayerGifts::CoinGainAnimRoutine(Vector3 position, int amount) {
    if (!data_.coinGainTextPrefab) co_return;
    GameObject& pop =
        engine::Instantiate(*data_.coinGainTextPrefab, position, engine::Quaternion::identity());
    Ref<GameObject> ref(pop);
    if (auto* mesh = pop.GetComponent<engine::TextMesh>()) mesh->SetText(std::to_string(amount));
    pop.transform().SetLocalScale({0.1f, 0.1f, -6.0f});
    battle_.Host().StartCoroutine(
        engine::Tween::Scale(pop, {1.5f, 1.5f, -6.0f}, 0.5f, engine::Ease::OutBack));
    // As long as the scale tween, so the text goes once it has reached full size.
    co_await engine::WaitForSeconds{0.5f};
    if (GameObject* p = ref.get()) engine::Destroy(*p);
}

engine::Routine PlayerGifts::CoinCaseAnimRoutine(Ref<GameObject> coin, int amount) {
    BattleContext::Play(&SoundController::PlayCoinCaseHitSound);
    GameObject* c = coin.get();
    if (!c) co_return;
    // With its colliders off, the case cannot be hit again during the flight and pay twice.
    for (auto* collider : c->GetComponents<engine::Collider2D>())
        collider->SetEnabled(false);
    if (GameObject* timer = BattleContext::Child(c, "timer")) timer->SetActive(false);
    Vector3 target;
    const engine::Camera* cam = engine::Camera::main();
    // The counter is placed in screen coordinates, so its centre is turned into a world point; z
    // is then set to 0 to keep the case in the plane of the battle. Without a counter or camera
    // the target keeps its default value.
    if (auto* place = data_.coinPlace.get(); place && cam) {
        const engine::Vector2 s = place->screenCenter();
        target = cam->ScreenToWorldPoint({s.x, s.y, 0.0f});
        target.z = 0.0f;
    }
    battle_.Host().StartCoroutine(engine::Tween::Move(*c, target, 0.7f, engine::Ease::InBack));
    Ref<engine::SpriteRenderer> sr(BattleContext::RendererOf(*c));
    // Fades the case from opaque to an alpha of 0.2 along with the flight; at k = 0.5 the alpha is
    // 0.6.
    battle_.Host().StartCoroutine(engine::Tween::Run(0.7f, engine::Ease::InBack, [sr](float k) {
        if (auto* r = sr.get()) r->color.a = 1.0f + (0.2f - 1.0f) * k;
    }));
    co_await engine::WaitForSeconds{0.7f};
    // Paid after the 0.7 s flight, and even if the case has been destroyed meanwhile, because the
    // amount does not depend on it.
    battle_.CoinAdd(amount);
    if (GameObject* left = coin.get()) engine::Destroy(*left);
    FirebaseController::LogEarnVirtualCurrency("CoinCase", amount);
}

void PlayerGifts::PlayerShotHelmet(GameObject& helmet) {
    GameObject* head = data_.playerHead.get();
    if (!head) return;
    FigureBuilder::WearHelmet(helmet, *head, "player");
    helmet.transform().SetRotation(head->transform().rotation());
    helmet.name = "helmet";
    // Replaces the gift's own tag, so a worn helmet no longer passes for a floating
    // "HelmetPrefab".
    helmet.tag = "Helmet";
    if (auto* sr = BattleContext::RendererOf(helmet)) data_.playerHelmetSR = sr;
}

void PlayerGifts::CreateNewHelmet() {
    const engine::Template* gift = data_.giftPrefabs[4];
    if (!gift) return;
    GameObject& copy = engine::Instantiate(*gift);
    // The gift's first child is dropped before the copy is put on the head.
    if (copy.transform().childCount() > 0)
        engine::Destroy(copy.transform().GetChild(0).gameObject());
    if (auto* sr = BattleContext::RendererOf(copy))
        sr->sprite = Equipment::Look(data_.helmetSprites, Equipment::Helmet());
    PlayerShotHelmet(copy);
}
