/*
 * Fills the battle with enemies and books their deaths in a loop. InstantiateActiveEnemies starts
 * a wave only when all spawn points are free; each archer takes one from availableSpawnIndexes,
 * and KillEnemyRoutine gives it back after a delay and asks for the next wave. The state lives in
 * BattleData, and delayed work runs on the battle's host object, so it does not depend on the
 * enemy that died.
 */
#include "battle/enemies/WaveDirector.hpp"

#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/campaign/CampaignBatChance.hpp"
#include "battle/campaign/CampaignRules.hpp"
#include "battle/creatures/BatBehaviour.hpp"
#include "battle/enemies/EndlessWaveTable.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Random.hpp"
#include "platform/engine/Template.hpp"
#include "platform/ui/Text.hpp"
#include "services/GPGSController.hpp"

#include <algorithm>

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

WaveDirector::WaveDirector(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

// Called after every kill, it does nothing until the last one: with three points and one archer
// standing, 2 != 3 and it returns. Flying creatures take no point, hence the separate search for
// the "Bat" tag.
void WaveDirector::InstantiateActiveEnemies() {
    if (data_.availableSpawnIndexes.size() != data_.spawnPoints.size()) return;
    if (GameObject::FindWithTag("Bat")) return;
    data_.activeEnemies.clear();

    if (BattleContext::CampaignMode()) {
        if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo()))
            rules->InstantiateActiveEnemies(data_.score);
        // Campaign mode ends here even when the island has no rules, so the endless table is never
        // mixed in.
        return;
    }
    if (data_.score >= 20)
        if (BGMusicController* music = BGMusicController::instance())
            music->SinglePlayerAfterLevel10Music();

    const EndlessWaveTable::Row& row = EndlessWaveTable::RowFor(data_.score);
    // Archers and bats use separate draws, so the mix of archers does not decide the bats; the
    // lambda lets the table draw more numbers if it needs them.
    const float a = engine::Random::value();
    for (EnemyType kind : EndlessWaveTable::Spawns(row, a))
        InstantiateEnemy(EnemyTemplate(kind));
    const float b = engine::Random::value();
    SpawnBats(EndlessWaveTable::Bats(row, b, [] { return engine::Random::value(); }));
}

const engine::Template* WaveDirector::EnemyTemplate(EnemyType type) const {
    switch (type) {
    case EnemyType::Green:
        return data_.enemyGreen;
    case EnemyType::Yellow:
        return data_.enemyYellow;
    case EnemyType::Red:
        return data_.enemyRed;
    case EnemyType::Janissary:
        return data_.enemyJanissary;
    case EnemyType::Bogatyr:
        return data_.enemyBogatyr;
    case EnemyType::Templar:
        return data_.enemyTemplar;
    }
    return nullptr;
}

// The creatures come 2 s apart: a count of 3 means now, after 2 s and after 4 s. Invoke finds the
// method by its name on the host, so renaming it there means changing these strings too.
void WaveDirector::SpawnBats(int count) {
    if (count >= 1) InstantiateBat();
    if (count >= 2) battle_.Host().Invoke("InstantiateBat", 2.0f);
    if (count >= 3) battle_.Host().Invoke("InstantiateBat", 4.0f);
}

// Only picks; the point stays free until InstantiateEnemy removes it. Returns -1 when none is
// left.
int WaveDirector::GetRandomSpawnPointIndex() {
    if (data_.availableSpawnIndexes.empty()) return -1;
    const int i = engine::Random::Range(0, static_cast<int>(data_.availableSpawnIndexes.size()));
    return data_.availableSpawnIndexes[static_cast<size_t>(i)];
}

