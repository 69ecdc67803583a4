#pragma once

#include "battle/enemies/EnemyType.hpp"
#include "platform/engine/Routine.hpp"

#include <string>
#include <string_view>

namespace engine {
class Template;
} // namespace engine

class BattleControl;
struct BattleData;

// The waves: the endless table or the campaign's rules pick who comes, archers take free spawn
// points (or the saved ones of a restored battle), creatures fly in, kills are booked (score,
// streak, leaderboard, campaign bar) and the next wave is asked for.
class WaveDirector {
  public:
    explicit WaveDirector(BattleControl& battle);

    void InstantiateActiveEnemies();
    void InstantiateCampaignEnemy(std::string_view type);
    void InstantiateBat();
    void InstantiateEnemy(const engine::Template* enemy);
    void InstantiateDragon();
    int GetRandomSpawnPointIndex();
    void KillEnemy(int spawnIndex, std::string_view enemyKind, float bat2ManRatio);
    bool OnDragonLevel() const;
    // Every standing archer nocks a new arrow.
    void ResetEnemyArrows();

  private:
    const engine::Template* EnemyTemplate(EnemyType type) const;
    void SpawnBats(int count);
    engine::Routine KillEnemyRoutine(int spawnIndex, std::string enemyKind, float bat2ManRatio);
    engine::Routine KillCountAnimRoutine();

    BattleControl& battle_;
    BattleData& data_;
};
