#include "battle/GameManager.hpp"

#include "archery/CampaignProgress.hpp"
#include "archery/FigureBuilder.hpp"
#include "archery/ShieldTimer.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleLayers.hpp"
#include "battle/RevivePrice.hpp"
#include "battle/campaign/CampaignBatChance.hpp"
#include "battle/campaign/CampaignRules.hpp"
#include "battle/enemies/EndlessWaveTable.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "battle/overlay/PlayTimeText.hpp"
#include "battle/overlay/RewardedVideo.hpp"
#include "battle/overlay/UIMain.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "battle/player/PlayerRagdoll.hpp"
#include "battle/templates/ArrowTemplates.hpp"
#include "core/AdsSwitch.hpp"
#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "core/Wallet.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Camera.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Time.hpp"
#include "platform/engine/World.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Collider2D.hpp"
#include "platform/physics/CollisionFilter.hpp"
#include "platform/physics/PhysicsModule.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/FirebaseController.hpp"
#include "services/GPGSController.hpp"

#include <algorithm>
#include <cmath>
#include <exception>

using engine::GameObject;
using engine::Vector3;

namespace {

const InventoryController* Inventory() {
    return InventoryController::instance();
}
BowType CurrentBow() {
    return Inventory() ? Inventory()->currentBow : BowType::Standard;
}
ArrowType CurrentArrow() {
    return Inventory() ? Inventory()->currentArrow : ArrowType::Standard;
}
CharacterType CurrentCharacter() {
    return Inventory() ? Inventory()->currentCharacter : CharacterType::Standard;
}
ShieldType CurrentShield() {
    return Inventory() ? Inventory()->currentShield : ShieldType::Standard;
}
bool HasItem(ItemType item) {
    const InventoryController* inv = Inventory();
    return inv && std::find(inv->currentItems.begin(), inv->currentItems.end(), item) !=
                      inv->currentItems.end();
}

// Plays one of the sound controller's effects at once, when there is a sound controller.
void Play(void (SoundController::*effect)(float)) {
    if (SoundController* sound = SoundController::instance()) (sound->*effect)(0.0f);
}

template <class E>
const std::shared_ptr<const engine::Sprite>& At(const GameManager::SpriteTable& table, E member) {
    static const std::shared_ptr<const engine::Sprite> none;
    const auto i = static_cast<size_t>(member);
    return i < table.size() ? table[i] : none;
}

engine::SpriteRenderer* RendererOf(GameObject& go) {
    if (auto* sr = go.GetComponent<engine::SpriteRenderer>()) return sr;
    return go.GetComponentInChildren<engine::SpriteRenderer>(true);
}

GameObject* Child(GameObject* parent, std::string_view path) {
    if (!parent) return nullptr;
    engine::Transform* t = parent->transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

int LiveChildCount(const engine::Transform& t) {
    int n = 0;
    for (const engine::Transform* child : t.children())
        if (child->gameObject().IsAlive()) ++n;
    return n;
}

void Silence(GameObject& go) {
    for (auto* source : go.GetComponentsInChildren<engine::AudioSource>(true))
        source->SetVolume(0.0f);
}

const engine::Template* TemplateIfAny(std::string_view path) {
    const engine::Template* t = engine::World::Current().FindTemplate(path);
    if (!t) engine::Debug::LogWarning("no template at " + std::string(path));
    return t;
}

} // namespace

int GameManager::MaxHealth() const {
    return CurrentCharacter() == CharacterType::Bogatyr ? 200 : 100;
}

bool GameManager::NonPermeableShieldUp() const {
    return BattleContext::Shown(shield) && CurrentShield() != ShieldType::Permeable;
}

GameObject* GameManager::BowArrow() const {
    return Child(playerBow.get(), "Arrow");
}

void GameManager::Awake() {
    ClaimInstance();
    playTimeStart = engine::Time::time();
    RegisterInvokable("InstantiateGift", [this] { InstantiateGift(); });
    RegisterInvokable("InstantiateBat", [this] { InstantiateBat(); });
}

void GameManager::OnEnable() {
    engine::Application::SetTargetFrameRate(60);
    if (engine::PhysicsModule* physics = engine::PhysicsModule::Current()) {
        physics->IgnoreLayerCollision(BattleLayers::kPlayerArrow, BattleLayers::kEnemyArrow, true);
        physics->IgnoreLayerCollision(BattleLayers::kPlayerArrow, BattleLayers::kPlayerArrow, true);
        physics->IgnoreLayerCollision(BattleLayers::kEnemyArrow, BattleLayers::kEnemyArrow, true);
        for (int layer = 0; layer < engine::CollisionFilter::kLayers; ++layer) {
            if (layer != BattleLayers::kGround)
                physics->IgnoreLayerCollision(BattleLayers::kRagdoll, layer, true);
            if (layer != BattleLayers::kRagdoll)
                physics->IgnoreLayerCollision(BattleLayers::kGround, layer, true);
        }
    }
}

void GameManager::Start() {
    StartCoroutine(StartUp());
}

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
    playerHead = Child(player.get(), "head");

    coinsEarned = 0;
    playTimeStart = engine::Time::time();
    activeEnemies.clear();
    sfxOn = SettingsStore::GetInt(SoundController::kSfxOnKey, 1);

    SetCurrentItems();
    arrowStartPos = ArrowTemplates::PlayerArrowStart();
    InstantiatePlayerArrow();

    if (GameObject* s = shield.get()) shieldCollider = s->GetComponent<engine::CircleCollider2D>();
    availableSpawnIndexes.clear();
    for (int i = 0; i < static_cast<int>(spawnPoints.size()); ++i)
        availableSpawnIndexes.push_back(i);
    score = 0;

    playerHealth = MaxHealth();
    if (auto* bar = playerHealthSlider.get()) bar->maxValue = static_cast<float>(MaxHealth());

    if (!BattleContext::CampaignMode()) BattleContext::SetShown(enemyCountSlider, false);

    if (auto* t = killCountText.get()) {
        t->SetText(std::to_string(score));
        t->color.a = 0.0f;
    }
    continueCnt = 0.0f;

    const bool twoShields =
        CurrentCharacter() == CharacterType::Templar || HasItem(ItemType::ExtraShield);
    if (auto* img = shieldImage2.get()) img->gameObject().SetActive(twoShields);

    loadSPIs.clear();

