/*
 * Runs the duel scene: entry and countdown, health and hits, the look of both figures, and the
 * supply of arrows. Local data goes out through the serializer ms, while the opponent's position,
 * name, items and bow angle come in through the setters here. Deaths and rematches are handed to
 * DuelRounds, departures to DuelExit. The local player's own death is decided here only against a
 * bot; in an online duel it comes through PlayerKilled. The flags isGameOver, isGamePaused and the
 * two dying flags decide what may still happen.
 */
#include "online/MultiGameContPhoton.hpp"

#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "online/ArrowMovementPhoton.hpp"
#include "online/DuelEquipment.hpp"
#include "online/DuelExit.hpp"
#include "online/DuelRounds.hpp"
#include "online/LobyPhoton.hpp"
#include "online/MultiSerializerScript.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/realtime/Realtime.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/FirebaseController.hpp"

#include <utility>

using engine::Realtime;
using engine::Vector3;

namespace {

constexpr float kEntryWaitSeconds = 3.0f;
constexpr float kBackgroundTimeout = 5.0f;
// While the opponent's figure is hidden, FixedUpdate tries to fetch its position once in this many
// steps.
constexpr int kHiddenOpponentSteps = 10;
// Health bars float this far above the figures' feet, a little outward.
constexpr float kBarHeight = 1.7f;
constexpr float kBarSide = 0.1f;
// Figures mirror about this x.
constexpr float kMirrorX = 0.3f;
// From 100 health, two body hits kill (100 - 50 - 50 = 0). Three leg hits do too (100 - 3 * 34 =
// -2), while one of each leaves 16.
constexpr int kBodyDamage = 50;
constexpr int kLegDamage = 34;

SoundController* Sounds() {
    return SoundController::instance();
}

// Accepts a null parent and returns null when the path is not found, so callers need a single
// check for both cases.
engine::GameObject* Child(engine::GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

} // namespace

void MultiGameContPhoton::Awake() {
    // When the claim fails, this object must not become the current duel, and its rounds_ and
    // exit_ stay unset.
    if (!ClaimInstance()) return;
    BecomeCurrent(*this);
    rounds_ = GetComponent<DuelRounds>();
    exit_ = GetComponent<DuelExit>();
}

void MultiGameContPhoton::Start() {
    StartCoroutine(SceneEntryRoutine());
}

bool MultiGameContPhoton::IsBotDuel() const {
    const InventoryController* inventory = InventoryController::instance();
    // Without an inventory the duel counts as an online one.
    return inventory && inventory->multiPlayWithBot;
}

std::string MultiGameContPhoton::StoredName() const {
    return SettingsStore::GetString(LobyPhoton::kMultiPlayerNameKey, "");
}

// The order matters: the items choose arrowPrefab before the first arrow is made, and the
// serializer must exist before the position and name can be sent. The wait of three seconds
// matches the three countdown steps of one second each.
engine::Routine MultiGameContPhoton::SceneEntryRoutine() {
    playerHealth = enemyHealth = 100;
    if (IsBotDuel() && botContPrefab) engine::Instantiate(*botContPrefab);
    playTimeStart = engine::Time::time();
    if (playerNameText) playerNameText->text = StoredName();
    SetCurrentItems();
    StartCoroutine(Anim321Routine());
    co_await engine::WaitForSeconds{kEntryWaitSeconds};

    // LoadMultiMain stopped the queue before the scene change. From here on the opponent's waiting
    // messages can be delivered.
    Realtime::SetMessageQueueRunning(true);
    engine::GameObject& serializer =
        Realtime::Instantiate(kSerializerTemplate, Vector3{}, engine::Quaternion::identity(), 0);
    ms = serializer.GetComponent<MultiSerializerScript>();
    // The order bow, helmet, armor, arrow, shield is the one EnemyCurrentItemsListReceived reads
    // by index. Both must change together.
    if (const InventoryController* inv = InventoryController::instance(); inv && ms)
        ms->SendCurrentItemsRPC(
            {static_cast<int>(inv->currentBow), static_cast<int>(inv->currentHelmet),
             static_cast<int>(inv->currentArmor), static_cast<int>(inv->currentArrow),
             static_cast<int>(inv->currentShield)});
    // Also sends the position and name, which does nothing while ms is null. That is why it
    // follows the creation of the serializer.
    SetRandomPosition();
    if (player) playerPos = player->transform().position();
    if (enemy) enemyPos = enemy->transform().position();
    playerArrows.clear();
    InstantiatePlayerArrow();
    playerScore = enemyScore = 0;
    if (playerScoreText) playerScoreText->text = "0";
    if (enemyScoreText) enemyScoreText->text = "0";
    Realtime::SetBackgroundTimeout(kBackgroundTimeout);
    FirebaseController::LogEvent("MultiPlayer");
}

engine::Routine MultiGameContPhoton::Anim321Routine() {
    for (const char* step : {"3", "2", "1"}) {
        // The step is started, not awaited. It takes 0.7 + 0.3 seconds, so it is due to end as the
        // next one begins and the two do not compete for the label.
        StartCoroutine(Anim321PartRoutine(step));
        co_await engine::WaitForSeconds{1.0f};
    }
}

engine::Routine MultiGameContPhoton::Anim321PartRoutine(std::string text) {
    engine::Text* label = countDownText.get();
    if (!label) co_return;
    engine::GameObject& go = label->gameObject();
    go.transform().SetLocalScale({0.3f, 0.3f, 1.0f});
    label->text = text;
    // The tweens run over several frames, in which the label may be destroyed. They hold this
    // reference and check it at each step instead of keeping the raw pointer.
    engine::Ref<engine::Text> ref(label);
    auto alphaTo = [ref](float from, float to) {
        return [ref, from, to](float t) {
            // Linear blend: from 1 to 0 at t = 0.25 the alpha is 0.75.
            if (engine::Text* l = ref.get()) l->color.a = from + (to - from) * t;
        };
    };
    StartCoroutine(engine::Tween::Run(0.1f, engine::Ease::Linear, alphaTo(label->color.a, 1.0f)));
    StartCoroutine(engine::Tween::Scale(go, {1.0f, 1.0f, 1.0f}, 0.7f, engine::Ease::OutQuart));
    co_await engine::WaitForSeconds{0.7f};
    if (SoundController* s = Sounds()) s->PlayCountDownSound(0.0f);
    if (ref) StartCoroutine(engine::Tween::Run(0.3f, engine::Ease::Linear, alphaTo(1.0f, 0.0f)));
    co_await engine::WaitForSeconds{0.3f};
}

// The x range keeps the player on the left. Mirrored by SetEnemyStartPosition, the same range puts
// the figure between 3.3 and 6.3 on the opponent's screen, so the two never start on top of each
// other.
void MultiGameContPhoton::SetRandomPosition() {
    const float x = engine::Random::Range(-6.0f, -3.0f);
    const float y = engine::Random::Range(-3.0f, 1.0f);
    if (player) {
        player->transform().SetPosition({x, y, 0.0f});
        playerPos = player->transform().position();
    }
    PlaceBar(playerHealthSlider, {x - kBarSide, y + kBarHeight, 0.0f});
    if (playerHealthSlider) playerHealthSlider->gameObject().SetActive(true);
    SendPositionAndName();
}

void MultiGameContPhoton::SendPositionAndName() {
    if (ms && player) ms->SendPlayerPosAndNAmeRPC(player->transform().position(), StoredName());
}

void MultiGameContPhoton::SetEnemyStartPosition(Vector3 pos) {
    if (engine::GameObject* e = enemy.get()) {
        // Each client shows itself on the left, so the received x is mirrored: -4.0 becomes 4.3.
        // The two x values always add up to kMirrorX.
        e->transform().SetPosition({kMirrorX - pos.x, pos.y, pos.z});
        // FixedUpdate takes an inactive figure as a sign that no position has arrived, so
        // activating it also ends the repeated requests.
        e->SetActive(true);
        enemyPos = e->transform().position();
    }
    PlaceBar(enemyHealthSlider, {enemyPos.x + kBarSide, enemyPos.y + kBarHeight, enemyPos.z});
    if (enemyHealthSlider) enemyHealthSlider->gameObject().SetActive(true);
}

void MultiGameContPhoton::SetEnemyName(const std::string& eName) {
    // The name comes from the other client, so its length is limited before it is stored or shown.
    const std::string name = DuelEquipment::CapName(eName, kMaxEnemyNameBytes);
    if (InventoryController* inventory = InventoryController::instance())
        inventory->multiEnemyName = name;
    if (enemyNameText) enemyNameText->text = name;
}

void MultiGameContPhoton::EnemyCurrentItemsListReceived(const std::vector<int>& items) {
    // A list that does not pass validation leaves the previous types in place, and the figure is
    // then dressed in those.
    if (const auto valid = DuelEquipment::Validate(items)) {
        enemyBowType = (*valid)[0];
        enemyHelmetType = (*valid)[1];
        enemyArmorType = (*valid)[2];
        enemyArrowType = (*valid)[3];
        enemyShieldType = (*valid)[4];
    }
    SetCurrentItemsEnemy();
}

void MultiGameContPhoton::PosAndNameReqReceived() {
    if (isGameOver || isGamePaused) return;
    SendPositionAndName();
}

void MultiGameContPhoton::PlayerKilled() {
    // A repeated or forged call must not kill twice; after the end it still counts (a draw).
    if (isPlayerDying || !rounds_) return;
    rounds_->KillPlayer();
}

void MultiGameContPhoton::EnemyHeadShot() {
    enemyHealth = 0;
    // The part is noted before the kill is requested, so it is already the head when the kill
    // runs.
    if (enemyHead) lastShotEnemyPart = enemyHead->GetComponent<engine::Rigidbody2D>();
    KillEnemyUnlessDying();
    if (SoundController* s = Sounds()) s->PlayHitHeadSound(0.0f);
}

void MultiGameContPhoton::EnemyHit(int damage, const std::string& aName, std::string_view part) {
    lastArrowName = aName;
    enemyHealth -= damage;
    if (engine::GameObject* hit = Child(enemy.get(), part))
        lastShotEnemyPart = hit->GetComponent<engine::Rigidbody2D>();
    const InventoryController* inv = InventoryController::instance();
    // The burning follows the arrow type of the shooter: the local inventory here, enemyArrowType
    // in PlayerHit.
    if (inv && inv->currentArrow == ArrowType::Flamed && rounds_) rounds_->Burn(true);
    if (enemyHealth <= 0) KillEnemyUnlessDying();
}

// The single gate for kills caused by shots: it drops one for an enemy already dying and parks one
// while a hold is active.
void MultiGameContPhoton::KillEnemyUnlessDying() {
    if (isEnemyDying || !rounds_) return;
    if (killHolds_ > 0)
        killHeld_ = true;
    else
        rounds_->KillEnemy();
}

void MultiGameContPhoton::HoldKills(bool hold) {
    // Holds nest. After two holds and a deadly shot, the first release changes nothing and the
    // second performs the kill. Every hold needs its release, or the count never returns to zero.
    killHolds_ += hold ? 1 : -1;
    // The exchange runs only once the last hold is gone, so a parked kill is not forgotten at an
    // inner release, and it is carried out at most once.
    if (hold || killHolds_ > 0 || !std::exchange(killHeld_, false)) return;
    KillEnemyUnlessDying();
}

void MultiGameContPhoton::EnemyBodyShot(const std::string& aName) {
    // An arrow may touch several parts. After a body hit, a leg contact of the same arrow is
    // ignored and the enemy keeps 50 of 100 health instead of dropping to 16. Only the latest name
    // is remembered, so arrow names must differ from shot to shot.
    if (aName == lastArrowName) return;
    EnemyHit(kBodyDamage, aName, "body");
    if (SoundController* s = Sounds()) s->PlayHitBodySound(0.0f);
}

void MultiGameContPhoton::EnemyLegShot(const std::string& aName) {
    if (aName == lastArrowName) return;
    EnemyHit(kLegDamage, aName, "legs");
    if (SoundController* s = Sounds()) s->PlayHitLegSound(0.0f);
}

void MultiGameContPhoton::PlayerHeadShot() {
    playerHealth = 0;
    if (playerHead) lastShotPlayerPart = playerHead->GetComponent<engine::Rigidbody2D>();
    if (SoundController* s = Sounds()) s->PlayHitHeadSound(0.0f);
    // Against a bot nobody else reports the death, so it is decided here. In an online duel health
    // only drops to zero and the kill waits for PlayerKilled.
    if (IsBotDuel() && !isPlayerDying && rounds_) rounds_->KillPlayer();
}

void MultiGameContPhoton::PlayerHit(int damage, const std::string& aName, std::string_view part) {
    lastEnemyArrowName = aName;
    playerHealth -= damage;
    if (engine::GameObject* hit = Child(player.get(), part))
        lastShotPlayerPart = hit->GetComponent<engine::Rigidbody2D>();
    if (enemyArrowType == static_cast<int>(ArrowType::Flamed) && rounds_) rounds_->Burn(false);
}

void MultiGameContPhoton::PlayerBodyShot(const std::string& aName) {
    if (aName == lastEnemyArrowName) return;
    // The child is called "body1" on the player's figure but "body" on the enemy's. With a path
    // that is not found, lastShotPlayerPart would keep the part of an earlier hit.
    PlayerHit(kBodyDamage, aName, "body1");
    if (SoundController* s = Sounds()) s->PlayHitBodySound(0.0f);
    if (IsBotDuel() && playerHealth <= 0 && !isPlayerDying && rounds_) rounds_->KillPlayer();
}

void MultiGameContPhoton::PlayerLegShot(const std::string& aName) {
    if (aName == lastEnemyArrowName) return;
    PlayerHit(kLegDamage, aName, "legs");
    if (SoundController* s = Sounds()) s->PlayHitLegSound(0.0f);
    if (IsBotDuel() && playerHealth <= 0 && !isPlayerDying && rounds_) rounds_->KillPlayer();
}

void MultiGameContPhoton::SetLastShotEnemyPart(engine::Rigidbody2D* rb) {
    lastShotEnemyPart = rb;
}

void MultiGameContPhoton::SetLastShotPlayerPart(engine::Rigidbody2D* rb) {
    lastShotPlayerPart = rb;
}

void MultiGameContPhoton::CoinAdd(int n) {
    Wallet::AddCoins(n);
}

void MultiGameContPhoton::ButtonRematchTick() {
    if (rounds_) rounds_->RematchTick();
}

void MultiGameContPhoton::ButtonRematchCross() {
    if (rounds_) rounds_->RematchCross();
}

void MultiGameContPhoton::ChangeEnemyBowRotation(float syncRotation) {
    // Brings angles above 180 to their negative equal before the head takes half of them. 350
    // becomes -10, so the bow turns to 10 and the head to 5; half of 350 would turn the head by
    // 175. The minus sign below mirrors the rotation for the facing figure.
    const float z = syncRotation > 180.0f ? syncRotation - 360.0f : syncRotation;
    if (enemyBow) enemyBow->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, -z));
    if (enemyHead)
        enemyHead->transform().SetRotation(engine::Quaternion::Euler(0.0f, 0.0f, -z / 2.0f));
}

