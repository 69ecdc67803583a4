/*
 * Plays both ends of a networked arrow, with isMine() choosing the end. On the owner's side
 * LateUpdate runs OwnerStep: ReadPointer feeds Drag and Release until ThrowArrow sets isThrown,
 * after which the body's velocity gives lookDir, and Turn applies lookDir in both phases. On the
 * other side OnSerializeView stores a start and an end point, and LateUpdate moves the copy
 * between them. The throw and the hits travel as RPCs registered in Awake, and isThrown is the
 * state that both ends switch on.
 */
#include "online/ArrowMovementPhoton.hpp"

#include "archery/FlightTurn.hpp"
#include "archery/PreviewLength.hpp"
#include "archery/Trajectory.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/Physics2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/realtime/Realtime.hpp"
#include "platform/render/SpriteRenderer.hpp"

#include <cmath>

using engine::Vector2;
using engine::Vector3;

namespace {

// Where the copy waits, out of sight, until the owner's stream moves it.
constexpr float kParkX = 6.0f;
// World height under which the owner removes a thrown arrow.
constexpr float kFloor = -5.0f;

DuelControl* Duel() {
    return DuelControl::Current();
}

SoundController* Sounds() {
    return SoundController::instance();
}

// A missing duel counts as stopped, so the owner's arrow takes no input without one.
bool Gated() {
    const DuelControl* duel = Duel();
    return !duel || duel->IsGameOver() || duel->IsGamePaused();
}

} // namespace

// With draws of 42.5 and 0.25 the name is "Arrow_42.500000AA0.250000", as std::to_string writes
// six decimals. Nothing checks for a name already in use.
std::string ArrowMovementPhoton::ArrowName() {
    return "Arrow_" + std::to_string(engine::Random::Range(1.1f, 100.1f)) + "AA" +
           std::to_string(engine::Random::Range(0.0f, 1.0f));
}

// Without a view this is false, so such an arrow is handled as a copy.
bool ArrowMovementPhoton::isMine() const {
    return view_ && view_->isMine();
}

void ArrowMovementPhoton::Awake() {
    view_ = GetComponent<engine::NetworkView>();
    if (!view_) return;
    view_->Observe(*this, *this);
    view_->RegisterRpc("ArrowThrown", [this](const engine::RpcCall&) { ThrownByOwner(); });
    // The method names are from the sender's view: the sender's enemy is this client's player, so
    // each Enemy call lands in a Player handler.
    view_->RegisterRpc("EnemyHeadShot", [](const engine::RpcCall&) {
        if (DuelControl* duel = Duel()) duel->PlayerHeadShot();
    });
    view_->RegisterRpc("EnemyBodyShot", [](const engine::RpcCall& call) {
        // A call that carries no usable name is dropped.
        const auto* name = call.Arg<std::string>(0);
        if (DuelControl* duel = Duel(); duel && name) duel->PlayerBodyShot(*name);
    });
    view_->RegisterRpc("EnemyLegShot", [](const engine::RpcCall& call) {
        const auto* name = call.Arg<std::string>(0);
        if (DuelControl* duel = Duel(); duel && name) duel->PlayerLegShot(*name);
    });
}

void ArrowMovementPhoton::Start() {
    lrList.Remove();
    if (!isMine()) {
        const Vector3 p = transform().position();
        transform().SetPosition({kParkX, p.y, p.z});
        // Both ends are set to the parking place because LateUpdate already moves the copy between
        // them; left at zero, they would pull it to the world's origin before the first packet.
        syncStartPosition = syncEndPosition = {kParkX, p.y};
        // The copy's flames or streak show once it flies ("ArrowThrown" may have come with
        // the creation, before this first frame).
        if (!isThrown)
            for (const char* effect : {"fireAnim", "strongAnim"})
                if (engine::Transform* t = transform().Find(effect))
                    t->gameObject().SetActive(false);
    }
    if (const DuelControl* duel = Duel()) throwInterval = duel->ArrowStartAnimTime();
    // Drag and Release measure throwInterval from here, so each new arrow has its own wait before
    // it can be drawn or thrown.
    startTime = engine::Time::time();
    // 0 is none of the pull states 1 to 4, so the first drag that gets as far as a state reports
    // it to the duel.
    bowState = 0;
    // Sound effects switched off here mute every burning arrow, the opponent's copies too.
    if (SettingsStore::GetInt(SoundController::kSfxOnKey, 1) == 0)
        for (auto* source : GetComponentsInChildren<engine::AudioSource>(true))
            source->SetVolume(0.0f);
    gameObject().name = ArrowName();
}

