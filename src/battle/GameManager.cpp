/*
 * Runs a battle from set-up to tear-down: it owns the shared battle fields and hands nearly all
 * the work to collaborators that are built with a reference back to it. StartUp, a routine,
 * prepares the player, the bow and the counters, resumes a saved battle if one is due, and then
 * lets the first wave in. Update drives the per-frame work, and the remaining methods mostly
 * forward to one collaborator, so other pieces can reach it through the controller. The set-up
 * order matters: templates load before the bow and arrow are made, and defaults are set before a
 * restore overwrites them.
 */
#include "battle/GameManager.hpp"

#include "archery/CampaignProgress.hpp"
#include "battle/BattleClock.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleEnd.hpp"
#include "battle/BattleLayers.hpp"
#include "battle/BattleSaver.hpp"
#include "battle/BattleSnapshot.hpp"
#include "battle/campaign/CampaignRules.hpp"
#include "battle/enemies/NewKindCard.hpp"
#include "battle/enemies/WaveDirector.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "battle/player/BowLooks.hpp"
#include "battle/player/Equipment.hpp"
#include "battle/player/PlayerGifts.hpp"
#include "battle/player/PlayerVitals.hpp"
#include "battle/player/ShieldControl.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "core/BGMusicController.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Template.hpp"
#include "platform/engine/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/CollisionFilter.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"

#include <string>

using engine::GameObject;

// The collaborators receive *this while the controller is still being built, so their constructors
// may keep the reference but must not call back into a sibling collaborator that may not exist
// yet.
GameManager::GameManager()
    : waves_(std::make_unique<WaveDirector>(*this)),
      newKindCard_(std::make_unique<NewKindCard>(*this)),
      vitals_(std::make_unique<PlayerVitals>(*this)),
      shieldControl_(std::make_unique<ShieldControl>(*this)),
      bowLooks_(std::make_unique<BowLooks>(*this)), gifts_(std::make_unique<PlayerGifts>(*this)),
      clock_(std::make_unique<BattleClock>(*this)), end_(std::make_unique<BattleEnd>(*this)),
      saver_(std::make_unique<BattleSaver>(*this)) {}

// Defined here, where the collaborators' types are complete, because unique_ptr needs the full
// type to delete what it owns.
GameManager::~GameManager() = default;

void GameManager::Awake() {
    // Only the object that wins the instance claim becomes the current controller; one that loses
    // it does not replace the running one.
    if (ClaimInstance()) BecomeCurrent(*this);
    playTimeStart = engine::Time::time();
    // Timed calls find their method by this string, so the name must match the one given to
    // InvokeRepeating in StartUp exactly.
    RegisterInvokable("InstantiateGift", [this] { InstantiateGift(); });
    RegisterInvokable("InstantiateBat", [this] { InstantiateBat(); });
}

void GameManager::OnEnable() {
    engine::Application::SetTargetFrameRate(60);
    if (engine::PhysicsModule* physics = engine::PhysicsModule::Current()) {
        physics->IgnoreLayerCollision(BattleLayers::kPlayerArrow, BattleLayers::kEnemyArrow, true);
        physics->IgnoreLayerCollision(BattleLayers::kPlayerArrow, BattleLayers::kPlayerArrow, true);
        physics->IgnoreLayerCollision(BattleLayers::kEnemyArrow, BattleLayers::kEnemyArrow, true);
        // Leaves ragdoll with ground as the only pair these two layers keep. At layer 10 (ragdoll)
        // the first test turns off ragdoll against itself and the second skips the ground pair; at
        // layer 11 (ground) the first skips that pair and the second turns off ground against
        // itself. At other layers both calls run.
        for (int layer = 0; layer < engine::CollisionFilter::kLayers; ++layer) {
            if (layer != BattleLayers::kGround)
                physics->IgnoreLayerCollision(BattleLayers::kRagdoll, layer, true);
            if (layer != BattleLayers::kRagdoll)
                physics->IgnoreLayerCollision(BattleLayers::kGround, layer, true);
        }
    }
}

// The set-up waits through countdowns and frames, so it runs as a routine. Update already runs
// during those waits and must cope with a battle that has no wave yet.
void GameManager::Start() {
    StartCoroutine(StartUp());
}