    if (BattleContext::CampaignMode()) {
        if (CampaignRestoreDue()) {
            LoadStateCampaign();
            StartCoroutine(CountdownRoutine());
            isGamePaused = true;
            co_await engine::WaitForSeconds{0.5f};
            if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo()))
                rules->ChangeSliderValue(score);
            co_await engine::WaitForSeconds{2.5f};
            isGamePaused = false;
        }
        const int level = BattleContext::CampaignLevel();
        engine::Analytics::LogEvent("level_start", CampaignPrefix() + std::to_string(level), level);
    } else if (BattleSnapshot::EndlessReturnPending()) {
        // The snapshot is read before the countdown, so leaving during it saves it again.
        LoadSnapshot("State");
        BattleSnapshot::SetEndlessReturn(false);
        arrowsPending_ = true;
        StartCoroutine(CountdownRoutine());
        isGamePaused = true;
        co_await engine::WaitForSeconds{3.0f};
        isGamePaused = false;
        RestoreArrows();
        arrowsPending_ = false;
    }

    if (Regenerates() && !janissaryHealthRegenerating)
        StartCoroutine(JanissaryHealthRegenerateRoutine());

    co_await engine::NextFrame{};
    if (isGameOver) co_return;
    InstantiateActiveEnemies();
    InvokeRepeating("InstantiateGift", 10.0f, 10.0f);
}

engine::Routine GameManager::CountdownRoutine() {
    co_await CountdownDigitRoutine("3");
    co_await CountdownDigitRoutine("2");
    co_await CountdownDigitRoutine("1");
}

engine::Routine GameManager::CountdownDigitRoutine(std::string digit) {
    engine::Text* text = countDownText.get();
    if (!text) {
        co_await engine::WaitForSeconds{1.0f};
        co_return;
    }
    Ref<engine::Text> ref(text);
    text->gameObject().SetActive(true);
    text->SetText(std::move(digit));
    text->transform().SetLocalScale({0.3f, 0.3f, 1.0f});
    text->color.a = 0.0f;
    StartCoroutine(engine::Tween::Run(0.1f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = k;
    }));
    StartCoroutine(
        engine::Tween::Scale(text->gameObject(), {1.0f, 1.0f, 1.0f}, 0.7f, engine::Ease::OutQuart));
    co_await engine::WaitForSeconds{0.7f};
    Play(&SoundController::PlayCountDownSound);
    StartCoroutine(engine::Tween::Run(0.3f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = 1.0f - k;
    }));
    co_await engine::WaitForSeconds{0.3f};
}

void GameManager::Update() {
    if (auto* bar = playerHealthSlider.get()) {
        bar->SetValueWithoutNotify(static_cast<float>(playerHealth));
        if (auto* fill = playerHealthSliderFill.get()) {
            engine::Color c = playerHealthSliderFillColor.Evaluate(
                1.0f - static_cast<float>(playerHealth) / bar->maxValue);
            c.a = 1.0f;
            fill->color = c;
        }
    }

    ContinueCountdown();
    if (isGameOver) return;
    HandleShieldTaps();
    if (GameObject* arrow = activeArrow.get())
        if (auto* movement = arrow->GetComponent<ArrowMovement>(); movement && movement->isThrown)
            InstantiatePlayerArrow();
}

void GameManager::OnDestroy() {
    if (SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) == 1)
        if (BGMusicController* music = BGMusicController::instance()) music->VolumeOn();
    if (InventoryController* inv = InventoryController::instance())
        inv->Add2HoursPlayed(static_cast<int>(engine::Time::time() - playTimeStart));
}

void GameManager::CoinAdd(int n) {
    Wallet::AddCoins(n);
    coinsEarned += n;
}

void GameManager::DiamondAdd(int n) {
    Wallet::AddDiamonds(n);
    Play(&SoundController::PlayDiamondBuy);
}

void GameManager::CoinRemove(int n) {
    Wallet::AddCoins(-n);
}

void GameManager::SetCurrentItems() {
    InventoryController* inv = InventoryController::instance();
    if (inv) {
        arrowPrefab = arrowPrefabs[static_cast<size_t>(inv->currentArrow)];
        if (inv->currentBow == BowType::Chukonu && inv->GetChukonuRemainingTime() < 0.0)
            inv->BowReturn(BowType::Chukonu);
    } else {
        arrowPrefab = arrowPrefabs[0];
    }
    const BowType bow = CurrentBow();
    const HelmetType helmet = inv ? inv->currentHelmet : HelmetType::Standard;
    const ArmorType armor = inv ? inv->currentArmor : ArmorType::Standard;

    if (auto* sr = playerHelmetSR.get()) sr->sprite = At(helmetSprites, helmet);
    if (auto* sr = playerArmorSR.get()) sr->sprite = At(armorSprites, armor);
    if (GameObject* b = playerBow.get())
        if (auto* sr = b->GetComponent<engine::SpriteRenderer>()) sr->sprite = At(bowSprites, bow);
    if (GameObject* a = BowArrow())
        if (auto* sr = a->GetComponent<engine::SpriteRenderer>())
            sr->sprite = At(arrowUpSprites, bow);
    if (GameObject* a = activeArrow.get())
        if (auto* sr = RendererOf(*a)) sr->sprite = At(arrowRightSprites, bow);
    if (auto* sr = sadakSR.get()) sr->sprite = At(sadakSprites, bow);

    if (GameObject* b = playerBow.get()) ShowArrowEffect(*b);

    emptyBow = At(bow1Sprites, bow);
    bow1 = At(bow1Sprites, bow);
    bow2 = At(bow2Sprites, bow);
    bow3 = At(bow3Sprites, bow);
    bow4 = At(bow4Sprites, bow);

    const ShieldType kind = CurrentShield();
    if (auto* sr = shieldSR.get()) sr->sprite = At(shieldSprites, kind);
    shieldImageNormalSprite = At(shieldImageNormalSprites, kind);
    shieldImagePressedSprite = At(shieldImagePressedSprites, kind);
    if (auto* img = shieldImage.get()) img->sprite = shieldImageNormalSprite;
    if (auto* img = shieldImage2.get()) img->sprite = shieldImageNormalSprite;
}

void GameManager::ShowArrowEffect(GameObject& bow) {
    const ArrowType arrow = CurrentArrow();
    if (GameObject* fire = Child(&bow, "Arrow/fireAnim")) {
        fire->SetActive(arrow == ArrowType::Flamed);
        if (sfxOn == 0) Silence(*fire);
    }
    if (GameObject* strong = Child(&bow, "Arrow/strongAnim"))
        strong->SetActive(arrow == ArrowType::Strong);
}