void MultiGameContPhoton::ReceivedRematchRPC(bool accept) {
    // Set for a refusal too, so that an answer of no can be told from no answer yet.
    rematchRPCreceived = true;
    if (accept) rematchAcceptedByEnemy = true;
}

// Recovers an online duel in which the opponent's position has not arrived: with both players in
// the room, it replaces the serializer and asks for position and name again. PosAndNameReqReceived
// is the answering side.
void MultiGameContPhoton::FixedUpdate() {
    if (isGameOver || isGamePaused) return;
    fixedCounter += 1;
    if (fixedCounter % kHiddenOpponentSteps != 0) return;
    if (IsBotDuel() || !enemy || enemy->activeSelf() || !ms) return;
    const engine::RealtimeRoom* room = Realtime::CurrentRoom();
    if (!room || room->playerCount() != 2) return;
    // The old serializer is removed first, so that this client does not keep two of them in the
    // room.
    Realtime::Destroy(ms->gameObject());
    engine::GameObject& serializer =
        Realtime::Instantiate(kSerializerTemplate, Vector3{}, engine::Quaternion::identity(), 0);
    ms = serializer.GetComponent<MultiSerializerScript>();
    if (ms) ms->SendPosAndNameRequestRPC();
    fixedCounter = 0;
}

void MultiGameContPhoton::Update() {
    if (playerHealthSlider)
        playerHealthSlider->SetValueWithoutNotify(static_cast<float>(playerHealth));
    if (enemyHealthSlider)
        enemyHealthSlider->SetValueWithoutNotify(static_cast<float>(enemyHealth));
    if (playerHealthSliderFill && playerHealthSlider) {
        // A slider without a positive maximum falls back to 100, which avoids a division by zero.
        // The gradient is read by the share of health lost: 0 at full health, 0.5 at 50 of 100.
        const float max = playerHealthSlider->maxValue > 0 ? playerHealthSlider->maxValue : 100.0f;
        engine::Color c = playerHealthSliderFillColor.Evaluate(1.0f - playerHealth / max);
        // Keeps the bar opaque whatever alpha the gradient holds.
        c.a = 1.0f;
        playerHealthSliderFill->color = c;
    }
    // Catches health that reached zero by any route. It does not look at killHolds_, so a hold
    // delays a kill until the next Update at the latest.
    if (!isEnemyDying && enemyHealth <= 0 && rounds_) rounds_->KillEnemy();
    if (IsBotDuel() && !isPlayerDying && playerHealth <= 0 && rounds_) rounds_->KillPlayer();
    if (isGameOver || isGamePaused) return;
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ButtonHome();
    if (!IsBotDuel()) {
        // A lost connection ends the duel as the opponent leaving would, without coins.
        if (!Realtime::IsConnected() || !Realtime::InRoom()) {
            if (exit_) exit_->EnemyLeft(true);
            return;
        }
        // The room is used without a null check, which relies on the InRoom test just above. Keep
        // the two in this order.
        if (const engine::RealtimeRoom* room = Realtime::CurrentRoom(); room->playerCount() <= 1) {
            if (exit_) exit_->EnemyLeft(false);
            return;
        }
    }
    // A thrown arrow is replaced at once. The new one becomes activeArrow and is not thrown yet,
    // so each throw brings one replacement.
    if (const engine::GameObject* arrow = activeArrow.get())
        if (const auto* movement = arrow->GetComponent<ArrowMovementPhoton>();
            movement && movement->isThrown)
            InstantiatePlayerArrow();
}

