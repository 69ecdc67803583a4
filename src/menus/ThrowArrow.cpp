/*
 * Turns mouse drags on the left of the menu into a bow that aims, bends and shoots. Start picks
 * the prefab and sprites of the equipped items and lays a first arrow on the bow. After that
 * Update drives everything: a held drag goes to Hold, a valid release to ThrowAnArrow, and the bow
 * is then turned towards lookDir. A change of pull replaces the bow object, so code has to read
 * playerBow again after BowPull. activeArrow is the arrow resting on the bow; a shot hands it to
 * physics before a new one takes its place.
 */
#include "menus/ThrowArrow.hpp"

#include "archery/FlightTurn.hpp"
#include "core/InventoryController.hpp"
#include "core/SoundController.hpp"
#include "menus/DailyRewardController.hpp"
#include "menus/UIMainMenu.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/EventSystem.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"

namespace {

void Play(void (SoundController::*effect)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*effect)(0.0f);
}

bool Shown(const engine::GameObject* go) {
    return go && go->activeInHierarchy();
}

engine::Rigidbody2D* Body(engine::GameObject* go) {
    return go ? go->GetComponent<engine::Rigidbody2D>() : nullptr;
}

void SetAlpha(engine::GameObject& go, float alpha) {
    if (auto* sprite = go.GetComponent<engine::SpriteRenderer>()) sprite->color.a = alpha;
}

// A kinematic body does not react to forces, so that mode is switched off before the force is
// added.
void Push(engine::GameObject& arrow, engine::Vector3 direction, float speed) {
    if (engine::Rigidbody2D* body = Body(&arrow)) {
        body->SetIsKinematic(false);
        body->AddForce({direction.x * speed, direction.y * speed}, engine::ForceMode2D::Force);
    }
}

// The turn about the screen axis alone (x and y dropped), as unit length.
engine::Quaternion ScreenTurn(engine::Quaternion q) {
    return engine::Quaternion(0.0f, 0.0f, q.z, q.w).normalized();
}

} // namespace

// The corner is out only where both of its limits are passed: (-4, 3.5) is refused, while (-4, 2)
// and (-3, 3.5) are accepted.
bool ThrowArrow::InZone(engine::Vector3 p) {
    return p.x < 0.0f && !(p.x < kCornerX && p.y > kCornerY);
}

bool ThrowArrow::IsPointerOverUIObject() {
    return engine::EventSystem::IsPointerOverGameObject();
}

void ThrowArrow::Start() {
    const InventoryController* inventory = InventoryController::instance();
    const auto arrowKind = static_cast<size_t>(inventory ? inventory->currentArrow : ArrowType{});
    const auto bowKind = static_cast<size_t>(inventory ? inventory->currentBow : BowType{});
    // A kind with no entry in the table leaves arrowPrefab as it was; while that is null no arrow
    // is made and a release shoots nothing.
    if (arrowKind < arrowPrefabs.size()) arrowPrefab = arrowPrefabs[arrowKind];
    for (size_t state = 0; state < bowLooks.size(); ++state)
        if (bowKind < bowSprites[state].size()) bowLooks[state] = bowSprites[state][bowKind];
    if (auto* bow = playerBow ? playerBow->GetComponent<engine::SpriteRenderer>() : nullptr)
        bow->sprite = bowLooks[3];
    InstantiatePlayerArrow();
    if (engine::SpriteRenderer* shown = playerArrow.get(); shown && activeArrow)
        if (const auto* look = activeArrow->GetComponent<engine::SpriteRenderer>())
            shown->sprite = look->sprite;
    // Giving the bow its own angle again is what puts the new arrow on it and turns the head to
    // match.
    if (engine::GameObject* bow = playerBow.get()) ChangeBowRotation(bow->transform().rotation());
}

bool ThrowArrow::Blocked() const {
    const UIMainMenu* menu = UIMainMenu::instance();
    const DailyRewardController* reward = DailyRewardController::instance();
    return (menu && Shown(menu->settingsPanel.get())) ||
           (reward && Shown(reward->dailyRewardPopup.get()));
}

void ThrowArrow::Update() {
    if (Blocked()) return;
    if (const engine::Camera* camera = engine::Camera::main()) {
        engine::Vector3 p = camera->ScreenToWorldPoint(engine::Input::mousePosition());
        p.z = 0.0f;
        const bool inZone = InZone(p) && !IsPointerOverUIObject();
        // Where the press lands decides the whole drag: one begun outside the zone or over the
        // interface neither draws nor shoots, even if the pointer moves into the zone later.
        if (engine::Input::GetMouseButtonDown(0)) {
            drawing = inZone;
            if (inZone) touchStartPos = p;
        } else if (engine::Input::GetMouseButtonUp(0)) {
            if (drawing && inZone) {
                touchEndPos = p;
                ThrowAnArrow();
            }
            drawing = false;
        } else if (engine::Input::GetMouseButton(0) && drawing && inZone) {
            Hold(p);
        }
    }
    // lookDir outlives the drag, so the bow holds its last aim after the release.
    if (lookDir == engine::Vector3::zero()) return;
    // The archer's own up is the hint, so an aim far from the bow's angle still turns it.
    const engine::Quaternion q = FlightTurn::Toward(lookDir, transform().up());
    if (FlightTurn::InAimWindow(q)) ChangeBowRotation(q);
}