void GameManager::InstantiatePlayerArrow() {
    StartCoroutine(SadakAnimationRoutine());
    if (!arrowPrefab) return;
    GameObject& arrow =
        engine::Instantiate(*arrowPrefab, arrowStartPos, engine::Quaternion::identity());
    activeArrow = arrow;
    if (auto* sr = RendererOf(arrow)) sr->sprite = At(arrowRightSprites, CurrentBow());
    if (CurrentArrow() == ArrowType::Flamed && sfxOn == 0) {
        Silence(arrow);
        if (GameObject* fire = Child(playerBow.get(), "Arrow/fireAnim")) Silence(*fire);
    }
}

void GameManager::SetBowChildrenShown(bool shown) {
    for (const char* name : {"upperArmRight", "lowerArmRight", "handRight", "Arrow"})
        if (GameObject* child = Child(playerBow.get(), name)) child->SetActive(shown);
}

engine::Routine GameManager::SadakAnimationRoutine() {
    if (playerStartArrow) {
        GameObject& draw = engine::Instantiate(*playerStartArrow);
        pstart = draw;
        if (GameObject* arrow = Child(&draw, "arrow"))
            if (auto* sr = arrow->GetComponent<engine::SpriteRenderer>())
                sr->sprite = At(arrowUpSprites, CurrentBow());
    }
    SetBowChildrenShown(false);
    co_await engine::WaitForSeconds{arrowStartAnimTime};
    if (GameObject* draw = pstart.get()) engine::Destroy(*draw);
    if (!isGameOver) SetBowChildrenShown(true);
}

void GameManager::ReplaceBow(const engine::Template* bowTemplate, const SpritePtr& sprite) {
    if (!bowTemplate) return;
    if (GameObject* old = playerBow.get()) engine::Destroy(*old);
    GameObject& bow = engine::Instantiate(*bowTemplate);
    playerBow = bow;
    if (auto* sr = bow.GetComponent<engine::SpriteRenderer>()) sr->sprite = sprite;
    if (GameObject* arrow = BowArrow())
        if (auto* sr = arrow->GetComponent<engine::SpriteRenderer>())
            sr->sprite = At(arrowUpSprites, CurrentBow());
    ShowArrowEffect(bow);
    if (pstart) SetBowChildrenShown(false);
}

void GameManager::BowEmpty() {
    if (NonPermeableShieldUp()) return;
    ReplaceBow(playerBowPrefabs[0], emptyBow);
    if (GameObject* head = playerHead.get())
        head->transform().SetLocalRotation(engine::Quaternion::identity());
}

void GameManager::BowPull1() {
    if (NonPermeableShieldUp()) return;
    ReplaceBow(CurrentBow() == BowType::Chukonu ? playerBowChukonu : playerBowPrefabs[0], bow1);
}

void GameManager::BowPull2() {
    if (NonPermeableShieldUp()) return;
    ReplaceBow(playerBowPrefabs[CurrentBow() == BowType::Chukonu ? 3 : 1], bow2);
}

void GameManager::BowPull3() {
    if (NonPermeableShieldUp()) return;
    ReplaceBow(playerBowPrefabs[CurrentBow() == BowType::Chukonu ? 3 : 2], bow3);
}

void GameManager::BowPull4() {
    if (NonPermeableShieldUp()) return;
    ReplaceBow(playerBowPrefabs[3], bow4);
}

void GameManager::BowPullShieldActive() {
    ReplaceBow(playerBowPrefabs[4], bow4);
}

void GameManager::ChangeBowRotation(engine::Quaternion q) {
    if (NonPermeableShieldUp()) return;
    if (GameObject* bow = playerBow.get())
        bow->transform().SetRotation(engine::Quaternion{0.0f, 0.0f, q.z, q.w}.normalized());
    if (GameObject* head = playerHead.get())
        head->transform().SetRotation(engine::Quaternion{0.0f, 0.0f, q.z * 0.5f, q.w}.normalized());
    if (GameObject* arrow = activeArrow.get())
        if (GameObject* spot = BowArrow())
            arrow->transform().SetPosition(spot->transform().position());
}

// Waves, spawning and kills.

void GameManager::InstantiateActiveEnemies() {
    if (availableSpawnIndexes.size() != spawnPoints.size()) return;
    if (GameObject::FindWithTag("Bat")) return;
    activeEnemies.clear();

    if (BattleContext::CampaignMode()) {
        if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo()))
            rules->InstantiateActiveEnemies(score);
        return;
    }
    if (score >= 20)
        if (BGMusicController* music = BGMusicController::instance())
            music->SinglePlayerAfterLevel10Music();

    const EndlessWaveTable::Row& row = EndlessWaveTable::RowFor(score);
    const float a = engine::Random::value();
    for (EnemyType kind : EndlessWaveTable::Spawns(row, a))
        InstantiateEnemy(EnemyTemplate(kind));
    const float b = engine::Random::value();
    SpawnBats(EndlessWaveTable::Bats(row, b, [] { return engine::Random::value(); }));
}

const engine::Template* GameManager::EnemyTemplate(EnemyType type) const {
    switch (type) {
    case EnemyType::Green:
        return enemyGreen;
    case EnemyType::Yellow:
        return enemyYellow;
    case EnemyType::Red:
        return enemyRed;
    case EnemyType::Janissary:
        return enemyJanissary;
    case EnemyType::Bogatyr:
        return enemyBogatyr;
    case EnemyType::Templar:
        return enemyTemplar;
    }
    return nullptr;
}

void GameManager::SpawnBats(int count) {
    if (count >= 1) InstantiateBat();
    if (count >= 2) Invoke("InstantiateBat", 2.0f);
    if (count >= 3) Invoke("InstantiateBat", 4.0f);
}

int GameManager::GetRandomSpawnPointIndex() {
    if (availableSpawnIndexes.empty()) return -1;
    const int i = engine::Random::Range(0, static_cast<int>(availableSpawnIndexes.size()));
    return availableSpawnIndexes[static_cast<size_t>(i)];
}

void GameManager::InstantiateEnemy(const engine::Template* enemy) {
    int point = GetRandomSpawnPointIndex();
    if (!loadSPIs.empty()) {
        const int saved = loadSPIs.front();
        loadSPIs.erase(loadSPIs.begin());
        if (saved >= 0 && saved < static_cast<int>(spawnPoints.size())) point = saved;
    }
    if (!enemy || point < 0) {
        engine::Debug::LogWarning("no enemy spawned: no template or no free spawn point");
        return;
    }
    GameObject* where = spawnPoints[static_cast<size_t>(point)].get();
    const Vector3 position = where ? where->transform().position() : Vector3{};
    GameObject& archer = engine::Instantiate(*enemy, position, engine::Quaternion::identity());
    activeEnemies.emplace_back(archer);
    if (auto* behaviour = archer.GetComponent<EnemyBehaviour>()) behaviour->spawnPointIndex = point;
    std::erase(availableSpawnIndexes, point);
    RenewShieldUses();
}

