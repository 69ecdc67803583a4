/*
 * Carries the player's arrow from the bow to its hit. While it is on the bow, Update reads the
 * mouse or the touches, which Press, Drag and Release pass on to the base class for the finger
 * kept in aimFinger_, and then Aim draws the preview. Once isThrown is set, Update turns the arrow
 * along its velocity, and OnTriggerEnter2D decides by tag what a hit does. Battle-wide state comes
 * from BattleControl and the worn bow, arrow and shield from InventoryController, both of which
 * may be absent.
 */
#include "battle/player/ArrowMovement.hpp"

#include "archery/FlightTurn.hpp"
#include "archery/PreviewLength.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/creatures/DragonBehaviour.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "core/InventoryController.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/EventSystem.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <algorithm>
#include <sstream>

namespace {

// The mouse acts as finger 0, so both kinds of input share Press, Drag and Release.
constexpr int kPointerFinger = 0;
constexpr float kHelmetKnockForce = 100.0f;
const engine::Vector3 kBloodTurn{0.0f, 270.0f, 0.0f};

void Play(void (SoundController::*request)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*request)(0.0f);
}

InventoryController* Inventory() {
    return InventoryController::instance();
}

ArrowType CurrentArrow() {
    const InventoryController* inventory = Inventory();
    return inventory ? inventory->currentArrow : ArrowType::Standard;
}

// The boss dragon's levels: there a piercing arrow sticks in the dragon.
bool OnDragonLevel() {
    const InventoryController* inventory = Inventory();
    return inventory && std::find(inventory->dragonLevels.begin(), inventory->dragonLevels.end(),
                                  inventory->campaignLevel) != inventory->dragonLevels.end();
}

BowType CurrentBow() {
    const InventoryController* inventory = Inventory();
    return inventory ? inventory->currentBow : BowType::Standard;
}

std::string FloatText(float value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

engine::GameObject* ParentOf(const engine::GameObject& go) {
    engine::Transform* parent = go.transform().parent();
    return parent ? &parent->gameObject() : nullptr;
}

// Takes a helmet off its wearer: it falls free, pushed by force.
void KnockOff(engine::GameObject& helmet, engine::Vector2 force) {
    // Detached first, so the helmet no longer moves with the head. With its collider off, later
    // arrows miss it, and it must stop being kinematic before the push, since a kinematic body
    // takes no force.
    helmet.transform().SetParent(nullptr);
    if (auto* polygon = helmet.GetComponent<engine::PolygonCollider2D>())
        polygon->SetEnabled(false);
    if (auto* body = helmet.GetComponent<engine::Rigidbody2D>()) {
        body->SetIsKinematic(false);
        body->AddForce(force);
    }
}

} // namespace

// Everything left of x = 0 except the upper left corner: (-4, 2) and (-3, 4) are inside, (-4, 4)
// is not.
bool ArrowMovement::InAimingArea(engine::Vector3 p) {
    return p.x < 0.0f && !(p.x < -3.5f && p.y > 3.0f);
}

void ArrowMovement::Start() {
    preview_.look = currentLineMaterial;
    DrawnArrow::Start();
    GenerateUniqueName();
}

float ArrowMovement::LockSeconds() const {
    const BattleControl* gm = BattleControl::Current();
    return gm ? gm->Data().arrowStartAnimTime : throwInterval;
}

void ArrowMovement::GenerateUniqueName() {
    const float first = engine::Random::Range(1.1f, 100.1f);
    const float second = engine::Random::Range(0.0f, 1.0f);
    gameObject().name = "Arrow_" + FloatText(first) + "AA" + FloatText(second);
}

void ArrowMovement::Update() {
    const BattleControl* gm = BattleControl::Current();
    const bool halted = (gm && (gm->Data().isGameOver || gm->Data().isGamePaused)) ||
                        engine::Time::timeScale() == 0.0f;
    engine::Rigidbody2D* body = rigidBody.get();
    if (halted) {
        // After a game over or during a pause no input is read and nothing is removed, but an
        // arrow in flight still faces along its velocity.
        if (isThrown && body && !body->isKinematic())
            FlightTurn::Apply(transform(), engine::Vector3(body->velocity()));
        return;
    }

    if (transform().position().y < kRemoveBelowY) engine::Destroy(gameObject());

    if (isThrown) {
        if (body) lookDir = engine::Vector3(body->velocity());
    } else if (engine::Input::touchCount() >= 2) {
        ReadTouches();
    } else {
        ReadPointer();
    }

    // Asked again because the input just read may have released the arrow, and a thrown arrow must
    // not aim.
    if (isThrown) {
        if (body && body->isKinematic()) return;
        if (lookDir != engine::Vector3::zero()) FlightTurn::Apply(transform(), lookDir);
    } else {
        Aim();
    }
}

