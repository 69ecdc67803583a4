/*
 * Runs the bot's side of a duel as timed routines. StartRoutine waits, equips and places the
 * figure, then creates the first arrow; each InstantiateBotArrow starts an AimFire that draws the
 * bow and throws. Update sees the throw and creates the next arrow, which closes the loop.
 * activeArrow ties these together: it is the arrow being drawn or just thrown, and an AimFire
 * whose arrow is no longer the active one gives up.
 */
#include "online/BotController.hpp"

#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "online/BotArrowMovement.hpp"
#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "platform/engine/Mathf.hpp"
#include "platform/engine/Random.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr float kEntryWaitSeconds = 3.0f;
constexpr float kDrawStepSeconds = 0.05f;
// Degrees to either side of the ideal angle.
constexpr float kAngleSpread = 5.0f;

DuelControl* Duel() {
    return DuelControl::Current();
}

GameObject* Child(GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

void BotController::Awake() {
    ClaimInstance();
}

void BotController::Start() {
    StartCoroutine(StartRoutine());
}

bool BotController::Stopped() const {
    const DuelControl* duel = Duel();
    return !duel || duel->IsGameOver() || duel->IsGamePaused();
}

engine::Routine BotController::StartRoutine() {
    const InventoryController* inv = InventoryController::instance();
    if (inv) pName = inv->multiEnemyName;
    co_await engine::WaitForSeconds{kEntryWaitSeconds};
    std::vector<int> items = inv ? inv->multiBotItems : std::vector<int>{};
    // Pads a short or absent list with zeros, so the fixed indexes below exist: {2} becomes {2, 0,
    // 0, 0, 0}.
    items.resize(5, 0);
    botBowType = items[0];
    botArrowType = items[3];
    // Any type other than strong or flamed gets the normal arrow.
    botArrowPrefab = botArrowType == static_cast<int>(ArrowType::Strong)   ? botArrowStrong
                     : botArrowType == static_cast<int>(ArrowType::Flamed) ? botArrowFlamed
                                                                           : botArrowNormal;
    if (DuelControl* duel = Duel()) duel->EnemyCurrentItemsListReceived(items);
    botArrows.clear();
    // Placed before the arrow is created, because the arrow takes its position from the enemy bow.
    SetRandomPosition();
    InstantiateBotArrow();
}

void BotController::SetRandomPosition() {
    const float x = engine::Random::Range(-6.0f, -3.0f);
    const float y = engine::Random::Range(-3.0f, 1.0f);
    DuelControl* duel = Duel();
    if (!duel) return;
    duel->SetEnemyStartPosition({x, y, 0.0f});
    duel->SetEnemyName(pName);
}

void BotController::InstantiateBotArrow() {
    DuelControl* duel = Duel();
    if (!duel || !botArrowPrefab) return;
    GameObject* nock = Child(duel->EnemyBow(), "arrow");
    // Without a nock the arrow starts at the enemy figure's position.
    const Vector3 at = nock ? nock->transform().position() : duel->Data().enemyPos;
    GameObject& arrow = engine::Instantiate(*botArrowPrefab, at, engine::Quaternion::identity());
    // Must be set before AimFire starts, as that routine copies it to know its own arrow.
    activeArrow = arrow;
    botArrows.push_back(activeArrow);
    if (auto* movement = arrow.GetComponent<BotArrowMovement>())
        movement->strong = botArrowType == static_cast<int>(ArrowType::Strong);
    const auto& sprites = duel->Data().looks.arrowRightSprites;
    // A bow type outside the list leaves the template's sprite and its facing as they are.
    if (auto* sr = arrow.GetComponent<engine::SpriteRenderer>();
        sr && botBowType >= 0 && botBowType < static_cast<int>(sprites.size())) {
        sr->sprite = sprites[static_cast<std::size_t>(botBowType)];
        sr->flipX = true;
    }
    StartCoroutine(AimFire());
}

void BotController::Update() {
    if (Stopped()) return;
    // Creating an arrow replaces activeArrow with one not yet thrown, so this fires once per
    // throw. If the active arrow is gone, none is made here.
    if (const GameObject* arrow = activeArrow.get())
        if (const auto* movement = arrow->GetComponent<BotArrowMovement>();
            movement && movement->isThrown)
            InstantiateBotArrow();
}

engine::Routine BotController::AimFire() {
    // Kept to compare after the waits: StartNewRound may have put another arrow in its place.
    const engine::Ref<GameObject> a = activeArrow;
    DuelControl* duel = Duel();
    CalcBowAngle();
    ChangeBowAngle();
    co_await engine::WaitForSeconds{kDrawStepSeconds};
    // States 2 and 3 last 0.05 seconds each, and the full draw, 4, is held for 0.1 to 0.3. The
    // angle is drawn anew at each step, so the bow wavers while it aims.
    for (int state = 2; state <= 4; ++state) {
        if (Stopped()) co_return;
        duel->BowPullEnemy(state);
        ChangeBowAngle();
        co_await engine::WaitForSeconds{state < 4 ? kDrawStepSeconds
                                                  : engine::Random::Range(0.1f, 0.3f)};
    }
    ChangeBowAngle();
    co_await engine::WaitForSeconds{engine::Random::Range(0.1f, 0.3f)};
    ChangeBowAngle();
    const float t = duel->ArrowStartAnimTime();
    // With a start time of 1 the last wait is 1 to 1.5 seconds.
    co_await engine::WaitForSeconds{engine::Random::Range(t, t + 0.5f)};
    // Checked again after the waits, so that an arrow that was destroyed or replaced is not
    // thrown.
    if (Stopped() || !a || activeArrow != a) co_return;
    if (auto* movement = a->GetComponent<BotArrowMovement>()) movement->Throw();
}

void BotController::CalcBowAngle() {
    const DuelControl* duel = Duel();
    const GameObject* head = duel ? duel->PlayerHead() : nullptr;
    // With no target or arrow the last idealZAngle stays in use.
    if (!head || !activeArrow) return;
    const Vector3 target = head->transform().position() + Vector3{0.0f, kAimAboveHead, 0.0f};
    const Vector3 from = activeArrow->transform().position();
    const Vector3 d = (target - from).normalized();
    // The clamp keeps a rounding error just past 1 from making the arc cosine NaN. From (4, -1) to
    // a target at (-4, 5), d is (-0.8, 0.6) and the angle about 36.9; the arrow is below, so
    // idealZAngle becomes -36.9.
    const float a = engine::Mathf::Acos(std::clamp(-d.x, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
    idealZAngle = from.y < target.y ? -a : a;
}

void BotController::ChangeBowAngle() {
    DuelControl* duel = Duel();
    if (!duel) return;
    // An ideal of -36.9 gives -41.9 to -31.9. This sways only the bow and head: Throw aims at the
    // target point itself.
    const float r = engine::Random::Range(idealZAngle - kAngleSpread, idealZAngle + kAngleSpread);
    if (GameObject* bow = duel->EnemyBow())
        bow->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, r));
    // The head follows the bow at half its angle.
    if (GameObject* head = duel->EnemyHead())
        head->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, r / 2.0f));
}