void MultiGameContPhoton::InstantiatePlayerArrow() {
    StartCoroutine(SadakAnimationRoutine());
    engine::GameObject* nock = Child(playerBow.get(), "Arrow");
    // Without a nock on the bow the arrow starts at the figure's stored position.
    const Vector3 at = nock ? nock->transform().position() : playerPos;
    if (arrowPrefab.empty()) return;
    engine::GameObject& arrow =
        Realtime::Instantiate(arrowPrefab, at, engine::Quaternion::identity(), 0);
    activeArrow = arrow;
    const InventoryController* inv = InventoryController::instance();
    const int bow = inv ? static_cast<int>(inv->currentBow) : 0;
    // The sprite follows the bow, not the arrow type. A bow number beyond the list leaves the
    // arrow without a sprite.
    if (auto* sr = arrow.GetComponent<engine::SpriteRenderer>())
        sr->sprite = bow < static_cast<int>(looks.arrowRightSprites.size())
                         ? looks.arrowRightSprites[static_cast<std::size_t>(bow)]
                         : nullptr;
    playerArrows.push_back(activeArrow);
}

void MultiGameContPhoton::ButtonHome() {
    if (SoundController* s = Sounds()) s->PlayButtonClickSound(0.0f);
    // Only opens the question; the duel goes on behind it until the player confirms.
    if (sureLeaveScreen) sureLeaveScreen->SetActive(true);
}