void ArrowMovement::ReadPointer() {
    const std::optional<engine::Vector3> p =
        WorldPoint(engine::Vector2(engine::Input::mousePosition()));
    // The button's release is handled before the check for a missing point, so aimFinger_ is
    // cleared in either case. A release outside the aiming area or over the interface shoots
    // nothing.
    if (engine::Input::GetMouseButtonUp(0)) {
        if (p && InAimingArea(*p) && !engine::EventSystem::IsPointerOverGameObject())
            Release(kPointerFinger, *p);
        aimFinger_.reset();
        return;
    }
    if (!p) return;
    if (engine::Input::GetMouseButtonDown(0)) {
        Press(kPointerFinger, *p);
        return;
    }
    if (engine::Input::GetMouseButton(0) && InAimingArea(*p)) Drag(kPointerFinger, *p, true);
}

void ArrowMovement::ReadTouches() {
    for (const engine::Touch& touch : engine::Input::touches()) {
        const std::optional<engine::Vector3> p = WorldPoint(touch.position);
        if (!p) continue;
        switch (touch.phase) {
        case engine::TouchPhase::Began:
            Press(touch.fingerId, *p);
            break;
        case engine::TouchPhase::Ended:
            if (InAimingArea(*p) && !engine::EventSystem::IsPointerOverGameObject(touch.fingerId))
                Release(touch.fingerId, *p);
            if (aimFinger_ == touch.fingerId) aimFinger_.reset();
            break;
        case engine::TouchPhase::Moved:
            if (InAimingArea(*p)) Drag(touch.fingerId, *p, false);
            break;
        case engine::TouchPhase::Canceled:
            if (aimFinger_ == touch.fingerId) aimFinger_.reset();
            break;
        case engine::TouchPhase::Stationary:
            break;
        }
    }
}

// The latest press in the area takes over the aim. If finger 0 is drawing and finger 1 presses at
// (-2, 0), aimFinger_ becomes 1 and lifting finger 0 no longer shoots.
void ArrowMovement::Press(int finger, engine::Vector3 p) {
    if (InAimingArea(p)) {
        touchStartPos = p;
        aimFinger_ = finger;
    } else if (aimFinger_ == finger) {
        aimFinger_.reset();
    }
}

// Only the mouse path passes chukonuRule as true, so DrawTo gets true only there and with a
// Chukonu in hand.
void ArrowMovement::Drag(int finger, engine::Vector3 p, bool chukonuRule) {
    if (aimFinger_ == finger) DrawTo(p, chukonuRule && CurrentBow() == BowType::Chukonu);
}

void ArrowMovement::Release(int finger, engine::Vector3 p) {
    if (aimFinger_ != finger) return;
    const BattleControl* gm = BattleControl::Current();
    // ReleaseAt gets false while a non-permeable shield is active and true otherwise, also without
    // a battle.
    ReleaseAt(p, !(gm && gm->Data().isNonPermeableShieldActive));
}

void ArrowMovement::EmptyBow() {
    BattleControl* gm = BattleControl::Current();
    if (gm && !gm->Data().isGameOver) gm->BowEmpty();
}

ArcherBow* ArrowMovement::Bow() const {
    return BattleControl::Current();
}

bool ArrowMovement::ShowPull(int state) {
    const BattleControl* gm = BattleControl::Current();
    return !(gm && gm->Data().isGameOver) && DrawnArrow::ShowPull(state);
}

void ArrowMovement::Aim() {
    if (!TurnToAim()) return;
    BattleControl* gm = BattleControl::Current();

    const InventoryController* inventory = Inventory();
    const ShieldType shieldType = inventory ? inventory->currentShield : ShieldType::Standard;
    engine::GameObject* shield = gm ? gm->Data().shield.get() : nullptr;
    // An active shield that is not permeable replaces the preview by a warning. Without an
    // inventory the type reads as Standard, so such a shield blocks the preview then too.
    if (shield && shield->activeSelf() && shieldType != ShieldType::Permeable) {
        if (engine::GameObject* warning = gm->Data().shieldWaitWarning.get())
            warning->SetActive(true);
        return;
    }
    if (!inventory) return;
    const std::optional<float> length = PreviewLength{}.For(
        inventory->currentBow, inventory->currentCharacter, inventory->currentItems);
    if (!length) return;
    PlotPreview(preview_, *length);
}