void WaveDirector::InstantiateEnemy(const engine::Template* enemy) {
    int point = GetRandomSpawnPointIndex();
    // Saved points are used up in order, one per archer: with {2, 0} the first archer stands at 2,
    // the second at 0, later ones at random. An entry out of range is consumed as well, but the
    // random point stands.
    if (!data_.loadSPIs.empty()) {
        const int saved = data_.loadSPIs.front();
        data_.loadSPIs.erase(data_.loadSPIs.begin());
        if (saved >= 0 && saved < static_cast<int>(data_.spawnPoints.size())) point = saved;
    }
    if (!enemy || point < 0) {
        engine::Debug::LogWarning("no enemy spawned: no template or no free spawn point");
        return;
    }
    GameObject* where = data_.spawnPoints[static_cast<size_t>(point)].get();
    const Vector3 position = where ? where->transform().position() : Vector3{};
    GameObject& archer = engine::Instantiate(*enemy, position, engine::Quaternion::identity());
    data_.activeEnemies.emplace_back(archer);
    if (auto* behaviour = archer.GetComponent<EnemyBehaviour>()) behaviour->spawnPointIndex = point;
    // Taking the point out is what holds back the next wave until this archer's death returns it.
    std::erase(data_.availableSpawnIndexes, point);
    battle_.RenewShieldUses();
}

// Draws 0 for the bat, 1 for the dragon and 2 for the raven. Bat and raven share the "bat" card.
// None of them enters activeEnemies or takes a spawn point.
void WaveDirector::InstantiateBat() {
    const int k = engine::Random::Range(0, 3);
    engine::Debug::Log(std::to_string(k));
    const char* path = k == 1 ? "Single/Dragon" : k == 0 ? "Single/Bat" : "Single/Raven";
    data_.enemyBat = engine::Resources::Load(path);
    if (!data_.enemyBat) return;
    if (k == 1) {
        engine::Debug::Log("Dragon");
    } else {
        engine::Debug::Log(k == 0 ? "Bat" : "Raven");
        battle_.OpenNewEnemy("bat");
    }
    engine::GameObject& creature = engine::Instantiate(*data_.enemyBat);
    engine::Debug::Log("bat2ManRatio: 1");
    if (auto* bat = creature.GetComponent<BatBehaviour>()) bat->SetBat2ManRatio(1.0f);
    battle_.RenewShieldUses();
}

void WaveDirector::InstantiateDragon() {
    data_.enemyDragon = engine::Resources::Load("Single/Dragon1");
    if (!data_.enemyDragon) return;
    GameObject& dragon = engine::Instantiate(*data_.enemyDragon);
    data_.activeEnemies.emplace_back(dragon);
    // This dragon occupies point 0 like an archer, so a kill reported with index 0 has to free it
    // before the next wave can come.
    std::erase(data_.availableSpawnIndexes, 0);
    battle_.RenewShieldUses();
}

// Bats may come in place of the requested archer: one for green or yellow, two for red, three for
// the stronger kinds and the bosses. The order of the branches matters: "dragon" and "bat" are
// tested before the last draw and so are never replaced.
void WaveDirector::InstantiateCampaignEnemy(std::string_view type) {
    const float chance =
        CampaignBatChance::For(BattleContext::IslandNo(), BattleContext::CampaignLevel());
    auto batsCome = [chance] { return engine::Random::value() <= chance; };
    if (type == "green" || type == "yellow") {
        if (batsCome())
            SpawnBats(1);
        else
            InstantiateEnemy(type == "green" ? data_.enemyGreen : data_.enemyYellow);
    } else if (type == "red") {
        // Opened before the draw, so the card appears even if bats come instead; the stronger
        // kinds open theirs only when the archer really comes.
        battle_.OpenNewEnemy("red");
        if (batsCome())
            SpawnBats(2);
        else
            InstantiateEnemy(data_.enemyRed);
    } else if (type == "dragon") {
        InstantiateDragon();
    } else if (type == "bat") {
        InstantiateBat();
    } else if (batsCome()) {
        SpawnBats(3);
    } else if (type == "janissary" || type == "bogatyr" || type == "templar") {
        battle_.OpenNewEnemy(type);
        InstantiateEnemy(type == "janissary" ? data_.enemyJanissary
                         : type == "bogatyr" ? data_.enemyBogatyr
                                             : data_.enemyTemplar);
    } else if (type == "templarBoss") {
        InstantiateEnemy(data_.enemyTemplarBoss);
    } else if (type == "templarBossBig") {
        InstantiateEnemy(data_.enemyTemplarBossBig);
    }
}