void MultiGameContPhoton::ButtonSureLeaveScreenNo() {
    if (sureLeaveScreen) sureLeaveScreen->SetActive(false);
}

void MultiGameContPhoton::ButtonSureLeaveScreenYes() {
    if (sureLeaveScreen) sureLeaveScreen->SetActive(false);
    if (exit_) exit_->Leave();
}

void MultiGameContPhoton::OnApplicationPause(bool paused) {
    // Going to the background leaves the duel at once, without the question ButtonHome asks.
    if (paused && exit_) exit_->Leave();
}

void MultiGameContPhoton::AddPlayTimeOnce() {
    // The time counts from scene entry, so a second call would add the same stretch again.
    // Fractions are cut: 95.8 seconds count as 95.
    if (playTimeAdded_) return;
    playTimeAdded_ = true;
    if (InventoryController* inventory = InventoryController::instance())
        inventory->Add2HoursPlayed(static_cast<int>(engine::Time::time() - playTimeStart));
}

void MultiGameContPhoton::PlaceBar(const engine::Ref<engine::Slider>& bar, Vector3 world) {
    engine::Slider* slider = bar.get();
    const engine::Camera* cam = engine::Camera::main();
    if (!slider || !cam) return;
    auto* rect = slider->GetComponent<engine::RectTransform>();
    const engine::Canvas* canvas = engine::RectTransform::RootCanvas(slider->transform());
    if (!rect || !canvas) return;
    const Vector3 screen = cam->WorldToScreenPoint(world);
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {0.0f, 0.0f};
    // With both anchors at the lower left corner, the position is the screen point in canvas
    // units. At a scale factor of 1.5, the pixel (540, 960) becomes (360, 640).
    rect->anchoredPosition = engine::Vector2{screen.x, screen.y} / canvas->scaleFactor();
}

