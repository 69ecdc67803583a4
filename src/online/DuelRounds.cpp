/*
 * Runs what follows a death in the duel, as coroutines over the DuelData shared through
 * DuelControl. A kill sequence raises the pause and dying flags and the score, drops the figure
 * and waits two seconds, then replaces it and starts a round, or calls GameOver when a score has
 * reached the number of rounds. GameOver pays the coins and opens the end board, whose rematch
 * buttons lead to a fresh scene or out to the lobby. The two kill sequences can overlap and use
 * each other's dying flag to agree on who sets up the next round.
 */
#include "online/DuelRounds.hpp"

#include "core/InventoryController.hpp"
#include "core/ItemTypes.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "online/BotController.hpp"
#include "online/DuelControl.hpp"
#include "online/DuelData.hpp"
#include "online/DuelTexts.hpp"
#include "online/MultiSerializerScript.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/physics/PolygonCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/realtime/Realtime.hpp"
#include "services/AdController.hpp"

using engine::GameObject;
using engine::Realtime;

namespace {

constexpr float kBurnTick = 0.06f;
// With half a second between polls this gives the opponent 10 s to answer.
constexpr int kRematchPolls = 20;
constexpr float kRematchPollSeconds = 0.5f;
constexpr float kLastPush = 800.0f;

SoundController* Sounds() {
    return SoundController::instance();
}

InventoryController* Inventory() {
    return InventoryController::instance();
}

GameObject* Child(GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Every body of the figure and its active children, but not arrows stuck in it or its stand.
void CollectBodies(GameObject& go, std::vector<engine::Rigidbody2D*>& out) {
    if (go.CompareTag("Arrow") || go.CompareTag("EnemyArrow") || go.CompareTag("Platform")) return;
    if (auto* body = go.GetComponent<engine::Rigidbody2D>()) out.push_back(body);
    for (engine::Transform* child : go.transform().children())
        if (child->gameObject().activeSelf()) CollectBodies(child->gameObject(), out);
}

} // namespace

DuelControl& DuelRounds::Control() const {
    return *DuelControl::Current();
}

DuelData& DuelRounds::Duel() const {
    return Control().Data();
}

void DuelRounds::KillEnemy() {
    StartCoroutine(KillEnemyAnimRoutine());
}

void DuelRounds::KillPlayer() {
    StartCoroutine(KillPlayerAnimRoutine());
}

void DuelRounds::Burn(bool enemy) {
    StartCoroutine(FlamedArrowShotRoutine(enemy));
}

engine::Routine DuelRounds::FlamedArrowShotRoutine(bool enemy) {
    DuelData& duel = Duel();
    GameObject* figure = enemy ? duel.enemy.get() : duel.player.get();
    if (!figure) co_return;
    const engine::Vector3 s = figure->transform().position();
    // Notices when the figure is destroyed during a wait; a replacement in duel.enemy or
    // duel.player is not the one that was hit.
    engine::Ref<GameObject> victim(figure);
    float i = static_cast<float>(enemy ? duel.enemyHealth : duel.playerHealth);
    // The number of ticks is fixed at the start and includes 0: from a health of 40 it makes 41
    // ticks, about 2.5 s, and takes the health to -1 unless something stops it first. Health is
    // lowered in steps, not set, so damage from other hits is kept.
    while (i >= 0.0f) {
        (enemy ? duel.enemyHealth : duel.playerHealth) -= 1;
        co_await engine::WaitForSeconds{kBurnTick};
        if (enemy ? duel.isEnemyDying : duel.isPlayerDying) co_return;
        if (!victim || victim->transform().position() != s) co_return;
        i -= 1.0f;
    }
}

void DuelRounds::DestroyStuckArrows() {
    DuelData& duel = Duel();
    for (auto& arrow : duel.playerArrows) {
        GameObject* go = arrow.get();
        if (!go) continue;
        auto* body = go->GetComponent<engine::Rigidbody2D>();
        // Only kinematic arrows, the stuck ones, are destroyed; those still moving are left alone,
        // though the list is emptied of both.
        if (body && body->isKinematic()) Realtime::Destroy(*go);
    }
    duel.playerArrows.clear();
}

void DuelRounds::DestroyBotArrows() {
    if (BotController* bot = BotController::instance()) bot->DestroyBotArrows();
}

void DuelRounds::Ragdoll(bool enemy) {
    DuelData& duel = Duel();
    GameObject* figure = enemy ? duel.enemy.get() : duel.player.get();
    if (!figure) return;
    static constexpr std::string_view kEnemyArms[] = {"upperArm",     "lowerArm",     "hand",
                                                      "upperArm (1)", "lowerArm (1)", "hand (1)"};
    static constexpr std::string_view kPlayerArms[] = {
        "upperArmRight", "lowerArmRight", "handRight", "upperArmLeft", "lowerArmLeft", "handLeft"};
    // The arms must be active before CollectBodies runs, since it passes over inactive children
    // and would leave them out of the fall.
    for (std::string_view arm : enemy ? std::span(kEnemyArms) : std::span(kPlayerArms))
        if (GameObject* go = Child(figure, arm)) go->SetActive(true);
    if (GameObject* bow = (enemy ? duel.enemyBow : duel.playerBow).get()) {
        for (engine::Transform* child : bow->transform().children())
            child->gameObject().SetActive(false);
        if (auto* body = bow->GetComponent<engine::Rigidbody2D>()) body->SetIsKinematic(false);
    }
    if (GameObject* helmet = Child((enemy ? duel.enemyHead : duel.playerHead).get(), "helmet"))
        if (auto* shape = helmet->GetComponent<engine::PolygonCollider2D>())
            shape->SetEnabled(false);
    std::vector<engine::Rigidbody2D*> bodies;
    CollectBodies(*figure, bodies);
    const float side = enemy ? 1.0f : -1.0f;
    for (engine::Rigidbody2D* body : bodies) {
        body->SetIsKinematic(false);
        body->AddForce({side * engine::Random::Range(50.0f, 100.0f), 0.0f});
    }
    // The part hit last gets 800 on top of its random 50 to 100. Without a recorded hit the push
    // goes to the child named "body" on the enemy and "body1" on the player.
    engine::Rigidbody2D* last =
        enemy ? duel.lastShotEnemyPart.get() : duel.lastShotPlayerPart.get();
    if (!last)
        if (GameObject* body = Child(figure, enemy ? "body" : "body1"))
            last = body->GetComponent<engine::Rigidbody2D>();
    if (last) last->AddForce({side * kLastPush, 0.0f});
}

engine::Routine DuelRounds::KillEnemyAnimRoutine() {
    DuelData& duel = Duel();
    duel.isGamePaused = true;
    // Set before the first wait, because a running burn checks this flag after each tick and stops
    // on it.
    duel.isEnemyDying = true;
    duel.playerScore += 1;
    if (duel.playerScoreText) duel.playerScoreText->text = std::to_string(duel.playerScore);
    if (duel.ms) duel.ms->SendPlayerKilledRPC();
    // The score decides the end at once, but GameOver waits until the fall is over, so a second
    // death within those two seconds still counts towards a draw.
    if (duel.playerScore >= duel.rounds) duel.isGameOver = true;
    if (InventoryController* inv = Inventory()) inv->Add2MultiTotalKills(1);
    DestroyStuckArrows();
    // With the flamed arrow type the bot's arrows stay during the fall and go with the figure two
    // seconds later.
    if (Control().IsBotDuel() && duel.enemyArrowType != static_cast<int>(ArrowType::Flamed))
        DestroyBotArrows();
    Ragdoll(true);
    if (SoundController* s = Sounds()) s->PlayDeathEnemySound(0.0f);
    co_await engine::WaitForSeconds{1.0f};
    if (SoundController* s = Sounds()) s->PlayVictorySound(0.0f);
    co_await engine::WaitForSeconds{1.0f};

    if (duel.enemyHealthSlider) duel.enemyHealthSlider->gameObject().SetActive(false);
    if (Control().IsBotDuel()) DestroyBotArrows();
    if (GameObject* bow = duel.enemyBow.get()) engine::Destroy(*bow);
    if (GameObject* figure = duel.enemy.get()) engine::Destroy(*figure);
    if (!duel.isGameOver && duel.enemyPrefab) {
        GameObject& fresh =
            engine::Instantiate(*duel.enemyPrefab, duel.enemyPos, engine::Quaternion::identity());
        duel.enemy = fresh;
        // The old bow and figure are gone, so the references are looked up again on the new one;
        // Ragdoll works on them.
        duel.enemyBow = Child(&fresh, "_EnemyBowMulti");
        duel.enemyHead = Child(&fresh, "head");
        fresh.tag = "Enemy";
        fresh.SetActive(false);
        // This part belonged to the destroyed figure; once emptied, Ragdoll falls back to the body
        // until a new hit is recorded.
        duel.lastShotEnemyPart.reset();
        Control().SetCurrentItemsEnemy();
        StartNewRound();
        // Say the enemy dies at 0 s and the player at 0.5 s. At 2 s this routine brings in a new
        // enemy but sees isPlayerDying and leaves the positions and the arrow alone; at 2.5 s the
        // player's routine finds isEnemyDying false and sets them up once for both.
        if (!duel.isPlayerDying) {
            Control().SetRandomPosition();
            Control().InstantiatePlayerArrow();
            if (Control().IsBotDuel())
                if (BotController* bot = BotController::instance()) bot->StartNewRound();
        }
        duel.isEnemyDying = false;
    }
    // The end board may already be up, from DuelExit or from the other death sequence, and the
    // coins must not be paid a second time.
    if (duel.isGameOver && !(duel.gameOverScreen && duel.gameOverScreen->activeSelf())) GameOver();
}

// The counterpart of KillEnemyAnimRoutine. Here the active arrow is destroyed before the fall,
// while the stuck arrows stay until the two seconds are over and go with the figure.
engine::Routine DuelRounds::KillPlayerAnimRoutine() {
    DuelData& duel = Duel();
    duel.isGamePaused = true;
    duel.isPlayerDying = true;
    duel.enemyScore += 1;
    if (duel.enemyScoreText) duel.enemyScoreText->text = std::to_string(duel.enemyScore);
    if (duel.enemyScore >= duel.rounds) duel.isGameOver = true;
    if (InventoryController* inv = Inventory()) inv->Add2MultiTotalDeaths(1);
    if (GameObject* anim = duel.pstart.get()) engine::Destroy(*anim);
    if (GameObject* arrow = duel.activeArrow.get()) Realtime::Destroy(*arrow);
    Ragdoll(false);
    if (SoundController* s = Sounds()) s->PlayDeathPlayerSound(0.0f);
    co_await engine::WaitForSeconds{1.0f};
    if (SoundController* s = Sounds()) s->PlayDefeatSound(0.0f);
    co_await engine::WaitForSeconds{1.0f};

    if (duel.playerHealthSlider) duel.playerHealthSlider->gameObject().SetActive(false);
    DestroyStuckArrows();
    if (Control().IsBotDuel()) DestroyBotArrows();
    if (GameObject* bow = duel.playerBow.get()) engine::Destroy(*bow);
    if (GameObject* figure = duel.player.get()) engine::Destroy(*figure);
    if (!duel.isGameOver && duel.playerPrefab) {
        GameObject& fresh =
            engine::Instantiate(*duel.playerPrefab, duel.playerPos, engine::Quaternion::identity());
        duel.player = fresh;
        duel.playerBow = Child(&fresh, "PlayerBowMulti");
        duel.playerHead = Child(&fresh, "head");
        fresh.tag = "Player";
        duel.lastShotPlayerPart.reset();
        duel.bowState = 1;
        Control().SetCurrentItems();
        // StartNewRound destroys the active arrow, so it has to run before InstantiatePlayerArrow
        // makes the new one.
        StartNewRound();
        if (!duel.isEnemyDying) {
            Control().SetRandomPosition();
            Control().InstantiatePlayerArrow();
            if (Control().IsBotDuel())
                if (BotController* bot = BotController::instance()) bot->StartNewRound();
        }
        duel.isPlayerDying = false;
    }
    if (duel.isGameOver && !(duel.gameOverScreen && duel.gameOverScreen->activeSelf())) GameOver();
}

void DuelRounds::StartNewRound() {
    DuelData& duel = Duel();
    duel.playerHealth = duel.enemyHealth = 100;
    duel.isGamePaused = false;
    if (GameObject* anim = duel.pstart.get()) engine::Destroy(*anim);
    if (GameObject* arrow = duel.activeArrow.get()) Realtime::Destroy(*arrow);
}

// Compares both scores with the number of rounds: with 3 rounds, 3 to 3 is a draw worth 100 coins,
// 3 to 1 a win worth 300, and 1 to 3 a loss that pays nothing.
void DuelRounds::GameOver() {
    DuelData& duel = Duel();
    Control().AddPlayTimeOnce();
    const bool won = duel.playerScore >= duel.rounds;
    const bool lost = duel.enemyScore >= duel.rounds;
    if (won && lost) {
        Control().CoinAdd(kDrawCoins);
        Back2Lobby(DuelTexts::Get("DRAW"), false, true);
    } else if (won) {
        Control().CoinAdd(kWinCoins);
        Back2Lobby(DuelTexts::Get("YOU_WIN"), true, false);
    } else {
        Back2Lobby(DuelTexts::Get("YOU_LOSE"), false, false);
    }
}

// Despite its name it stays in the room and only fills in the end board; leaving comes later, from
// the rematch buttons.
void DuelRounds::Back2Lobby(const std::string& goText, bool win, bool draw) {
    DuelData& duel = Duel();
    if (duel.gameOverScreen) duel.gameOverScreen->SetActive(true);
    if (duel.gameOverText) duel.gameOverText->text = goText;
    DuelTexts::UseFont(duel.gameOverText.get());
    DuelTexts::UseFont(duel.coinEarnedText.get());
    DuelTexts::UseFont(duel.rematchText.get());
    if (duel.rematchScreen) duel.rematchScreen->SetActive(true);
    // Must agree with what GameOver paid, since the amount shown is worked out again from the two
    // flags.
    const int coins = win ? kWinCoins : draw ? kDrawCoins : 0;
    if (duel.coinEarnedText)
        duel.coinEarnedText->text =
            coins > 0 ? DuelTexts::Get("YOU_EARNED_COINS") + " " + std::to_string(coins) : "";
    if (duel.rematchText)
        duel.rematchText->text = DuelTexts::Get(coins > 0 ? "REMATCH" : "REVENGE");
    if (duel.tickImage) duel.tickImage->SetActive(coins > 0);
}

void DuelRounds::RematchTick() {
    DuelData& duel = Duel();
    if (duel.ms) duel.ms->SendRematchRPC(true);
    if (duel.rematchScreen) duel.rematchScreen->SetActive(false);
    if (Control().IsBotDuel())
        if (BotController* bot = BotController::instance()) bot->RematchRequest();
    StartCoroutine(WaitForRematchRoutine());
}

void DuelRounds::RematchCross() {
    DuelData& duel = Duel();
    // The refusal goes out before the routine leaves the room, while a message can still reach the
    // opponent.
    if (duel.ms) duel.ms->SendRematchRPC(false);
    if (duel.rematchScreen) duel.rematchScreen->SetActive(false);
    StartCoroutine(ButtonRematchCrossRoutine());
    if (SettingsStore::GetInt("ShowAd", 1) == 1)
        if (AdController* ads = AdController::instance()) ads->ShowInterstitial();
}

engine::Routine DuelRounds::WaitForRematchRoutine() {
    DuelData& duel = Duel();
    if (duel.gameOverScreen) duel.gameOverScreen->SetActive(true);
    if (duel.gameOverText) {
        duel.gameOverText->text = DuelTexts::Get("WAITING_OPPONENT_RESPOND_MESSAGE");
        DuelTexts::UseFont(duel.gameOverText.get());
    }
    if (duel.coinEarnedText) duel.coinEarnedText->text = "";
    if (duel.tickImage) duel.tickImage->SetActive(false);
    for (int i = 0; i < kRematchPolls; ++i) {
        // If the opponent answered first, the flag is already set and the first pass takes the
        // answer without waiting.
        if (duel.rematchRPCreceived) {
            co_await RematchAnswered();
            co_return;
        }
        co_await engine::WaitForSeconds{kRematchPollSeconds};
    }
    // The loop ends with a wait, so an answer from the last half second is caught here.
    if (duel.rematchRPCreceived) {
        co_await RematchAnswered();
        co_return;
    }
    if (duel.gameOverText) duel.gameOverText->text = DuelTexts::Get("OPPONENT_NOT_RESPOND_MESSAGE");
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine(ButtonRematchCrossRoutine());
}

engine::Routine DuelRounds::RematchAnswered() {
    DuelData& duel = Duel();
    if (duel.rematchAcceptedByEnemy) {
        // Both sides agreed, so the scene is loaded with the room still joined.
        engine::SceneManager::LoadScene("MultiMain");
        co_return;
    }
    if (duel.gameOverText) duel.gameOverText->text = DuelTexts::Get("COWARD_OPPONENT_MESSAGE");
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine(ButtonRematchCrossRoutine());
}

engine::Routine DuelRounds::ButtonRematchCrossRoutine() {
    Realtime::LeaveRoom();
    co_await engine::WaitForSeconds{2.0f};
    while (Realtime::InRoom())
        co_await engine::WaitForSeconds{0.2f};
    Realtime::LoadLevel("Lobby");
}
