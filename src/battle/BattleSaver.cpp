/*
 * Copies the running battle's state from BattleData into a BattleSnapshot for storing, and back
 * again when a battle resumes. Endless and campaign battles share SaveSnapshot and LoadSnapshot
 * and differ only in the key prefix. A plain load makes the saved arrows at once, while the
 * holding load sets arrowsPending_ and leaves them in savedArrows_ until ReleaseArrows. While that
 * flag is set, a save takes its arrows from savedArrows_ instead of searching the scene.
 */
#include "battle/BattleSaver.hpp"

#include "archery/CampaignProgress.hpp"
#include "battle/BattleContext.hpp"
#include "battle/BattleControl.hpp"
#include "battle/BattleData.hpp"
#include "battle/enemies/EnemyBehaviour.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <string>
#include <vector>

using engine::GameObject;
using engine::Vector3;
template <class T> using Ref = engine::Ref<T>;

BattleSaver::BattleSaver(BattleControl& battle) : battle_(battle), data_(battle.Data()) {}

bool BattleSaver::CampaignRestoreDue() const {
    const int frontier = CampaignProgress::UnlockedLevel(BattleContext::IslandNo());
    return BattleSnapshot::CampaignRestoreDue(BattleContext::IslandNo(),
                                              BattleContext::CampaignLevel(), frontier);
}

void BattleSaver::SaveState() {
    SaveSnapshot("State");
}

void BattleSaver::SaveStateCampaign() {
    SaveSnapshot("StateCampaign");
}

void BattleSaver::SaveSnapshot(const std::string& p) {
    BattleSnapshot snapshot;
    snapshot.score = data_.score;
    snapshot.playerHealth = data_.playerHealth;
    // HealthFor needs the maximum at the time of the save to tell full health from partial: 100 of
    // 100 grows with a larger bar, 100 of 200 does not.
    snapshot.maxHealth = battle_.MaxHealth();
    snapshot.coinsEarned = data_.coinsEarned;
    snapshot.continueCnt = data_.continueCnt;
    if (data_.activeEnemies.empty() && !data_.loadSPIs.empty()) {
        // A restored wave not spawned yet: its saved points stand for it.
        snapshot.spawnPoints = data_.loadSPIs;
    } else {
        // Only the archers still standing, packed, so a fallen one leaves no entry behind.
        for (const Ref<GameObject>& enemy : data_.activeEnemies)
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
            // An arrow without a body has no velocity to save, and a kinematic one is not in free
            // flight. Neither uses up a place under the cap below.
            if (!rb || rb->isKinematic()) continue;
            if (snapshot.arrows.size() >= static_cast<size_t>(BattleSnapshot::kMaxArrows)) break;
            const Vector3 pos = arrow->transform().position();
            snapshot.arrows.push_back({{pos.x, pos.y}, rb->velocity()});
        }
    }
    engine::Debug::Log("save cnt:  " + std::to_string(snapshot.arrows.size()));
    snapshot.Save(p);
}

void BattleSaver::LoadState() {
    LoadSnapshot("State");
    RestoreArrows();
}

void BattleSaver::LoadStateCampaign() {
    LoadSnapshot("StateCampaign");
    RestoreArrows();
}

void BattleSaver::LoadSnapshot(const std::string& p) {
    // The scene's own spawn point count goes in, so that no index beyond data_.spawnPoints comes
    // back.
    const BattleSnapshot snapshot =
        BattleSnapshot::Load(p, static_cast<int>(data_.spawnPoints.size()));
    data_.score = snapshot.score;
    data_.playerHealth = snapshot.HealthFor(battle_.MaxHealth());
    data_.coinsEarned = snapshot.coinsEarned;
    data_.continueCnt = snapshot.continueCnt;
    // Appended, so points already waiting in loadSPIs stay ahead of the restored ones.
    data_.loadSPIs.insert(data_.loadSPIs.end(), snapshot.spawnPoints.begin(),
                          snapshot.spawnPoints.end());
    savedArrows_ = snapshot.arrows;
}

void BattleSaver::RestoreArrows() {
    if (!data_.enemyArrowStatePrefab) return;
    for (const BattleSnapshot::Arrow& saved : savedArrows_) {
        const engine::Vector2 v = saved.velocity;
        // Only z and w of this rotation are used below, which leaves a pure turn about the z axis.
        // Dropping x and y can shorten the quaternion, hence the normalized() call.
        const engine::Quaternion look =
            engine::Quaternion::LookRotation({v.x, v.y, 0.0f}, battle_.Host().transform().up());
        GameObject& arrow = engine::Instantiate(
            *data_.enemyArrowStatePrefab, {saved.position.x, saved.position.y, 1.0f},
            engine::Quaternion{0.0f, 0.0f, look.z, look.w}.normalized());
        if (auto* rb = arrow.GetComponent<engine::Rigidbody2D>()) rb->SetVelocity(v);
    }
}

void BattleSaver::LoadEndlessHoldingArrows() {
    LoadSnapshot("State");
    arrowsPending_ = true;
}

// The arrows are made before the flag is cleared, because from then on a save looks for them in
// the scene and no longer in savedArrows_.
void BattleSaver::ReleaseArrows() {
    RestoreArrows();
    arrowsPending_ = false;
}