void ArrowMovementPhoton::LateUpdate() {
    if (!isMine()) {
        syncTime += engine::Time::deltaTime();
        // Two packets in one frame leave no gap to spread over: jump to the target.
        const float share = syncDelay > 0.0f ? std::clamp(syncTime / syncDelay, 0.0f, 1.0f) : 1.0f;
        // With syncDelay 0.1 and syncTime 0.025 the share is 0.25, a quarter of the way. The clamp
        // makes the copy wait at the end point when the next packet is late.
        const Vector2 p = syncStartPosition + (syncEndPosition - syncStartPosition) * share;
        const Vector3 at = transform().position();
        transform().SetPosition({p.x, p.y, at.z});
        return;
    }
    // The copy has returned above, so a pause stops only the owner's input, turning and floor
    // check here.
    if (Gated()) return;
    OwnerStep();
}

void ArrowMovementPhoton::OwnerStep() {
    if (isThrown) {
        if (transform().position().y < kFloor) {
            // The arrow exists on both clients, so it is removed through Realtime; the bot's local
            // arrow uses engine::Destroy instead.
            engine::Realtime::Destroy(gameObject());
            return;
        }
        if (rigidBody) {
            const Vector2 v = rigidBody->velocity();
            lookDir = {v.x, v.y, 0.0f};
        }
    } else {
        ReadPointer();
    }
    Turn();
}

void ArrowMovementPhoton::ReadPointer() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    auto world = [cam](Vector2 screen) {
        Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
        // Depth is dropped so that the pull's direction is measured in the plane of play alone.
        w.z = 0.0f;
        return w;
    };
    // With several fingers down, each one left of the world's middle is handled by its phase, so a
    // finger on the right half does not disturb the aim. With fewer than two, the mouse calls are
    // read instead.
    if (engine::Input::touchCount() >= 2) {
        for (const engine::Touch& t : engine::Input::touches()) {
            const Vector3 at = world(t.position);
            if (at.x >= 0.0f) continue;
            if (t.phase == engine::TouchPhase::Began) touchStartPos = at;
            if (t.phase == engine::TouchPhase::Moved) Drag(at);
            if (t.phase == engine::TouchPhase::Ended) Release(at);
        }
        return;
    }
    const Vector3 mouse = engine::Input::mousePosition();
    const Vector3 at = world({mouse.x, mouse.y});
    if (at.x >= 0.0f) return;
    if (engine::Input::GetMouseButtonDown(0)) touchStartPos = at;
    if (engine::Input::GetMouseButtonUp(0))
        Release(at);
    else if (engine::Input::GetMouseButton(0))
        Drag(at);
}

void ArrowMovementPhoton::Drag(Vector3 at) {
    touchEndPos = at;
    // The arrow points against the pull. From a start of (-2, 0) to (-5, -4) the difference is (3,
    // 4), its length 5, and d is (0.6, 0.8): up and to the right.
    const Vector3 d = (touchStartPos - at).normalized();
    // A pull that would aim left or straight up keeps the last direction.
    if (d.x > 0.0f) lookDir = d;
    // The direction is taken even during the wait, but the pull is not: trajectorySpeed stays
    // unset, and that holds Turn back too.
    if (engine::Time::time() - startTime <= throwInterval) return;
    const InventoryController* inv = InventoryController::instance();
    // Chukonu under the mouse path is at full pull whatever the drag's length; with two or more
    // touches it is drawn by distance like the others.
    const bool chukonuMouse =
        engine::Input::touchCount() < 2 && inv && inv->currentBow == BowType::Chukonu;
    const float p = chukonuMouse ? pull.FullPull() : pull.PullSpeed(touchStartPos, at);
    const PullModel::Pull state = pull.StateOf(p);
    trajectorySpeed = state.speed;
    // The speed is stored before this test because it can change within one state; the duel hears
    // only of changes of state.
    if (state.state == bowState) return;
    bowState = state.state;
    if (DuelControl* duel = Duel()) duel->BowPull(bowState);
}