void GameManager::InstantiateBat() {
    const int k = engine::Random::Range(0, 3);
    engine::Debug::Log(std::to_string(k));
    const char* path = k == 1 ? "Single/Dragon" : k == 0 ? "Single/Bat" : "Single/Raven";
    enemyBat = TemplateIfAny(path);
    if (!enemyBat) return;
    if (k == 1) {
        engine::Debug::Log("Dragon");
    } else {
        engine::Debug::Log(k == 0 ? "Bat" : "Raven");
        OpenNewEnemy("bat");
    }
    engine::Instantiate(*enemyBat);
    engine::Debug::Log("bat2ManRatio: 1");
    RenewShieldUses();
}

void GameManager::InstantiateDragon() {
    enemyDragon = TemplateIfAny("Single/Dragon1");
    if (!enemyDragon) return;
    GameObject& dragon = engine::Instantiate(*enemyDragon);
    activeEnemies.emplace_back(dragon);
    std::erase(availableSpawnIndexes, 0);
    RenewShieldUses();
}

void GameManager::InstantiateCampaignEnemy(std::string_view type) {
    const float chance =
        CampaignBatChance::For(BattleContext::IslandNo(), BattleContext::CampaignLevel());
    auto batsCome = [chance] { return engine::Random::value() <= chance; };
    if (type == "green" || type == "yellow") {
        if (batsCome())
            SpawnBats(1);
        else
            InstantiateEnemy(type == "green" ? enemyGreen : enemyYellow);
    } else if (type == "red") {
        OpenNewEnemy("red");
        if (batsCome())
            SpawnBats(2);
        else
            InstantiateEnemy(enemyRed);
    } else if (type == "dragon") {
        InstantiateDragon();
    } else if (type == "bat") {
        InstantiateBat();
    } else if (batsCome()) {
        SpawnBats(3);
    } else if (type == "janissary" || type == "bogatyr" || type == "templar") {
        OpenNewEnemy(type);
        InstantiateEnemy(type == "janissary" ? enemyJanissary
                         : type == "bogatyr" ? enemyBogatyr
                                             : enemyTemplar);
    } else if (type == "templarBoss") {
        InstantiateEnemy(enemyTemplarBoss);
    } else if (type == "templarBossBig") {
        InstantiateEnemy(enemyTemplarBossBig);
    }
}

void GameManager::OpenNewEnemy(std::string_view type) {
    engine::Debug::Log("new :" + std::string(type));
    const std::string flag = "vis_" + std::string(type);
    if (BattleContext::Shown(cvsNewEnemy) || engine::PlayerPrefs::GetInt(flag, 0) == 1) return;
    struct Card {
        std::string_view name, title, text;
        const Ref<GameObject>* picture;
    };
    const Card cards[] = {
        {"bogatyr", "bogatyr", "bogatyr_desc", &sprBogatyr},
        {"bat", "bat_cownl", "bat_cownl_desc", &sprBat},
        {"janissary", "janissary", "janissary_desc", &sprJanissary},
        {"templar", "templar_knight", "templar_knight_desc", &sprKnight},
        {"red", "marksman", "marksman_desc", &sprRed},
    };
    const Card* card = nullptr;
    for (const Card& c : cards)
        if (c.name == type) card = &c;
    if (!card) return;
    BattleContext::SetShown(*card->picture, true);
    engine::PlayerPrefs::SetInt(flag, 1);
    const LocalizationManager* loc = LocalizationManager::Instance();
    for (auto [text, key] : {std::pair{txtNewEnemyName.get(), card->title},
                             std::pair{txtNewEnemyDesc.get(), card->text}})
        if (text) {
            text->SetText(BattleContext::LocalText(key));
            if (loc && loc->GetFont()) text->font = loc->GetFont();
        }
    engine::Time::SetTimeScale(0.0f);
    BattleContext::SetShown(cvsNewEnemy, true);
}

void GameManager::HideCard() {
    BattleContext::SetShown(cvsNewEnemy, false);
    for (const Ref<GameObject>* p : {&sprBogatyr, &sprBat, &sprDragon, &sprJanissary, &sprKnight,
                                     &sprGreen, &sprYellow, &sprRed})
        BattleContext::SetShown(*p, false);
}

void GameManager::CloseNewEnemy() {
    engine::Time::SetTimeScale(1.0f);
    HideCard();
}

void GameManager::CloseNewEnemyOpenShop() {
    HideCard();
    isGamePaused = true;
    engine::Time::SetTimeScale(0.0f);
    BattleContext::SetShown(shopCanvas, true);
}

void GameManager::KillEnemy(int spawnIndex, std::string_view enemyKind, float bat2ManRatio) {
    StartCoroutine(KillEnemyRoutine(spawnIndex, std::string(enemyKind), bat2ManRatio));
}

bool GameManager::OnDragonLevel() const {
    const InventoryController* inv = Inventory();
    return inv && inv->campaignMode &&
           std::find(inv->dragonLevels.begin(), inv->dragonLevels.end(), inv->campaignLevel) !=
               inv->dragonLevels.end();
}

engine::Routine GameManager::KillEnemyRoutine(int spawnIndex, std::string enemyKind,
                                              float bat2ManRatio) {
    if (enemyKind == "bat") {
        if (BattleContext::CampaignMode())
            if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo())) {
                float total = rules->Bat2ManTotal() + bat2ManRatio;
                if (total >= 1.0f) {
                    ++score;
                    total -= 1.0f;
                }
                rules->SetBat2ManTotal(total);
            }
    } else {
        ++score;
        if (InventoryController* inv = InventoryController::instance()) {
            inv->Add2SingleTotalKills(1);
            if (SettingsStore::GetInt(InventoryController::kSingleMaxKillStreakKey, 0) < score) {
                inv->SetSingleMaxKillStreak(score);
                if (GPGSController* games = GPGSController::instance())
                    games->ReportScore2Leaderboard(score);
            }
        }
    }
    co_await engine::WaitForSeconds{1.0f};
    StartCoroutine(KillCountAnimRoutine());
    if (BattleContext::CampaignMode())
        if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo()))
            rules->ChangeSliderValue(score);
    co_await engine::WaitForSeconds{OnDragonLevel() ? 3.0f : 1.0f};
    if (enemyKind != "bat" && std::find(availableSpawnIndexes.begin(), availableSpawnIndexes.end(),
                                        spawnIndex) == availableSpawnIndexes.end())
        availableSpawnIndexes.push_back(spawnIndex);
    if (!isGameOver) InstantiateActiveEnemies();
}