void MultiGameContPhoton::SetCurrentItems() {
    InventoryController* inv = InventoryController::instance();
    if (!inv) return;
    const auto arrowKind = static_cast<std::size_t>(inv->currentArrow);
    // A kind beyond the list gives an empty name, for which InstantiatePlayerArrow makes no arrow.
    arrowPrefab = arrowKind < arrowPrefabs.size() ? arrowPrefabs[arrowKind] : std::string();
    // The bow whose time has run out is given back before currentBow is read, so the figure is
    // dressed in the bow the inventory holds afterwards.
    if (inv->currentBow == BowType::Chukonu && inv->GetChukonuRemainingTime() < 0)
        inv->BowReturn(BowType::Chukonu);
    const int bow = static_cast<int>(inv->currentBow);
    if (player)
        looks.Dress(*player, playerHead.get(), false, static_cast<int>(inv->currentHelmet),
                    static_cast<int>(inv->currentArmor), bow);
    if (playerBow)
        looks.DressBow(*playerBow, false, bow, bowState == 0 ? 1 : bowState,
                       static_cast<int>(inv->currentArrow));
}

void MultiGameContPhoton::SetCurrentItemsEnemy() {
    if (enemy)
        looks.Dress(*enemy, enemyHead.get(), true, enemyHelmetType, enemyArmorType, enemyBowType);
    if (enemyBow) looks.DressBow(*enemyBow, true, enemyBowType, 1, enemyArrowType);
}