// Fills the template fields that the bow, arrow, wave and gift code instantiate from. The array
// entries are picked by position, so their order is part of the contract.
void GameManager::LoadTemplates() {
    using engine::Resources;
    enemyGreen = Resources::Load("Single/JointEnemyGreenLastNew");
    enemyYellow = Resources::Load("Single/JointEnemyYellowLastNew");
    enemyRed = Resources::Load("Single/JointEnemyRedLastNew");
    enemyJanissary = Resources::Load("Single/JointEnemyJanissary");
    enemyBogatyr = Resources::Load("Single/JointEnemyBogatyr");
    enemyTemplar = Resources::Load("Single/JointEnemyTemplar");
    enemyTemplarBoss = Resources::Load("Single/JointEnemyTemplarBoss");
    enemyTemplarBossBig = Resources::Load("Single/JointEnemyTemplarBossBig");
    enemyArrowStatePrefab = Resources::Load("Single/enemyArrowStatePrefab");
    arrowPrefabs = {Resources::Load("Single/arrowNormal"),
                    Resources::Load("Single/arrowFlamedFrame"),
                    Resources::Load("Single/arrowStrongFrame")};
    // Entries 0 to 3 are the pull states and entry 4 is the shield pose; inserting one in between
    // would shift the looks.
    playerBowPrefabs = {Resources::Load("Single/PlayerBow"), Resources::Load("Single/PlayerBow2"),
                        Resources::Load("Single/PlayerBow3"), Resources::Load("Single/PlayerBow4"),
                        Resources::Load("Single/PlayerBowShieldActive")};
    playerBowChukonu = Resources::Load("Single/PlayerBowChukonu");
    playerStartArrow = Resources::Load("Single/playerArrowStart");
    giftPrefabs = {Resources::Load("Single/potion"), Resources::Load("Single/coinCase"),
                   Resources::Load("Single/coinCaseBlue"), Resources::Load("Single/coinCaseRed"),
                   Resources::Load("Single/helmet")};
}

engine::Routine GameManager::StartUp() {
    player = GameObject::FindWithTag("Player");
    LoadTemplates();
    playerHead = BattleContext::Child(player.get(), "head");

    coinsEarned = 0;
    clock_->Restart();
    activeEnemies.clear();
    sfxOn = SettingsStore::GetInt(SoundController::kSfxOnKey, 1);

    SetCurrentItems();
    arrowStartPos = ArrowTemplates::PlayerArrowStart();
    InstantiatePlayerArrow();

    if (GameObject* s = shield.get()) shieldCollider = s->GetComponent<engine::CircleCollider2D>();
    // Every spawn point starts free: 5 points give the indexes 0, 1, 2, 3, 4.
    availableSpawnIndexes.clear();
    for (int i = 0; i < static_cast<int>(spawnPoints.size()); ++i)
        availableSpawnIndexes.push_back(i);
    score = 0;

    // Health and the bar's maximum come from the same MaxHealth, so a new battle starts with a
    // full bar; a restore below may then lower the health.
    playerHealth = MaxHealth();
    if (auto* bar = playerHealthSlider.get()) bar->maxValue = static_cast<float>(MaxHealth());

    if (!BattleContext::CampaignMode()) BattleContext::SetShown(enemyCountSlider, false);

    if (auto* t = killCountText.get()) {
        t->SetText(std::to_string(score));
        // The count is written but kept fully transparent, so the zero does not show at the start.
        t->color.a = 0.0f;
    }
    continueCnt = 0.0f;

    if (auto* img = shieldImage2.get()) img->gameObject().SetActive(Equipment::TwoShieldUses());

    // Must come before a restore, which puts the saved spawn points in this list.
    loadSPIs.clear();

    // Three ways on from here: a campaign level, with or without its snapshot; an endless battle
    // to resume; or a new endless battle, which takes neither branch and goes on without a
    // countdown.
    if (BattleContext::CampaignMode()) {
        if (saver_->CampaignRestoreDue()) {
            LoadStateCampaign();
            StartCoroutine(CountdownRoutine());
            isGamePaused = true;
            // The two waits add up to the 3 seconds that aiming stays blocked. The kill bar is set
            // half a second in, from the score the snapshot has just restored.
            co_await engine::WaitForSeconds{0.5f};
            if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo()))
                rules->ChangeSliderValue(score);
            co_await engine::WaitForSeconds{2.5f};
            isGamePaused = false;
        }
        // Reported for a resumed level as well as for a fresh one, since both paths reach this
        // point.
        const int level = BattleContext::CampaignLevel();
        engine::Analytics::LogEvent(
            "level_start",
            std::string(CampaignProgress::LevelPrefix(BattleContext::IslandNo())) +
                std::to_string(level),
            level);
    } else if (BattleSnapshot::EndlessReturnPending()) {
        // The snapshot is read before the countdown, so leaving during it saves it again.
        saver_->LoadEndlessHoldingArrows();
        StartCoroutine(CountdownRoutine());
        isGamePaused = true;
        co_await engine::WaitForSeconds{3.0f};
        isGamePaused = false;
        // The saved arrows come back only once aiming is open again, so they cannot strike the
        // player during the countdown.
        saver_->ReleaseArrows();
        // Only now is the battle resumed: a quit or crash during the countdown resumes it again.
        BattleSnapshot::SetEndlessReturn(false);
    }

    StartRegenerationIfDue();

    co_await engine::NextFrame{};
    // The player may have died during the waits above; then neither the first wave nor the gift
    // timer starts.
    if (isGameOver) co_return;
    InstantiateActiveEnemies();
    // The first gift is due 10 seconds after this point, then one every 10 seconds.
    InvokeRepeating("InstantiateGift", 10.0f, 10.0f);
}

