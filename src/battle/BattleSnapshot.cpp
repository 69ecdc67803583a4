/*
 * Writes a battle's values to SettingsStore under keys built from a prefix and a name, and reads
 * them back with every value checked. Lists are stored as numbered entries plus a count, and Load
 * trusts the count only within limits. Separate marker keys, which carry no prefix, record whether
 * an endless battle is to be resumed and which island and level the campaign snapshot belongs to.
 * Save and Load do not touch those markers, so callers set them on their own.
 */
#include "battle/BattleSnapshot.hpp"

#include "core/SettingsStore.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::string_view kReturnKey = "StateReturn";
constexpr std::string_view kCampaignLevelKey = "StateCampaignLevel";
constexpr std::string_view kCampaignIslandKey = "StateCampaignIsland";

bool Finite(engine::Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
} // namespace

std::string BattleSnapshot::Key(std::string_view prefix, std::string_view name) {
    std::string key(prefix);
    key += name;
    return key;
}

void BattleSnapshot::Save(std::string_view p) const {
    SettingsStore::SetInt(Key(p, "Score"), score);
    SettingsStore::SetInt(Key(p, "PlayerHealth"), playerHealth);
    SettingsStore::SetInt(Key(p, "PlayerHealthMax"), maxHealth);
    SettingsStore::SetInt(Key(p, "CoinsEarned"), coinsEarned);
    SettingsStore::SetFloat(Key(p, "ContCnt"), continueCnt);
    for (size_t i = 0; i < spawnPoints.size(); ++i)
        SettingsStore::SetInt(Key(p, "Enemy" + std::to_string(i) + "SPI"), spawnPoints[i]);
    // The count decides how many entries Load reads. Entries of an earlier, longer save stay in
    // the store but are ignored: after five archers and then two, Enemy2SPI to Enemy4SPI are not
    // read.
    SettingsStore::SetInt(Key(p, "NumOfEnemies"), static_cast<int>(spawnPoints.size()));
    for (size_t j = 0; j < arrows.size(); ++j) {
        const std::string k = Key(p, "EnemyArrow" + std::to_string(j));
        SettingsStore::SetFloat(k + "PosX", arrows[j].position.x);
        SettingsStore::SetFloat(k + "PosY", arrows[j].position.y);
        SettingsStore::SetFloat(k + "VelX", arrows[j].velocity.x);
        SettingsStore::SetFloat(k + "VelY", arrows[j].velocity.y);
    }
    SettingsStore::SetInt(Key(p, "NumOfEnemyArrows"), static_cast<int>(arrows.size()));
}

BattleSnapshot BattleSnapshot::Load(std::string_view p, int spawnPointCount) {
    BattleSnapshot s;
    s.score = std::max(0, SettingsStore::GetInt(Key(p, "Score"), 1));
    s.playerHealth = SettingsStore::GetInt(Key(p, "PlayerHealth"), 100);
    s.maxHealth = std::max(0, SettingsStore::GetInt(Key(p, "PlayerHealthMax"), 0));
    s.coinsEarned = std::max(0, SettingsStore::GetInt(Key(p, "CoinsEarned"), 0));
    const float revives = SettingsStore::GetFloat(Key(p, "ContCnt"), 0.0f);
    // NaN, infinity and negative numbers all become 0.
    s.continueCnt = std::isfinite(revives) && revives > 0.0f ? revives : 0.0f;

    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow.
    const int enemies = std::clamp(SettingsStore::GetInt(Key(p, "NumOfEnemies"), 0), 0,
                                   std::max(0, spawnPointCount));
    for (int i = 0; i < enemies; ++i) {
        const int point = SettingsStore::GetInt(Key(p, "Enemy" + std::to_string(i) + "SPI"), -1);
        // Each spawn point is taken once. With four spawn points and stored entries 2, 2 and 7,
        // only the first 2 is kept; a missing entry reads as -1 and is dropped too.
        const bool taken =
            std::find(s.spawnPoints.begin(), s.spawnPoints.end(), point) != s.spawnPoints.end();
        if (point >= 0 && point < spawnPointCount && !taken) s.spawnPoints.push_back(point);
    }

    const int arrows =
        std::clamp(SettingsStore::GetInt(Key(p, "NumOfEnemyArrows"), 0), 0, kMaxArrows);
    for (int j = 0; j < arrows; ++j) {
        const std::string k = Key(p, "EnemyArrow" + std::to_string(j));
        const Arrow a{
            {SettingsStore::GetFloat(k + "PosX", 0.0f), SettingsStore::GetFloat(k + "PosY", 0.0f)},
            {SettingsStore::GetFloat(k + "VelX", 0.0f), SettingsStore::GetFloat(k + "VelY", 0.0f)}};
        if (Finite(a.position) && Finite(a.velocity)) s.arrows.push_back(a);
    }
    return s;
}

// Saved 100 of 100 with a maximum of 200 now gives 200, 60 of 100 stays 60, and 150 of 200 with a
// maximum of 100 now is cut to 100. The lower bound of 1 means a battle never resumes with a dead
// player, even from a saved 0.
int BattleSnapshot::HealthFor(int maxNow) const {
    int health = playerHealth;
    if (maxHealth > 0) {
        if (maxHealth != maxNow && playerHealth >= maxHealth) health = maxNow;
    } else if (maxNow == 200 && playerHealth == 100) {
        health = 200;
    }
    return std::clamp(health, 1, std::max(1, maxNow));
}

void BattleSnapshot::SetEndlessReturn(bool running) {
    SettingsStore::SetInt(kReturnKey, running ? 1 : 0);
}

bool BattleSnapshot::EndlessReturnPending() {
    return SettingsStore::GetInt(kReturnKey, 0) == 1;
}

void BattleSnapshot::KeepCampaign(int island, int level) {
    SettingsStore::SetInt(kCampaignIslandKey, island);
    SettingsStore::SetInt(kCampaignLevelKey, level);
}

// Only the level marker is overwritten; the island marker and the snapshot's own values stay in
// the store.
void BattleSnapshot::DiscardCampaign(int island) {
    if (SettingsStore::GetInt(kCampaignIslandKey, -1) == island)
        SettingsStore::SetInt(kCampaignLevelKey, -1);
}

int BattleSnapshot::KeptCampaignLevel() {
    return SettingsStore::GetInt(kCampaignLevelKey, -1);
}

// The test against -1 keeps "none" from matching a level. With level 7 kept, level 7 resumes while
// the frontier is 7, but starts afresh once the frontier has moved to 8.
bool BattleSnapshot::CampaignRestoreDue(int island, int level, int frontier) {
    const int kept = KeptCampaignLevel();
    return kept != -1 && kept == frontier && kept == level &&
           SettingsStore::GetInt(kCampaignIslandKey, -1) == island;
}