namespace {

void PlayDrawSound(int state) {
    SoundController* s = Sounds();
    if (!s) return;
    switch (state) {
    case 1:
        s->PlayYayGerme1Sound(0.0f);
        break;
    case 2:
        s->PlayYayGerme2Sound(0.0f);
        break;
    case 3:
        s->PlayYayGerme3Sound(0.0f);
        break;
    default:
        s->PlayYayGerme4Sound(0.0f);
        break;
    }
}

// A fresh bow object of the pull state under the figure, in place of the old one.
engine::GameObject* SwapBow(engine::Ref<engine::GameObject>& bow, const engine::Template* prefab,
                            engine::GameObject* figure, Vector3 local) {
    // Checked before anything is destroyed, so the old bow stays in place when no new one can be
    // made. The null result tells the caller to skip the dressing.
    if (!prefab || !figure) return nullptr;
    if (engine::GameObject* old = bow.get()) engine::Destroy(*old);
    engine::GameObject& fresh = engine::Instantiate(*prefab, &figure->transform());
    fresh.transform().SetLocalPosition(local);
    bow = fresh;
    return &fresh;
}

} // namespace

void MultiGameContPhoton::BowPull(int state) {
    // States run from 1 to 4 and select prefab state - 1, so state 3 uses index 2. Anything else
    // would index outside the list.
    if (state < 1 || state > 4) return;
    engine::GameObject* bow =
        SwapBow(playerBow, playerBowPrefabs[static_cast<std::size_t>(state - 1)], player.get(),
                playerBowLocal);
    PlayDrawSound(state);
    // The swapped-in bow comes straight from its prefab, so it has to be dressed again after every
    // change of state.
    if (const InventoryController* inv = InventoryController::instance(); inv && bow)
        looks.DressBow(*bow, false, static_cast<int>(inv->currentBow), state,
                       static_cast<int>(inv->currentArrow));
    bowState = static_cast<std::uint8_t>(state);
}