// The health bar and the continue countdown come before the game-over test because they must keep
// running after the player's death. Shield taps and new arrows stop there until a revive clears
// the flag.
void GameManager::Update() {
    vitals_->ShowHealth();
    end_->ContinueCountdown();
    if (isGameOver) return;
    shieldControl_->HandleShieldTaps();
    // Polls for a thrown arrow and puts the next one on the bow. The new arrow has to take over
    // activeArrow, or the thrown one would be found again on the next frame. An empty activeArrow
    // creates nothing here.
    if (GameObject* arrow = activeArrow.get())
        if (auto* movement = arrow->GetComponent<ArrowMovement>(); movement && movement->isThrown)
            InstantiatePlayerArrow();
}

// Brings the music volume back on leaving the battle, unless the player turned music off; a
// setting never stored counts as on. The time played is booked here too, so it counts however the
// battle is left.
void GameManager::OnDestroy() {
    if (SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) == 1)
        if (BGMusicController* music = BGMusicController::instance()) music->VolumeOn();
    clock_->BookTimePlayed();
}

// Raises both the wallet and the battle's own total, which the saved battle and the end statistics
// use.
void GameManager::CoinAdd(int n) {
    Wallet::AddCoins(n);
    coinsEarned += n;
}

void GameManager::DiamondAdd(int n) {
    Wallet::AddDiamonds(n);
    BattleContext::Play(&SoundController::PlayDiamondBuy);
}

// Takes a positive n and leaves coinsEarned alone, so spending does not shrink the battle's
// earnings: adding 50 and removing 20 changes the wallet by 30 but coinsEarned by 50.
void GameManager::CoinRemove(int n) {
    Wallet::AddCoins(-n);
}

int GameManager::MaxHealth() const {
    return vitals_->MaxHealth();
}

void GameManager::HeadShotPlayer(engine::Rigidbody2D* rb) {
    vitals_->HeadShotPlayer(rb);
}

void GameManager::BodyShotPlayer(engine::Rigidbody2D* rb) {
    vitals_->BodyShotPlayer(rb);
}

void GameManager::LegShotPlayer(engine::Rigidbody2D* rb) {
    vitals_->LegShotPlayer(rb);
}

// Handled as a body hit, but with its own cause, so the damage can be told apart from that of an
// arrow.
void GameManager::FireShotPlayer(engine::Rigidbody2D* rb) {
    vitals_->BodyShotPlayer(rb, DamageCause::CreatureFire);
}

void GameManager::DragonFlameCollide() {
    vitals_->DragonFlameCollide();
}

void GameManager::BatCollide() {
    vitals_->BatCollide();
}

void GameManager::StartRegenerationIfDue() {
    vitals_->StartRegenerationIfDue();
}

void GameManager::PlayerHealthPotion() {
    vitals_->PlayerHealthPotion();
}

engine::Routine GameManager::HeadShotTextAnimRoutine(GameObject& go) {
    return vitals_->HeadShotTextAnimRoutine(go);
}

bool GameManager::NonPermeableShieldUp() const {
    return shieldControl_->NonPermeableShieldUp();
}