engine::Routine GameManager::KillCountAnimRoutine() {
    engine::Text* text = killCountText.get();
    if (!text) co_return;
    Ref<engine::Text> ref(text);
    text->SetText(std::to_string(score));
    text->transform().SetLocalScale({0.3f, 0.3f, 1.0f});
    StartCoroutine(engine::Tween::Run(0.1f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = k;
    }));
    StartCoroutine(
        engine::Tween::Scale(text->gameObject(), {1.0f, 1.0f, 1.0f}, 0.5f, engine::Ease::OutQuart));
    co_await engine::WaitForSeconds{0.5f};
    StartCoroutine(engine::Tween::Run(0.3f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = 1.0f - k;
    }));
    co_await engine::WaitForSeconds{0.3f};
}

// The player's health, shield and gifts.

bool GameManager::CountsBodyOrLegHit() {
    const float now = engine::Time::time();
    if (now - lastShotTime < 1.0f) return false;
    lastShotTime = now;
    return true;
}

bool GameManager::Regenerates() const {
    return CurrentCharacter() == CharacterType::Janissary || HasItem(ItemType::PhilosopherStone);
}

void GameManager::StartRegenerationIfDue() {
    if (Regenerates() && !janissaryHealthRegenerating)
        StartCoroutine(JanissaryHealthRegenerateRoutine());
}

void GameManager::AfterDamage() {
    if (playerHealth <= 0)
        StartCoroutine(GameOverRoutine());
    else
        StartRegenerationIfDue();
}

void GameManager::HeadShotPlayer(engine::Rigidbody2D* rb) {
    const bool skull = HasItem(ItemType::Yorick_Skull);
    playerHealth -= skull ? 50 : 100;
    Play(&SoundController::PlayHitHeadSound);
    lastShotPlayerPart = rb;
    if (CurrentCharacter() != CharacterType::Bogatyr && !skull) {
        StartCoroutine(GameOverRoutine());
        return;
    }
    if (playerHealth <= 0) {
        StartCoroutine(GameOverRoutine());
        return;
    }
    if (GameObject* p = player.get()) StartCoroutine(HeadShotTextAnimRoutine(*p));
    StartRegenerationIfDue();
}

void GameManager::BodyShotPlayer(engine::Rigidbody2D* rb) {
    if (!CountsBodyOrLegHit()) return;
    playerHealth -= HasItem(ItemType::Mithril) ? 25 : 50;
    Play(&SoundController::PlayHitBodySound);
    lastShotPlayerPart = rb;
    AfterDamage();
}

void GameManager::LegShotPlayer(engine::Rigidbody2D* rb) {
    if (!CountsBodyOrLegHit()) return;
    playerHealth -= 34;
    Play(&SoundController::PlayHitLegSound);
    lastShotPlayerPart = rb;
    AfterDamage();
}

void GameManager::DragonFlameCollide() {
    if (BattleContext::Shown(shield)) return;
    playerHealth -= HasItem(ItemType::TanningOil) ? 1 : 2;
    if (GameObject* body = Child(player.get(), "body1"))
        lastShotPlayerPart = body->GetComponent<engine::Rigidbody2D>();
    AfterDamage();
}

void GameManager::BatCollide() {
    if (BattleContext::Shown(shield)) return;
    playerHealth -= 50;
    Play(&SoundController::PlayBatBiteSound);
    if (GameObject* head = playerHead.get())
        lastShotPlayerPart = head->GetComponent<engine::Rigidbody2D>();
    AfterDamage();
}

engine::Routine GameManager::GameOverRoutine() {
    if (isGameOver) co_return;
    isGameOver = true;
    CancelInvoke("InstantiateGift");
    DropShield();
    if (InventoryController* inv = InventoryController::instance()) inv->Add2SingleTotalDeaths(1);

    if (GameObject* figure = player.get()) {
        const engine::Rigidbody2D* hit = lastShotPlayerPart.get();
        const bool headShot = hit && hit->gameObject().name == "head";
        const bool helmetStays =
            CurrentCharacter() == CharacterType::Bogatyr || HasItem(ItemType::Glue);
        GameObject& copy = PlayerRagdoll::Fall(*figure, lastShotPlayerPart, helmetStays);
        playerCopy = copy;
        if (headShot) StartCoroutine(HeadShotTextAnimRoutine(copy));
    }
    if (GameObject* bow = playerBow.get()) {
        for (engine::Transform* child : bow->transform().children())
            child->gameObject().SetActive(false);
        if (auto* rb = bow->GetComponent<engine::Rigidbody2D>()) {
            rb->SetIsKinematic(false);
            PlayerRagdoll::AddRestShape(*bow);
        }
    }
    if (GameObject* draw = pstart.get()) engine::Destroy(*draw);
    Play(&SoundController::PlayDeathPlayerSound);

    co_await engine::WaitForSeconds{0.5f};
    if (BGMusicController* music = BGMusicController::instance()) music->VolumeOff();
    Play(BattleContext::CampaignMode() ? &SoundController::PlayCampaignDefeatSound
                                       : &SoundController::PlayDefeatSound);
    co_await engine::WaitForSeconds{1.5f};
    if (GameObject* copy = playerCopy.get()) engine::Destroy(*copy);
    ContinueScreenActivate();
}

void GameManager::ContinueScreenActivate() {
    BattleContext::SetShown(continueScreen, true);
    continueTimeLeft_ = 3.0f;
    if (auto* bar = continueSlider.get()) bar->SetValueWithoutNotify(continueTimeLeft_);
    const int used = static_cast<int>(continueCnt);
    if (!RevivePrice::VideoOffered(used)) {
        BattleContext::SetShown(continueVideoAdButton, false);
        if (GameObject* pay = continuePayCoinButton.get()) {
            if (auto* rect = pay->GetComponent<engine::RectTransform>())
                rect->anchoredPosition.x = 0.0f;
            engine::Vector3 local = pay->transform().localPosition();
            local.x = 0.0f;
            pay->transform().SetLocalPosition(local);
        }
    }
    if (auto* t = continuePayCoinText.get()) t->SetText(std::to_string(RevivePrice::Coins(used)));
}