void MultiGameContPhoton::BowPullEnemy(int state) {
    if (state < 1 || state > 4) return;
    engine::GameObject* bow = SwapBow(
        enemyBow, enemyBowPrefabs[static_cast<std::size_t>(state - 1)], enemy.get(), enemyBowLocal);
    PlayDrawSound(state);
    if (bow) looks.DressBow(*bow, true, enemyBowType, state, enemyArrowType);
}

void MultiGameContPhoton::ChangeBowRotation(engine::Quaternion q) {
    // Keeps only the turn about z, so the bow stays in the picture plane.
    if (playerBow) playerBow->transform().SetRotation({0.0f, 0.0f, q.z, q.w});
    if (playerHead)
        playerHead->transform().SetRotation(
            engine::Quaternion{0.0f, 0.0f, q.z * 0.5f, q.w}.normalized());
    engine::GameObject* nock = Child(playerBow.get(), "Arrow");
    // The waiting arrow is an object of its own, so it has to be moved to the nock whenever the
    // bow turns.
    if (activeArrow && nock) activeArrow->transform().SetPosition(nock->transform().position());
}

engine::Routine MultiGameContPhoton::SadakAnimationRoutine() {
    static constexpr std::string_view kDrawnParts[] = {"upperArmRight", "lowerArmRight",
                                                       "handRight", "Arrow"};
    if (playerStartArrow) pstart = engine::Instantiate(*playerStartArrow);
    // The drawing arm and the arrow on the bow are hidden while the separate quiver animation
    // shows them.
    for (std::string_view part : kDrawnParts)
        if (engine::GameObject* go = Child(playerBow.get(), part)) go->SetActive(false);
    co_await engine::WaitForSeconds{arrowStartAnimTime};
    // Removed before the early exit below, so that the animation does not stay on screen when the
    // duel has ended.
    if (engine::GameObject* anim = pstart.get()) engine::Destroy(*anim);
    if (isGameOver || (isGamePaused && isPlayerDying)) co_return;
    for (std::string_view part : kDrawnParts)
        if (engine::GameObject* go = Child(playerBow.get(), part)) go->SetActive(true);
}