void ArrowMovementPhoton::Release(Vector3 at) {
    if (engine::Time::time() - startTime > throwInterval) {
        // Stored before the throw, since ThrowArrow takes its force from touchStartPos and
        // touchEndPos.
        touchEndPos = at;
        ThrowArrow();
        return;
    }
    // Let go too early, the arrow stays nocked and the bow goes back to its first state.
    if (DuelControl* duel = Duel(); duel && !duel->IsGameOver()) duel->BowPull(1);
}

void ArrowMovementPhoton::Turn() {
    // A zero vector gives no angle to turn to.
    if (lookDir == Vector3{}) return;
    if (isThrown) {
        // A thrown arrow whose body is kinematic again has stuck, and keeps the angle it hit with.
        if (rigidBody && rigidBody->isKinematic()) return;
        FlightTurn::Apply(transform(), lookDir);
        return;
    }
    // Zero until a drag gets past throwInterval, so neither arrow nor bow turns before that.
    if (trajectorySpeed == 0.0f) return;
    const engine::Quaternion q = FlightTurn::Toward(lookDir, transform().up());
    // Outside the window the arrow, the bow and the preview all stay as last set, which keeps the
    // three in agreement.
    if (!FlightTurn::InAimWindow(q)) return;
    transform().SetRotation(q);
    if (DuelControl* duel = Duel()) duel->ChangeBowRotation(q);
    DrawPreview();
}

void ArrowMovementPhoton::DrawPreview() {
    const InventoryController* inv = InventoryController::instance();
    if (!inv) return;
    const auto reach =
        PreviewLength{.hawkEye = false}.For(inv->currentBow, inv->currentCharacter, {});
    // No reach for this bow and character means no preview.
    if (!reach) return;
    const Vector3 s = transform().position();
    const Vector2 g = engine::Physics2D::gravity();
    lrList.Plot(s, s, Trajectory::LaunchVelocity(lookDir, trajectorySpeed), {g.x, g.y, 0.0f},
                *reach);
}

void ArrowMovementPhoton::ThrowArrow() {
    const float f = pull.LaunchForce(touchStartPos, touchEndPos);
    SetAlpha(1.0f);
    // Must come before AddForce, as forces do not move a kinematic body.
    if (rigidBody) rigidBody->SetIsKinematic(false);
    lrList.Remove();
    const Vector3 right = transform().right();
    // The push follows the arrow's own right axis and not lookDir, so the last rotation that Turn
    // let through decides the flight, even if the finger has since left the aim window.
    if (rigidBody) rigidBody->AddForce(Vector2{right.x, right.y} * f);
    if (SoundController* s = Sounds()) s->PlayArrowThrowSound(0.0f);
    // From here OwnerStep stops reading the pointer and follows the velocity.
    isThrown = true;
    Send("ArrowThrown");
    if (DuelControl* duel = Duel()) duel->BowPull(1);
}

void ArrowMovementPhoton::ThrownByOwner() {
    // Set ahead of the duel check, because Start and OnSerializeView depend on it: the first then
    // leaves the effects alone, the second stops turning the opponent's bow.
    isThrown = true;
    DuelControl* duel = Duel();
    if (!duel) return;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) {
        const auto& sprites = duel->Data().looks.arrowRightSprites;
        // A negative bow type turns into a huge index here, so the one bounds check below rejects
        // it as well and the sprite stays.
        const auto bow = static_cast<std::size_t>(duel->EnemyBowType());
        if (bow < sprites.size()) sr->sprite = sprites[bow];
    }
    if (duel->EnemyArrowType() == static_cast<int>(ArrowType::Flamed))
        if (engine::Transform* fire = transform().Find("fireAnim")) {
            fire->SetLocalPosition({0.366f, 0.31f, 5.0f});
            fire->gameObject().SetActive(true);
        }
    if (duel->EnemyArrowType() == static_cast<int>(ArrowType::Strong))
        if (engine::Transform* glow = transform().Find("strongAnim")) {
            glow->SetLocalPosition({0.0f, 0.0f, 5.0f});
            glow->gameObject().SetActive(true);
        }
    SetAlpha(1.0f);
    if (SoundController* s = Sounds()) s->PlayArrowThrowSound(0.0f);
}