void GameManager::ContinueCountdown() {
    if (!isGameOver || !BattleContext::Shown(continueScreen)) return;
    continueTimeLeft_ -= engine::Time::deltaTime();
    if (auto* bar = continueSlider.get())
        bar->SetValueWithoutNotify(std::max(0.0f, continueTimeLeft_));
    if (continueTimeLeft_ > 0.0f) return;
    BattleContext::SetShown(continueScreen, false);
    GameOverScreenShow();
}

void GameManager::ContinueGame(bool videoAd) {
    BattleContext::SetShown(continueScreen, false);
    if (videoAd) {
        RewardedVideo* video = GetComponent<RewardedVideo>();
        if (!video) {
            BattleContext::SetShown(continueScreen, true);
            return;
        }
        Ref<GameManager> self(*this);
        video->Show(
            [self] {
                if (GameManager* gm = self.get()) {
                    gm->continueCnt += 1.0f;
                    gm->StartCoroutine(gm->ContinueGameRoutine());
                }
                FirebaseController::LogEvent("Revive_RV");
            },
            [self] {
                if (GameManager* gm = self.get()) BattleContext::SetShown(gm->continueScreen, true);
            });
        return;
    }
    const int price = RevivePrice::Coins(static_cast<int>(continueCnt));
    if (Wallet::Coins() < price) {
        if (UIMain* ui = UIMain::instance())
            ui->Diamonds4CoinsPopupShow(price);
        else
            BattleContext::SetShown(continueScreen, true);
        return;
    }
    CoinRemove(price);
    continueCnt += 1.0f;
    StartCoroutine(ContinueGameRoutine());
    FirebaseController::LogSpendVirtualCurrency("Revive", price);
}

void GameManager::ContinueGameAfterDiamondPayment() {
    continueCnt += 1.0f;
    StartCoroutine(ContinueGameRoutine());
}

engine::Routine GameManager::ContinueGameRoutine() {
    BattleContext::SetShown(continueScreen, false);
    StartCoroutine(CountdownRoutine());
    co_await engine::WaitForSeconds{3.0f};
    isGameOver = false;
    isGamePaused = false;
    ResetEnemyArrows();
    if (GameObject* figure = player.get()) {
        figure->SetActive(true);
        for (engine::Transform* part : figure->transform().children())
            for (engine::Transform* stuck : std::vector(part->children()))
                if (GameObject& go = stuck->gameObject();
                    go.CompareTag("EnemyArrow") || go.CompareTag("BloodPS"))
                    engine::Destroy(go);
    }
    BowEmpty();
    RenewShieldUses();
    InvokeRepeating("InstantiateGift", 10.0f, 10.0f);
    playerHealth = MaxHealth();
    if (auto* bar = playerHealthSlider.get()) bar->maxValue = static_cast<float>(MaxHealth());
    if (!Child(playerHead.get(), "helmet")) CreateNewHelmet();
    if (SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) == 1)
        if (BGMusicController* music = BGMusicController::instance()) music->VolumeOn();
    InstantiateActiveEnemies();
    const FirebaseController* remote = FirebaseController::instance();
    if (AdsSwitch::On() && (!remote || remote->bannerAd))
        if (AdController* ads = AdController::instance()) ads->BannerShow();
}

void GameManager::ResetEnemyArrows() {
    for (const Ref<GameObject>& enemy : activeEnemies)
        if (GameObject* e = enemy.get())
            if (auto* archer = e->GetComponent<EnemyBehaviour>(); archer && !archer->dying)
                archer->ResetEnemyArrow();
}

void GameManager::X2CoinsScreenShow() {
    BattleContext::SetShown(continueScreen, false);
    BattleContext::SetShown(x2CoinsScreen, true);
    BattleContext::SetLine(x2CoinsText, BattleContext::LocalText("WATCH_VIDEO_1") +
                                            std::to_string(coinsEarned) +
                                            BattleContext::LocalText("WATCH_VIDEO_2"));
}

void GameManager::GiveX2CoinsAfterVideoAd() {
    CoinAdd(coinsEarned);
    GameOverScreenShow();
}

void GameManager::GameOverScreenShow() {
    if (BattleContext::Shown(gameoverScreen)) return;
    BattleContext::SetShown(continueScreen, false);
    BattleContext::SetShown(x2CoinsScreen, false);
    BattleContext::SetShown(gameoverScreen, true);
    if (AdController* ads = AdController::instance()) ads->BannerHide();
    if (BattleContext::CampaignMode())
        if (UIMain* ui = UIMain::instance()) ui->DiscardCampaignState();

    const float now = engine::Time::time();
    const int seconds = static_cast<int>(now - playTimeStart);
    if (InventoryController* inv = InventoryController::instance()) inv->Add2HoursPlayed(seconds);
    playTimeStart = now;

    const int best = SettingsStore::GetInt(InventoryController::kSingleMaxKillStreakKey, 0);
    if (GPGSController* games = GPGSController::instance()) games->ReportScore2Leaderboard(best);
    BattleContext::SetLine(totalKillsText,
                           BattleContext::LocalText("TOTAL_KILLS") + std::to_string(score));
    BattleContext::SetLine(highScoreText,
                           BattleContext::LocalText("HIGHSCORE") + std::to_string(best));
    BattleContext::SetLine(coinsEarnedText,
                           BattleContext::LocalText("COINS_EARNED") + std::to_string(coinsEarned));
    BattleContext::SetLine(timePlayedText,
                           BattleContext::LocalText("TIME_PLAYED") + PlayTimeText::Format(seconds));

    if (BattleContext::CampaignMode()) {
        const int level = BattleContext::CampaignLevel();
        engine::Analytics::LogEvent("level_fail", CampaignPrefix() + std::to_string(level), level);
    }
}

engine::Routine GameManager::HeadShotTextAnimRoutine(GameObject& go) {
    GameObject* text = Child(&go, "headshotText");
    if (!text) co_return;
    Ref<GameObject> ref(text);
    text->SetActive(true);
    text->transform().SetLocalScale({0.0f, 0.0f, 0.0f});
    StartCoroutine(engine::Tween::Scale(*text, {1.0f, 1.0f, 1.0f}, 0.5f, engine::Ease::OutBack));
    co_await engine::WaitForSeconds{0.5f};
    if (GameObject* t = ref.get()) t->SetActive(false);
}

engine::Routine GameManager::JanissaryHealthRegenerateRoutine() {
    janissaryHealthRegenerating = true;
    while (playerHealth < 100 ||
           (CurrentCharacter() == CharacterType::Bogatyr && playerHealth < 200)) {
        const int last = MaxHealth();
        for (int i = playerHealth; i <= last; ++i) {
            playerHealth = std::min(playerHealth + 1, MaxHealth());
            co_await engine::WaitForSeconds{0.09f};
            if (isGameOver) {
                janissaryHealthRegenerating = false;
                co_return;
            }
        }
    }
    janissaryHealthRegenerating = false;
}

