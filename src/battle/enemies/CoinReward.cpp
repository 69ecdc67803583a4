/*
 * Shows a reward as a growing text on an object and pays it into the current battle. CoinGainAnim
 * settles the amount, then either pays after a short pop or hands the text's position and the
 * amount to LuckyShotAnim, which pays once its icon has flown. Payment comes after the waits, so
 * the battle is looked up again at that moment and scene objects are reached through Ref handles.
 */
#include "battle/enemies/CoinReward.hpp"

#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "core/InventoryController.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/RectTransform.hpp"

#include <algorithm>
#include <functional>

namespace {
bool HasMagnet() {
    const InventoryController* inv = InventoryController::instance();
    return inv && std::find(inv->currentItems.begin(), inv->currentItems.end(),
                            ItemType::Coin_Magnet) != inv->currentItems.end();
}
} // namespace

engine::Vector3 CoinReward::CounterWorldPoint(bool isDiamond) {
    const BattleControl* gm = BattleControl::Current();
    const engine::Camera* cam = engine::Camera::main();
    const engine::RectTransform* place =
        gm ? (isDiamond ? gm->Data().diamondPlace.get() : gm->Data().coinPlace.get()) : nullptr;
    // Without a main camera or a counter the result is a default vector, so callers get a point in
    // every case.
    if (!cam || !place) return {};
    const engine::Vector2 s = place->screenCenter();
    engine::Vector3 p = cam->ScreenToWorldPoint({s.x, s.y, 0.0f});
    p.z = 0.0f;
    return p;
}

engine::Routine CoinReward::CoinGainAnim(engine::GameObject& go, bool isDiamond, int earnedCoin,
                                         Look look) {
    // Doubling comes before the 1000 test below, so with the magnet 500 coins become 1000 and take
    // the lucky path. Diamonds are doubled too.
    if (HasMagnet()) earnedCoin *= 2;
    engine::Transform* found = go.transform().Find("coinGainText");
    if (!found) co_return;
    engine::GameObject& t = found->gameObject();
    // The text can be destroyed while the coroutine waits, so after a wait it is reached through
    // this handle, not through t.
    engine::Ref<engine::GameObject> ref(t);
    if (isDiamond)
        if (engine::Transform* image = t.transform().Find("coinImage"))
            if (auto* sr = image->gameObject().GetComponent<engine::SpriteRenderer>())
                sr->sprite = look.diamondSprite;
    auto* mesh = t.GetComponent<engine::TextMesh>();
    if (mesh) mesh->SetText(std::to_string(earnedCoin));
    t.SetActive(true);
    t.transform().SetLocalScale({0.1f, 0.1f, 0.0f});
    engine::Transform* lucky = t.transform().Find("luckyShotText");
    if (isDiamond || earnedCoin >= 1000) {
        if (lucky) {
            lucky->gameObject().SetActive(true);
            if (isDiamond) {
                engine::Vector3 p = lucky->localPosition();
                // Only x and z are reset, which centres the label for a diamond and keeps its
                // height.
                lucky->SetLocalPosition({0.0f, p.y, 0.0f});
            }
        }
        if (isDiamond && mesh) mesh->color = kDiamondColor;
        co_await engine::Tween::Scale(t, {2.0f, 2.0f, 0.0f}, 1.0f, engine::Ease::OutBack);
        if (engine::GameObject* shown = ref.get()) {
            // The position is taken here, after the pop, so the icon starts where the text was
            // last seen.
            const engine::Vector3 from = shown->transform().position();
            shown->SetActive(false);
            co_await LuckyShotAnim(isDiamond, from, earnedCoin, look);
        }
        co_return;
    }
    // A plain reward hides the label explicitly, as it may still be active from an earlier lucky
    // one.
    if (lucky) lucky->gameObject().SetActive(false);
    co_await engine::Tween::Scale(t, {1.5f, 1.5f, 0.0f}, 0.5f, engine::Ease::OutBack);
    if (BattleControl* gm = BattleControl::Current()) gm->CoinAdd(earnedCoin);
    if (engine::GameObject* shown = ref.get()) shown->SetActive(false);
}

engine::Routine CoinReward::LuckyShotAnim(bool isDiamond, engine::Vector3 startPos, int earnedCoin,
                                          Look look) {
    const engine::Template* icon = isDiamond ? look.luckyDiamondPrefab : look.luckyCoinPrefab;
    engine::Ref<engine::GameObject> copy;
    if (icon) {
        engine::GameObject& made =
            engine::Instantiate(*icon, startPos, engine::Quaternion::identity());
        copy = made;
        const engine::Vector3 goal = CounterWorldPoint(isDiamond);
        engine::Ref<engine::SpriteRenderer> sr(
            made.GetComponentInChildren<engine::SpriteRenderer>());
        // Named: GCC 12 destroys a lambda temporary inside a co_await expression twice.
        std::function<void(float)> fly = [copy, sr, startPos, goal](float k) {
            // InBack dips below 0 at first, so the unclamped blend draws the icon back a little
            // before it flies to the goal. Both handles are checked on each step because the icon
            // may vanish in flight.
            if (auto* c = copy.get())
                c->transform().SetPosition(engine::Vector3::LerpUnclamped(startPos, goal, k));
            // Alpha falls from 1 at k = 0 through 0.6 at k = 0.5 to 0.2 at k = 1.
            if (auto* r = sr.get()) r->color.a = 1.0f + (0.2f - 1.0f) * k;
        };
        co_await engine::Tween::Run(0.7f, engine::Ease::InBack, std::move(fly));
    } else {
        // With no icon the wait lasts as long as the flight, so the payment comes at the same
        // time.
        co_await engine::WaitForSeconds{0.7f};
    }
    if (BattleControl* gm = BattleControl::Current()) {
        if (isDiamond)
            gm->DiamondAdd(earnedCoin);
        else
            gm->CoinAdd(earnedCoin);
    }
    if (engine::GameObject* c = copy.get()) engine::Destroy(*c);
}