void WaveDirector::KillEnemy(int spawnIndex, std::string_view enemyKind, float bat2ManRatio) {
    // The kind is copied into a string because the routine outlives the call, and with it whatever
    // the view points to.
    battle_.Host().StartCoroutine(
        KillEnemyRoutine(spawnIndex, std::string(enemyKind), bat2ManRatio));
}

engine::Routine WaveDirector::KillEnemyRoutine(int spawnIndex, std::string enemyKind,
                                               float bat2ManRatio) {
    if (enemyKind == "bat") {
        if (BattleContext::CampaignMode())
            if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo())) {
                // Creatures count as fractions of a kill, and the remainder is carried over: 0.6
                // plus 0.5 gives 1.1, so the score rises by one and 0.1 stays. Outside the
                // campaign they add nothing to the score.
                float total = rules->Bat2ManTotal() + bat2ManRatio;
                if (total >= 1.0f) {
                    ++data_.score;
                    total -= 1.0f;
                }
                rules->SetBat2ManTotal(total);
            }
    } else {
        ++data_.score;
        if (InventoryController* inv = InventoryController::instance()) {
            inv->Add2SingleTotalKills(1);
            // The stored record is compared with the score after this kill, so the leaderboard
            // hears only of a new best.
            if (SettingsStore::GetInt(InventoryController::kSingleMaxKillStreakKey, 0) <
                data_.score) {
                inv->SetSingleMaxKillStreak(data_.score);
                if (GPGSController* games = GPGSController::instance())
                    games->ReportScore2Leaderboard(data_.score);
            }
        }
    }
    co_await engine::WaitForSeconds{1.0f};
    battle_.Host().StartCoroutine(KillCountAnimRoutine());
    if (BattleContext::CampaignMode())
        if (CampaignRules* rules = CampaignRules::ForIsland(BattleContext::IslandNo()))
            rules->ChangeSliderValue(data_.score);
    // With the first second, the point comes back 2 s after the kill, or 4 s on a dragon level.
    co_await engine::WaitForSeconds{OnDragonLevel() ? 3.0f : 1.0f};
    // The wave check compares sizes only, so a duplicate would fake a free point: {0, 1, 1} has
    // three entries while point 2 is still taken.
    if (enemyKind != "bat" &&
        std::find(data_.availableSpawnIndexes.begin(), data_.availableSpawnIndexes.end(),
                  spawnIndex) == data_.availableSpawnIndexes.end())
        data_.availableSpawnIndexes.push_back(spawnIndex);
    if (!data_.isGameOver) InstantiateActiveEnemies();
}

engine::Routine WaveDirector::KillCountAnimRoutine() {
    engine::Text* text = data_.killCountText.get();
    if (!text) co_return;
    // The tweens outlive single frames, so they hold a Ref and look the text up each time instead
    // of keeping a pointer that may go stale.
    Ref<engine::Text> ref(text);
    text->SetText(std::to_string(data_.score));
    text->transform().SetLocalScale({0.3f, 0.3f, 1.0f});
    battle_.Host().StartCoroutine(engine::Tween::Run(0.1f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = k;
    }));
    battle_.Host().StartCoroutine(
        engine::Tween::Scale(text->gameObject(), {1.0f, 1.0f, 1.0f}, 0.5f, engine::Ease::OutQuart));
    co_await engine::WaitForSeconds{0.5f};
    battle_.Host().StartCoroutine(engine::Tween::Run(0.3f, engine::Ease::Linear, [ref](float k) {
        if (auto* t = ref.get()) t->color.a = 1.0f - k;
    }));
    co_await engine::WaitForSeconds{0.3f};
}

bool WaveDirector::OnDragonLevel() const {
    const InventoryController* inv = InventoryController::instance();
    return inv && inv->campaignMode &&
           std::find(inv->dragonLevels.begin(), inv->dragonLevels.end(), inv->campaignLevel) !=
               inv->dragonLevels.end();
}

void WaveDirector::ResetEnemyArrows() {
    // Entries of destroyed enemies yield null and are passed over; a dying archer is skipped
    // because it would get a fresh arrow in its fall.
    for (const Ref<GameObject>& enemy : data_.activeEnemies)
        if (GameObject* e = enemy.get())
            if (auto* archer = e->GetComponent<EnemyBehaviour>(); archer && !archer->dying)
                archer->ResetEnemyArrow();
}