void GameManager::PlayerHealthPotion() {
    StartCoroutine(PlayerHealthPotionRoutine());
}

engine::Routine GameManager::PlayerHealthPotionRoutine() {
    const int last = MaxHealth();
    for (int i = playerHealth; i <= last; ++i) {
        playerHealth = std::min(playerHealth + 1, MaxHealth());
        co_await engine::WaitForSeconds{0.02f};
    }
}

bool GameManager::ShieldTapBlocked() const {
    if (BattleContext::Shown(gameoverScreen) || BattleContext::Shown(cvsNewEnemy) ||
        BattleContext::Shown(shopCanvas))
        return true;
    return std::any_of(overlayScreens.begin(), overlayScreens.end(),
                       [](const Ref<GameObject>& s) { return BattleContext::Shown(s); });
}

void GameManager::HandleShieldTaps() {
    const engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    const bool twoUses =
        CurrentCharacter() == CharacterType::Templar || HasItem(ItemType::ExtraShield);
    for (const engine::Touch& touch : engine::Input::touches()) {
        const Vector3 p = cam->ScreenToWorldPoint({touch.position.x, touch.position.y, 0.0f});
        if (touch.phase == engine::TouchPhase::Began && p.x > 0.0f && p.y < 0.0f &&
            shieldUse >= 1 && !BattleContext::Shown(shield) && !ShieldTapBlocked()) {
            --shieldUse;
            engine::Image* pressed =
                twoUses && shieldUse > 0 ? shieldImage2.get() : shieldImage.get();
            if (pressed) pressed->sprite = shieldImagePressedSprite;
            shieldRoutine_ = StartCoroutine(ShieldActiveRoutine());
        } else if (touch.phase == engine::TouchPhase::Ended && p.x > 0.0f) {
            if (auto* img = shieldImage.get()) img->sprite = shieldImageNormalSprite;
            if (auto* img = shieldImage2.get()) img->sprite = shieldImageNormalSprite;
            if (shieldUse <= 0) {
                if (auto* img = shieldImage.get()) img->gameObject().SetActive(false);
            } else if (shieldUse == 1) {
                if (auto* img = shieldImage2.get()) img->gameObject().SetActive(false);
            }
        }
    }
}

engine::Routine GameManager::ShieldActiveRoutine() {
    float duration = 1.2f;
    try {
        Play(&SoundController::PlayShieldActiveSound);
        const ShieldType kind = CurrentShield();
        if (kind != ShieldType::Permeable) BowPullShieldActive();
        isNonPermeableShieldActive = true;
        BattleContext::SetShown(shield, true);
        if (auto* c = shieldCollider.get()) c->SetEnabled(true);
        if (kind == ShieldType::Long) {
            duration = 2.2f;
        } else if (kind == ShieldType::Permeable) {
            duration = 1.5f;
            isNonPermeableShieldActive = false;
        }
        BattleContext::SetShown(shieldTimer, true);
        if (GameObject* t = shieldTimer.get())
            if (auto* timer = t->GetComponent<ShieldTimer>()) timer->SetTimeLeft(duration);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("shield: ") + e.what());
    }
    co_await engine::WaitForSeconds{duration};
    try {
        DropShield();
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("shield: ") + e.what());
    }
}

void GameManager::DropShield() {
    if (GameObject* s = shield.get()) {
        for (engine::Transform* child : std::vector(s->transform().children())) {
            engine::Destroy(child->gameObject());
            child->SetParent(nullptr);
        }
        s->SetActive(false);
    }
    if (auto* c = shieldCollider.get()) c->SetEnabled(false);
    BattleContext::SetShown(shieldTimer, false);
    BattleContext::SetShown(shieldWaitWarning, false);
    isNonPermeableShieldActive = false;
}

void GameManager::RenewShieldUses() {
    if (!shieldRoutine_.done()) StopCoroutine(shieldRoutine_);
    const bool twoUses =
        CurrentCharacter() == CharacterType::Templar || HasItem(ItemType::ExtraShield);
    shieldUse = twoUses ? 2 : 1;
    if (twoUses)
        if (auto* img = shieldImage2.get()) img->gameObject().SetActive(true);
    if (auto* img = shieldImage.get()) img->gameObject().SetActive(true);
    DropShield();
}

