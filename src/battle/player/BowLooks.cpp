/*
 * Keeps the player's bow, arrow and worn sprites in step with the equipment and the pull.
 * SetCurrentItems stores the pull-state sprites in BattleData; the pull methods pass them to
 * ReplaceBow, which destroys the bow object and builds another from a template, so SetCurrentItems
 * has to run before them and again after an equipment change. InstantiatePlayerArrow makes the
 * next arrow and starts the quiver draw, during which the bow's drawing arm stays hidden. The bow,
 * active arrow and draw objects are shared through BattleData.
 */
#include "battle/player/BowLooks.hpp"
#include "archery/QuiverDraw.hpp"

#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/player/Equipment.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Template.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Image.hpp"

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

BowLooks::BowLooks(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

// A stored pointer would go stale, because ReplaceBow destroys the bow together with this child at
// each change of pull state.
GameObject* BowLooks::BowArrow() const {
    return BattleContext::Child(data_.playerBow.get(), "Arrow");
}

void BowLooks::SetCurrentItems() {
    InventoryController* inv = InventoryController::instance();
    if (inv) {
        // The arrow kind is used directly as an index, so arrowPrefabs needs an entry for each
        // kind that can be selected.
        data_.arrowPrefab = data_.arrowPrefabs[static_cast<size_t>(inv->currentArrow)];
        // The expired bow is handed back before Equipment::Bow() is read below, so the sprites
        // follow whatever bow is current afterwards. A remaining time of exactly 0 does not count
        // as expired.
        if (inv->currentBow == BowType::Chukonu && inv->GetChukonuRemainingTime() < 0.0)
            inv->BowReturn(BowType::Chukonu);
    } else {
        data_.arrowPrefab = data_.arrowPrefabs[0];
    }
    const BowType bow = Equipment::Bow();
    const HelmetType helmet = inv ? inv->currentHelmet : HelmetType::Standard;
    const ArmorType armor = inv ? inv->currentArmor : ArmorType::Standard;

    if (auto* sr = data_.playerHelmetSR.get())
        sr->sprite = Equipment::Look(data_.helmetSprites, helmet);
    if (auto* sr = data_.playerArmorSR.get())
        sr->sprite = Equipment::Look(data_.armorSprites, armor);
    if (GameObject* b = data_.playerBow.get())
        if (auto* sr = b->GetComponent<engine::SpriteRenderer>())
            sr->sprite = Equipment::Look(data_.bowSprites, bow);
    // Both arrow sprites are chosen by the bow kind, not the arrow kind: the arrow lying on the
    // bow takes the "up" table and the active arrow the "right" one. The arrow kind shows only
    // through the prefab and the effect children.
    if (GameObject* a = BowArrow())
        if (auto* sr = a->GetComponent<engine::SpriteRenderer>())
            sr->sprite = Equipment::Look(data_.arrowUpSprites, bow);
    if (GameObject* a = data_.activeArrow.get())
        if (auto* sr = BattleContext::RendererOf(*a))
            sr->sprite = Equipment::Look(data_.arrowRightSprites, bow);
    if (auto* sr = data_.sadakSR.get()) sr->sprite = Equipment::Look(data_.sadakSprites, bow);

    if (GameObject* b = data_.playerBow.get()) ShowArrowEffect(*b);

    // The empty bow shares the table of the first pull state, so the two look alike until the pull
    // reaches bow2.
    data_.emptyBow = Equipment::Look(data_.bow1Sprites, bow);
    data_.bow1 = Equipment::Look(data_.bow1Sprites, bow);
    data_.bow2 = Equipment::Look(data_.bow2Sprites, bow);
    data_.bow3 = Equipment::Look(data_.bow3Sprites, bow);
    data_.bow4 = Equipment::Look(data_.bow4Sprites, bow);

    const ShieldType kind = Equipment::ShieldKind();
    if (auto* sr = data_.shieldSR.get()) sr->sprite = Equipment::Look(data_.shieldSprites, kind);
    data_.shieldImageNormalSprite = Equipment::Look(data_.shieldImageNormalSprites, kind);
    data_.shieldImagePressedSprite = Equipment::Look(data_.shieldImagePressedSprites, kind);
    if (auto* img = data_.shieldImage.get()) img->sprite = data_.shieldImageNormalSprite;
    if (auto* img = data_.shieldImage2.get()) img->sprite = data_.shieldImageNormalSprite;
}

// Sets both effect children on or off explicitly, so a change of arrow kind also clears the
// previous effect. It has to run for each new bow, since the children belong to the bow object.
void BowLooks::ShowArrowEffect(GameObject& bow) {
    const ArrowType arrow = Equipment::Arrow();
    if (GameObject* fire = BattleContext::Child(&bow, "Arrow/fireAnim")) {
        fire->SetActive(arrow == ArrowType::Flamed);
        if (data_.sfxOn == 0) BattleContext::Silence(*fire);
    }
    if (GameObject* strong = BattleContext::Child(&bow, "Arrow/strongAnim"))
        strong->SetActive(arrow == ArrowType::Strong);
}

// The quiver draw starts even when there is no arrow prefab; in that case activeArrow keeps its
// former value.
void BowLooks::InstantiatePlayerArrow() {
    battle_.Host().StartCoroutine(SadakAnimationRoutine());
    if (!data_.arrowPrefab) return;
    GameObject& arrow = engine::Instantiate(*data_.arrowPrefab, data_.arrowStartPos,
                                            engine::Quaternion::identity());
    data_.activeArrow = arrow;
    if (auto* sr = BattleContext::RendererOf(arrow))
        sr->sprite = Equipment::Look(data_.arrowRightSprites, Equipment::Bow());
    if (Equipment::Arrow() == ArrowType::Flamed && data_.sfxOn == 0) {
        BattleContext::Silence(arrow);
        if (GameObject* fire = BattleContext::Child(data_.playerBow.get(), "Arrow/fireAnim"))
            BattleContext::Silence(*fire);
    }
}

void BowLooks::SetBowChildrenShown(bool shown) {
    QuiverDraw::ShowDrawingArm(data_.playerBow.get(), shown);
}

// Shows the draw for arrowStartAnimTime seconds while the bow's own arm is hidden, then removes it
// and brings the arm back. The bow may be replaced during the wait, so SetBowChildrenShown looks
// it up again instead of holding a pointer.
engine::Routine BowLooks::SadakAnimationRoutine() {
    if (data_.playerStartArrow) {
        GameObject& draw = QuiverDraw::Show(*data_.playerStartArrow, data_.arrowStartAnimTime,
                                            &BattleControl::Current);
        data_.pstart = draw;
        if (GameObject* arrow = BattleContext::Child(&draw, "arrow"))
            if (auto* sr = arrow->GetComponent<engine::SpriteRenderer>())
                sr->sprite = Equipment::Look(data_.arrowUpSprites, Equipment::Bow());
    }
    SetBowChildrenShown(false);
    co_await engine::WaitForSeconds{data_.arrowStartAnimTime};
    if (GameObject* draw = data_.pstart.get()) engine::Destroy(*draw);
    // Once the game is over the arm stays hidden.
    if (!data_.isGameOver) SetBowChildrenShown(true);
}

// A null template leaves the old bow in place. The old bow's rotation is not copied, so the aim
// has to be applied again through ChangeBowRotation after a swap.
void BowLooks::ReplaceBow(const engine::Template* bowTemplate,
                          const std::shared_ptr<const engine::Sprite>& sprite) {
    if (!bowTemplate) return;
    if (GameObject* old = data_.playerBow.get()) engine::Destroy(*old);
    GameObject& bow = engine::Instantiate(*bowTemplate);
    data_.playerBow = bow;
    if (auto* sr = bow.GetComponent<engine::SpriteRenderer>()) sr->sprite = sprite;
    if (GameObject* arrow = BowArrow())
        if (auto* sr = arrow->GetComponent<engine::SpriteRenderer>())
            sr->sprite = Equipment::Look(data_.arrowUpSprites, Equipment::Bow());
    ShowArrowEffect(bow);
    // A bow swapped in during the quiver draw would otherwise show its own drawing arm next to the
    // animated one.
    if (data_.pstart) SetBowChildrenShown(false);
}

void BowLooks::BowEmpty() {
    if (battle_.NonPermeableShieldUp()) return;
    ReplaceBow(data_.playerBowPrefabs[0], data_.emptyBow);
    if (GameObject* head = data_.playerHead.get())
        head->transform().SetLocalRotation(engine::Quaternion::identity());
}

void BowLooks::BowPull1() {
    if (battle_.NonPermeableShieldUp()) return;
    ReplaceBow(Equipment::Bow() == BowType::Chukonu ? data_.playerBowChukonu
                                                    : data_.playerBowPrefabs[0],
               data_.bow1);
}

// The Chukonu uses template 3, the full-pull one, for pull states 2, 3 and 4, and only the sprite
// changes between them. Other bows step through templates 1, 2 and 3.
void BowLooks::BowPull2() {
    if (battle_.NonPermeableShieldUp()) return;
    ReplaceBow(data_.playerBowPrefabs[Equipment::Bow() == BowType::Chukonu ? 3 : 1], data_.bow2);
}

void BowLooks::BowPull3() {
    if (battle_.NonPermeableShieldUp()) return;
    ReplaceBow(data_.playerBowPrefabs[Equipment::Bow() == BowType::Chukonu ? 3 : 2], data_.bow3);
}

void BowLooks::BowPull4() {
    if (battle_.NonPermeableShieldUp()) return;
    ReplaceBow(data_.playerBowPrefabs[3], data_.bow4);
}

// Unlike the other pull methods this one has no shield check, so it can change the bow while a
// non-permeable shield is up.
void BowLooks::BowPullShieldActive() {
    ReplaceBow(data_.playerBowPrefabs[4], data_.bow4);
}

// Keeps only the z and w parts, so the figure turns in the picture plane whatever tilt q carries.
// Halving z before normalizing turns the head by roughly half the aim: for 60 degrees, z = 0.5 and
// w = 0.866 become 0.25 and 0.866, about 32 degrees.
void BowLooks::ChangeBowRotation(engine::Quaternion q) {
    if (battle_.NonPermeableShieldUp()) return;
    if (GameObject* bow = data_.playerBow.get())
        bow->transform().SetRotation(engine::Quaternion{0.0f, 0.0f, q.z, q.w}.normalized());
    if (GameObject* head = data_.playerHead.get())
        head->transform().SetRotation(engine::Quaternion{0.0f, 0.0f, q.z * 0.5f, q.w}.normalized());
    // Done after the bow has turned, because the spot is a child of the bow and moves with it; the
    // active arrow would otherwise lag behind the aim.
    if (GameObject* arrow = data_.activeArrow.get())
        if (GameObject* spot = BowArrow())
            arrow->transform().SetPosition(spot->transform().position());
}