void ArrowMovement::ThrowArrow() {
    const float force = ShotForce();
    const bool chukonu = CurrentBow() == BowType::Chukonu;
    if (engine::Rigidbody2D* body = rigidBody.get()) body->SetIsKinematic(false);
    RemoveTrajectoryLines();
    if (chukonu) {
        // A Chukonu shoots three arrows: this one at once and two copies after 0.2 and 0.4
        // seconds.
        const float waits[] = {0.2f, 0.4f};
        const auto* sprite = GetComponent<engine::SpriteRenderer>();
        for (const float wait : waits) {
            engine::GameObject& copy =
                engine::Instantiate(gameObject(), transform().position(), transform().rotation());
            auto* copySprite = copy.GetComponent<engine::SpriteRenderer>();
            if (sprite && copySprite) copySprite->sprite = sprite->sprite;
            // The routine runs on the copy, so it goes on when this arrow is destroyed by an early
            // hit.
            if (auto* companion = copy.GetComponent<ArrowMovement>())
                companion->StartCoroutine(companion->ThrowArrowChuRoutine(wait));
        }
    }
    // The Chukonu ignores how far the string was drawn and flies at full speed, like its copies.
    Fly(chukonu ? kPull.maxSpeed : force);
    switch (CurrentArrow()) {
    case ArrowType::Standard:
        Play(&SoundController::PlayArrowThrowSound);
        break;
    case ArrowType::Flamed:
        Play(&SoundController::PlayArrowThrowFlamedSound);
        break;
    case ArrowType::Strong:
        Play(&SoundController::PlayArrowThrowStrongSound);
        break;
    }
    // Told once per shot: the copies go through ThrowArrowChuRoutine, which neither plays the
    // throw sound nor empties the bow.
    if (BattleControl* gm = BattleControl::Current()) gm->BowEmpty();
}

engine::Routine ArrowMovement::ThrowArrowChuRoutine(float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    Fly(kPull.maxSpeed);
}

void ArrowMovement::Fly(float force) {
    Launch(force);
    for (const char* effect : {"fireAnim", "strongAnim"})
        if (engine::Transform* shown = transform().Find(effect))
            shown->gameObject().SetActive(true);
}

void ArrowMovement::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& c = other.gameObject();
    if (c.CompareTag("EnemyBow") || c.CompareTag("Platform")) return;
    const bool strong = CurrentArrow() == ArrowType::Strong;

    // A helmet must sit two levels under its wearer, on the head. Knocking it off also clears its
    // parent, so the enemy test below finds none and the wearer does not bleed from this hit.
    // Strong arrows skip this, and a Bogatyr keeps its helmet.
    if (c.CompareTag("Helmet") && !strong) {
        engine::GameObject* head = ParentOf(c);
        engine::GameObject* enemy = head ? ParentOf(*head) : nullptr;
        const EnemyBehaviour* wearer = enemy ? enemy->GetComponent<EnemyBehaviour>() : nullptr;
        if (wearer && wearer->type != EnemyType::Bogatyr) {
            Play(&SoundController::PlayHelmetDownSound);
            engine::Destroy(gameObject());
            KnockOff(c, {kHelmetKnockForce, 0.0f});
        }
    }

    if (engine::GameObject* enemy = ParentOf(c); enemy && enemy->CompareTag("Enemy")) {
        // A strong arrow passes through and can hit again, but sticks in the dragon on the
        // dragon's levels. Either way the target bleeds.
        if (!strong || (OnDragonLevel() && enemy->GetComponent<DragonBehaviour>()))
            Stick(c.transform());
        else
            Play(&SoundController::PlayArrowPenetrateSound);
        Bleed(c.transform());
        return;
    }

    BattleControl* gm = BattleControl::Current();
    // Potions and coin cases stop an ordinary arrow, while a strong one flies on. A HelmetPrefab
    // stops neither.
    if (c.CompareTag("HealthPotion")) {
        engine::Destroy(c);
        Play(&SoundController::PlayPotionShatterSound);
        if (gm) gm->PlayerHealthPotion();
        if (!strong) engine::Destroy(gameObject());
    } else if (c.CompareTag("CoinCase") || c.CompareTag("CoinCaseBlue") ||
               c.CompareTag("CoinCaseRed")) {
        if (gm) gm->PlayerCoinCase(c);
        if (!strong) engine::Destroy(gameObject());
    } else if (c.CompareTag("HelmetPrefab")) {
        if (c.transform().childCount() > 0) engine::Destroy(c.transform().GetChild(0).gameObject());
        if (gm) gm->PlayerShotHelmet(c);
    }
}

void ArrowMovement::Bleed(engine::Transform& into) {
    // The blood starts at the arrow's tip, or at the arrow when no tip is set, and hangs on the
    // hit part so that it moves along.
    if (bloodParticleSystem) {
        const engine::GameObject* tip = tipOfArrow.get();
        const engine::Vector3 at = tip ? tip->transform().position() : transform().position();
        engine::GameObject& blood =
            engine::Instantiate(*bloodParticleSystem, at, engine::Quaternion::Euler(kBloodTurn));
        blood.transform().SetParent(&into);
    }
    Play(&SoundController::PlayBloodSquirtSound);
}

void ArrowMovement::OnDestroy() {
    // Needed for an arrow destroyed while still on the bow; ThrowArrow clears the preview
    // otherwise.
    RemoveTrajectoryLines();
}