void GameManager::RenewShieldUses() {
    shieldControl_->RenewShieldUses();
}

void GameManager::DropShield() {
    shieldControl_->DropShield();
}

GameObject* GameManager::BowArrow() const {
    return bowLooks_->BowArrow();
}

void GameManager::SetCurrentItems() {
    bowLooks_->SetCurrentItems();
}

void GameManager::InstantiatePlayerArrow() {
    bowLooks_->InstantiatePlayerArrow();
}

void GameManager::BowEmpty() {
    bowLooks_->BowEmpty();
}

void GameManager::BowPull1() {
    bowLooks_->BowPull1();
}

void GameManager::BowPull2() {
    bowLooks_->BowPull2();
}

void GameManager::BowPull3() {
    bowLooks_->BowPull3();
}

void GameManager::BowPull4() {
    bowLooks_->BowPull4();
}

void GameManager::BowPullShieldActive() {
    bowLooks_->BowPullShieldActive();
}

void GameManager::ChangeBowRotation(engine::Quaternion q) {
    bowLooks_->ChangeBowRotation(q);
}

void GameManager::InstantiateActiveEnemies() {
    waves_->InstantiateActiveEnemies();
}

void GameManager::InstantiateCampaignEnemy(std::string_view type) {
    waves_->InstantiateCampaignEnemy(type);
}

// Also reachable by name through the registration in Awake, for timed calls.
void GameManager::InstantiateBat() {
    waves_->InstantiateBat();
}

void GameManager::InstantiateEnemy(const engine::Template* enemy) {
    waves_->InstantiateEnemy(enemy);
}

void GameManager::InstantiateDragon() {
    waves_->InstantiateDragon();
}

int GameManager::GetRandomSpawnPointIndex() {
    return waves_->GetRandomSpawnPointIndex();
}

void GameManager::KillEnemy(int spawnIndex, std::string_view enemyKind, float bat2ManRatio) {
    waves_->KillEnemy(spawnIndex, enemyKind, bat2ManRatio);
}

bool GameManager::OnDragonLevel() const {
    return waves_->OnDragonLevel();
}

void GameManager::ResetEnemyArrows() {
    waves_->ResetEnemyArrows();
}

void GameManager::OpenNewEnemy(std::string_view type) {
    newKindCard_->OpenNewEnemy(type);
}

void GameManager::CloseNewEnemy() {
    newKindCard_->CloseNewEnemy();
}

void GameManager::CloseNewEnemyOpenShop() {
    newKindCard_->CloseNewEnemyOpenShop();
}

void GameManager::PlayerCoinCase(GameObject& coin) {
    gifts_->PlayerCoinCase(coin);
}

void GameManager::PlayerShotHelmet(GameObject& helmet) {
    gifts_->PlayerShotHelmet(helmet);
}

void GameManager::CreateNewHelmet() {
    gifts_->CreateNewHelmet();
}

void GameManager::InstantiateGift() {
    gifts_->InstantiateGift();
}

void GameManager::SaveState() {
    saver_->SaveState();
}

void GameManager::SaveStateCampaign() {
    saver_->SaveStateCampaign();
}

// StartUp does not take this path for an endless battle: it asks the saver directly for the
// variant that holds the arrows back.
void GameManager::LoadState() {
    saver_->LoadState();
}

void GameManager::LoadStateCampaign() {
    saver_->LoadStateCampaign();
}

void GameManager::ContinueScreenActivate() {
    end_->ContinueScreenActivate();
}

void GameManager::ContinueGame(bool videoAd) {
    end_->ContinueGame(videoAd);
}

void GameManager::ContinueGameAfterDiamondPayment() {
    end_->ContinueGameAfterDiamondPayment();
}

void GameManager::X2CoinsScreenShow() {
    end_->X2CoinsScreenShow();
}

void GameManager::GiveX2CoinsAfterVideoAd() {
    end_->GiveX2CoinsAfterVideoAd();
}

void GameManager::GameOverScreenShow() {
    end_->GameOverScreenShow();
}

engine::Routine GameManager::GameOverRoutine() {
    return end_->GameOverRoutine();
}

// StartUp starts this routine beside itself and does not await its end, but counts its own 3
// seconds. A change to the countdown's length has to be matched there, or aiming opens too early
// or too late.
engine::Routine GameManager::CountdownRoutine() {
    return clock_->CountdownRoutine();
}