// The aim points from the pointer back to the press, opposite to the drag. A press at (-2, 0)
// dragged to (-4, -1) gives (2, 1), about (0.89, 0.45) as unit length, so the shot goes up and
// right. A drag to the right gives a negative x and leaves the aim as it was.
void ThrowArrow::Hold(engine::Vector3 p) {
    touchEndPos = p;
    const engine::Vector3 d = (touchStartPos - touchEndPos).normalized();
    if (d.x > 0.0f) lookDir = d;
    const int state = kPull.StateOf(kPull.PullSpeed(touchStartPos, touchEndPos)).state;
    if (state == bowState) return;
    static constexpr void (SoundController::*kSounds[])(float) = {
        &SoundController::PlayYayGerme1Sound, &SoundController::PlayYayGerme2Sound,
        &SoundController::PlayYayGerme3Sound, &SoundController::PlayYayGerme4Sound};
    BowPull(state);
    Play(kSounds[state - 1]);
    bowState = state;
}

// Each pull state is a prefab of its own. Parent, local position and local rotation are read from
// the old bow first, so the new one stands just where it stood. state must be 1 to 4, as it
// indexes the arrays at state - 1.
void ThrowArrow::BowPull(int state) {
    const engine::Template* look = playerBowPrefabs[static_cast<size_t>(state - 1)];
    engine::GameObject* old = playerBow.get();
    if (!look || !old) return;
    engine::Transform* parent = old->transform().parent();
    const engine::Vector3 place = old->transform().localPosition();
    const engine::Quaternion turn = old->transform().localRotation();
    engine::Destroy(*old);
    engine::GameObject& bow = engine::Instantiate(*look, parent);
    bow.transform().SetLocalPosition(place);
    bow.transform().SetLocalRotation(turn);
    if (auto* sprite = bow.GetComponent<engine::SpriteRenderer>())
        sprite->sprite = bowLooks[static_cast<size_t>(state - 1)];
    // The child is hidden but kept, because ChangeBowRotation reads its position as the place for
    // activeArrow, the arrow that is really shown.
    if (engine::Transform* arrow = bow.transform().Find("Arrow"))
        if (auto* sprite = arrow->gameObject().GetComponent<engine::SpriteRenderer>())
            sprite->SetEnabled(false);
    playerBow = bow;
}

void ThrowArrow::ChangeBowRotation(engine::Quaternion q) {
    const engine::Quaternion turn = ScreenTurn(q);
    engine::GameObject* bow = playerBow.get();
    if (!bow) return;
    bow->transform().SetRotation(turn);
    // Halving z and normalizing again turns the head by roughly half the bow's angle: at 60
    // degrees z is 0.5 and w 0.866, and a z of 0.25 gives about 32 degrees.
    if (engine::GameObject* head = playerHead.get())
        head->transform().SetRotation(
            engine::Quaternion(0.0f, 0.0f, turn.z / 2.0f, turn.w).normalized());
    engine::GameObject* arrow = activeArrow.get();
    const engine::Transform* rest = bow->transform().Find("Arrow");
    if (!arrow || !rest) return;
    // The resting arrow is made without a parent, so it does not follow the bow by itself and is
    // placed again at each turn.
    arrow->transform().SetPosition(rest->position());
    arrow->transform().SetRotation(turn);
}

void ThrowArrow::ThrowAnArrow() {
    engine::GameObject* arrow = activeArrow.get();
    if (!arrow) return;
    const InventoryController* inventory = InventoryController::instance();
    const float speed = kPull.LaunchForce(touchStartPos, touchEndPos);
    if (inventory && inventory->currentBow == BowType::Chukonu) {
        // The copies are made before the first arrow is pushed, so they take its resting place and
        // angle. They wait kinematic and invisible until ThrowChukonu releases them.
        for (const float delay : kChukonuDelays) {
            engine::GameObject& copy = engine::Instantiate(*arrow, arrow->transform().position(),
                                                           arrow->transform().rotation());
            if (engine::Rigidbody2D* body = Body(&copy)) {
                body->SetIsKinematic(true);
                body->SetVelocity({});
            }
            SetAlpha(copy, 0.0f);
            // Adding the delay gives each copy the full 5 seconds of flight: the second one is
            // removed 5.4 seconds after the release.
            engine::Destroy(copy, delay + kArrowLifeSeconds);
            StartCoroutine(ThrowChukonu(engine::Ref<engine::GameObject>(&copy), delay));
        }
        Push(*arrow, arrow->transform().right(), kPull.maxSpeed);
    } else {
        Push(*arrow, arrow->transform().right(), speed);
    }
    switch (inventory ? inventory->currentArrow : ArrowType::Standard) {
    case ArrowType::Flamed:
        Play(&SoundController::PlayArrowThrowFlamedSound);
        break;
    case ArrowType::Strong:
        Play(&SoundController::PlayArrowThrowStrongSound);
        break;
    default:
        Play(&SoundController::PlayArrowThrowSound);
    }
    engine::Destroy(*arrow, kArrowLifeSeconds);
    // The bow returns to state 1 before the new arrow is placed, since BowPull replaces the object
    // whose "Arrow" child gives that place.
    BowPull(1);
    InstantiatePlayerArrow();
    if (engine::GameObject* bow = playerBow.get()) ChangeBowRotation(bow->transform().rotation());
}

engine::Routine ThrowArrow::ThrowChukonu(engine::Ref<engine::GameObject> arrow, float waitTime) {
    co_await engine::WaitForSeconds{waitTime};
    engine::GameObject* go = arrow.get();
    if (!go) co_return;
    SetAlpha(*go, 1.0f);
    const engine::GameObject* resting = activeArrow.get();
    // By now activeArrow is the next resting arrow, so a delayed copy flies where the bow aims at
    // this moment, not where it aimed at the release.
    Push(*go, resting ? resting->transform().right() : go->transform().right(), kPull.maxSpeed);
}

void ThrowArrow::InstantiatePlayerArrow() {
    if (arrowPrefab) activeArrow = engine::Instantiate(*arrowPrefab);
}