void GameManager::InstantiateGift() {
    const int caseIndex = score > 100 ? 3 : score < 26 ? 1 : 2;
    const bool hurt = playerHealth < MaxHealth();
    const GameObject* head = playerHead.get();
    const bool bareHead = head && LiveChildCount(head->transform()) == 0;

    std::vector<int> candidates;
    if (!HasItem(ItemType::MedicinalHerbs)) {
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

    float x = 2.0f;
    float y = 0.0f;
    for (const Ref<GameObject>& enemy : activeEnemies)
        if (const GameObject* e = enemy.get()) {
            const Vector3 p = e->transform().position();
            if (p.x > x) {
                x = p.x;
                y = p.y;
            }
        }
    if (OnDragonLevel()) x = -4.0f;

    const engine::Template* gift = giftPrefabs[static_cast<size_t>(pick)];
    if (!gift) return;
    GameObject& made =
        engine::Instantiate(*gift, {x, y + 2.7f, 0.0f}, engine::Quaternion::identity());
    if (made.CompareTag("HelmetPrefab"))
        if (auto* sr = RendererOf(made))
            sr->sprite =
                At(helmetSprites, Inventory() ? Inventory()->currentHelmet : HelmetType::Standard);
}

void GameManager::PlayerCoinCase(GameObject& coin) {
    int amount = coin.CompareTag("CoinCaseBlue") ? 50 : coin.CompareTag("CoinCaseRed") ? 150 : 25;
    if (HasItem(ItemType::Coin_Magnet)) amount *= 2;
    StartCoroutine(CoinGainAnimRoutine(coin.transform().position(), amount));
    StartCoroutine(CoinCaseAnimRoutine(Ref<GameObject>(coin), amount));
}

engine::Routine GameManager::CoinGainAnimRoutine(Vector3 position, int amount) {
    if (!coinGainTextPrefab) co_return;
    GameObject& pop =
        engine::Instantiate(*coinGainTextPrefab, position, engine::Quaternion::identity());
    Ref<GameObject> ref(pop);
    if (auto* mesh = pop.GetComponent<engine::TextMesh>()) mesh->SetText(std::to_string(amount));
    pop.transform().SetLocalScale({0.1f, 0.1f, -6.0f});
    StartCoroutine(engine::Tween::Scale(pop, {1.5f, 1.5f, -6.0f}, 0.5f, engine::Ease::OutBack));
    co_await engine::WaitForSeconds{0.5f};
    if (GameObject* p = ref.get()) engine::Destroy(*p);
}

engine::Routine GameManager::CoinCaseAnimRoutine(Ref<GameObject> coin, int amount) {
    Play(&SoundController::PlayCoinCaseHitSound);
    GameObject* c = coin.get();
    if (!c) co_return;
    for (auto* collider : c->GetComponents<engine::Collider2D>())
        collider->SetEnabled(false);
    if (GameObject* timer = Child(c, "timer")) timer->SetActive(false);
    Vector3 target;
    const engine::Camera* cam = engine::Camera::main();
    if (auto* place = coinPlace.get(); place && cam) {
        const engine::Vector2 s = place->screenCenter();
        target = cam->ScreenToWorldPoint({s.x, s.y, 0.0f});
        target.z = 0.0f;
    }
    StartCoroutine(engine::Tween::Move(*c, target, 0.7f, engine::Ease::InBack));
    Ref<engine::SpriteRenderer> sr(RendererOf(*c));
    StartCoroutine(engine::Tween::Run(0.7f, engine::Ease::InBack, [sr](float k) {
        if (auto* r = sr.get()) r->color.a = 1.0f + (0.2f - 1.0f) * k;
    }));
    co_await engine::WaitForSeconds{0.7f};
    CoinAdd(amount);
    if (GameObject* left = coin.get()) engine::Destroy(*left);
    FirebaseController::LogEarnVirtualCurrency("CoinCase", amount);
}

void GameManager::PlayerShotHelmet(GameObject& helmet) {
    GameObject* head = playerHead.get();
    if (!head) return;
    FigureBuilder::WearHelmet(helmet, *head, "player");
    helmet.transform().SetRotation(head->transform().rotation());
    helmet.name = "helmet";
    helmet.tag = "Helmet";
    if (auto* sr = RendererOf(helmet)) playerHelmetSR = sr;
}

void GameManager::CreateNewHelmet() {
    const engine::Template* gift = giftPrefabs[4];
    if (!gift) return;
    GameObject& copy = engine::Instantiate(*gift);
    if (copy.transform().childCount() > 0)
        engine::Destroy(copy.transform().GetChild(0).gameObject());
    if (auto* sr = RendererOf(copy))
        sr->sprite =
            At(helmetSprites, Inventory() ? Inventory()->currentHelmet : HelmetType::Standard);
    PlayerShotHelmet(copy);
}

// The saved battle.

std::string GameManager::CampaignPrefix() const {
    return std::string(CampaignProgress::LevelPrefix(BattleContext::IslandNo()));
}

bool GameManager::CampaignRestoreDue() const {
    const int frontier = CampaignProgress::UnlockedLevel(BattleContext::IslandNo());
    return BattleSnapshot::CampaignRestoreDue(BattleContext::IslandNo(),
                                              BattleContext::CampaignLevel(), frontier);
}

void GameManager::SaveState() {
    SaveSnapshot("State");
}

void GameManager::SaveStateCampaign() {
    SaveSnapshot("StateCampaign");
}

void GameManager::SaveSnapshot(const std::string& p) {
    BattleSnapshot snapshot;
    snapshot.score = score;
    snapshot.playerHealth = playerHealth;
    snapshot.maxHealth = MaxHealth();
    snapshot.coinsEarned = coinsEarned;
    snapshot.continueCnt = continueCnt;
    if (activeEnemies.empty() && !loadSPIs.empty()) {
        // A restored wave not spawned yet: its saved points stand for it.
        snapshot.spawnPoints = loadSPIs;
    } else {
        // Only the archers still standing, packed, so a fallen one leaves no entry behind.
        for (const Ref<GameObject>& enemy : activeEnemies)
            if (GameObject* e = enemy.get())
                if (auto* archer = e->GetComponent<EnemyBehaviour>(); archer && !archer->dying)
                    snapshot.spawnPoints.push_back(archer->spawnPointIndex);
    }
    if (arrowsPending_) {
        // Arrows of a restore not yet re-made are saved as they were read.
        snapshot.arrows = savedArrows_;
    } else {
        const auto arrows = GameObject::FindGameObjectsWithTag("EnemyArrow");
        engine::Debug::Log("eas length:  " + std::to_string(arrows.size()));
        for (GameObject* arrow : arrows) {
            auto* rb = arrow->GetComponent<engine::Rigidbody2D>();
            if (!rb || rb->isKinematic()) continue;
            if (snapshot.arrows.size() >= static_cast<size_t>(BattleSnapshot::kMaxArrows)) break;
            const Vector3 pos = arrow->transform().position();
            snapshot.arrows.push_back({{pos.x, pos.y}, rb->velocity()});
        }
    }
    engine::Debug::Log("save cnt:  " + std::to_string(snapshot.arrows.size()));
    snapshot.Save(p);
}

void GameManager::LoadState() {
    LoadSnapshot("State");
    RestoreArrows();
}

void GameManager::LoadStateCampaign() {
    LoadSnapshot("StateCampaign");
    RestoreArrows();
}

void GameManager::LoadSnapshot(const std::string& p) {
    const BattleSnapshot snapshot = BattleSnapshot::Load(p, static_cast<int>(spawnPoints.size()));
    score = snapshot.score;
    playerHealth = snapshot.HealthFor(MaxHealth());
    coinsEarned = snapshot.coinsEarned;
    continueCnt = snapshot.continueCnt;
    loadSPIs.insert(loadSPIs.end(), snapshot.spawnPoints.begin(), snapshot.spawnPoints.end());
    savedArrows_ = snapshot.arrows;
}

void GameManager::RestoreArrows() {
    if (!enemyArrowStatePrefab) return;
    for (const BattleSnapshot::Arrow& saved : savedArrows_) {
        const engine::Vector2 v = saved.velocity;
        const engine::Quaternion look =
            engine::Quaternion::LookRotation({v.x, v.y, 0.0f}, transform().up());
        GameObject& arrow =
            engine::Instantiate(*enemyArrowStatePrefab, {saved.position.x, saved.position.y, 1.0f},
                                engine::Quaternion{0.0f, 0.0f, look.z, look.w}.normalized());
        if (auto* rb = arrow.GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(v);
    }
}