void BotController::StartNewRound() {
    SetRandomPosition();
    DestroyBotArrows();
    // Catches an active arrow still in flight, which DestroyBotArrows passes over.
    if (GameObject* arrow = activeArrow.get()) engine::Destroy(*arrow);
    InstantiateBotArrow();
}

void BotController::DestroyBotArrows() {
    for (auto& arrow : botArrows) {
        GameObject* go = arrow.get();
        if (!go) continue;
        auto* body = go->GetComponent<engine::Rigidbody2D>();
        // Throw makes the body non-kinematic, so a kinematic one is either still nocked or stuck.
        if (body && body->isKinematic()) engine::Destroy(*go);
    }
    // Arrows in flight are dropped from the list too; they destroy themselves below the floor.
    botArrows.clear();
}

void BotController::RematchRequest() {
    StartCoroutine(RematchDecision());
}

engine::Routine BotController::RematchDecision() {
    co_await engine::WaitForSeconds{engine::Random::Range(0.0f, 3.0f)};
    // Accepts about half the time.
    const bool accept = engine::Random::Range(0.0f, 1.0f) >= 0.5f;
    // The duel is looked up after the wait, as it may have ended meanwhile.
    if (DuelControl* duel = Duel()) duel->ReceivedRematchRPC(accept);
}