void ArrowMovementPhoton::OnSerializeView(engine::RealtimeStream& stream) {
    if (stream.isWriting()) {
        const Vector3 p = transform().position();
        const Vector2 v = rigidBody ? rigidBody->velocity() : Vector2{};
        // x is negated in position and velocity because each client sees itself on the left: an
        // arrow at (-4, 1) moving at (10, 3) is sent as (4, 1) and (-10, 3).
        stream.SendNext(relay::Vec2f{-p.x, p.y});
        stream.SendNext(relay::Vec2f{-v.x, v.y});
        stream.SendNext(transform().eulerAngles().z);
        return;
    }
    // The values must be read in the order they were sent: position, velocity, angle.
    const auto p = stream.ReceiveNext<relay::Vec2f>();
    const auto v = stream.ReceiveNext<relay::Vec2f>();
    const auto z = stream.ReceiveNext<float>();
    // An incomplete packet changes nothing, and the copy goes on toward its old end point.
    if (!p || !v || !z) return;
    const float now = engine::Time::time();
    syncTime = 0.0f;
    syncDelay = now - lastSynchronizationTime;
    lastSynchronizationTime = now;
    // Aims ahead by one packet gap, to where the arrow should be when the next packet comes. At
    // (4, 1) with velocity (-10, 3) and a gap of 0.1 the end is (3, 1.3).
    syncEndPosition = Vector2{p->x, p->y} + Vector2{v->x, v->y} * syncDelay;
    const Vector3 at = transform().position();
    // Starts from where the copy is now and not from the old end point, so a correction does not
    // make it jump.
    syncStartPosition = {at.x, at.y};
    // Half a turn about y faces the copy the other way, to match the negated x.
    transform().SetRotation(engine::Quaternion::Euler(0.0f, 180.0f, *z));
    if (!isThrown)
        if (DuelControl* duel = Duel()) duel->ChangeEnemyBowRotation(*z);
}

// The call does not run on this client, so callers apply the effect here themselves. Being
// buffered, it also reaches a client that joins later.
void ArrowMovementPhoton::Send(std::string_view method, std::vector<engine::NetValue> args) {
    if (view_) view_->RPC(method, engine::RpcTarget::OthersBuffered, std::move(args));
}

void ArrowMovementPhoton::OnTriggerEnter2D(engine::Collider2D& other) {
    // Only the owner judges hits; the copy would otherwise count the same hit again.
    if (!isMine()) return;
    engine::GameObject& part = other.gameObject();
    if (part.CompareTag("EnemyBow") || part.CompareTag("Platform")) return;
    DuelControl* duel = Duel();
    engine::Transform* parent = part.transform().parent();
    if (parent && parent->gameObject().CompareTag("Enemy")) {
        const InventoryController* inv = InventoryController::instance();
        // A strong arrow flies on, so it may enter further zones and report those too.
        if (inv && inv->currentArrow == ArrowType::Strong) {
            if (SoundController* s = Sounds()) s->PlayArrowPenetrateSound(0.0f);
        } else {
            Stick(part.transform(), false);
        }
        if (!duel) return;
        // Lives until the return below, so it spans both the local hit and its Send.
        const DuelControl::HitReport report(*duel);
        // Each client names its own copy at random, so the owner's name has to travel with the
        // hit.
        const std::string name = gameObject().name;
        if (part.name == "head") {
            duel->EnemyHeadShot();
            Send("EnemyHeadShot");
        } else if (part.name == "body") {
            duel->EnemyBodyShot(name);
            Send("EnemyBodyShot", {name});
        } else if (part.CompareTag("Leg")) {
            duel->EnemyLegShot(name);
            Send("EnemyLegShot", {name});
        }
        return;
    }
    // Reached only when the part's parent is not tagged "Enemy". A shield stops the arrow without
    // any call to the duel or message from here.
    if (part.name == "shieldEnemy") {
        if (SoundController* s = Sounds()) s->PlayArrowCrackSound(0.0f);
        Stick(part.transform(), true);
    }
}

void ArrowMovementPhoton::OnDestroy() {
    // Clears the preview of an arrow that goes before it is thrown.
    lrList.Remove();
}
