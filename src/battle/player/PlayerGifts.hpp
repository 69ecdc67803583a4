#pragma once

#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Vector3.hpp"

namespace engine {
class GameObject;
} // namespace engine

class BattleControl;
struct BattleData;

// The gifts of the battle: one every 10 seconds above the farthest archer (a coin case, a
// helmet for a bare head, a potion when hurt), coin cases that fly to the counter and pay, and
// helmets put on the player's head.
class PlayerGifts {
  public:
    explicit PlayerGifts(BattleControl& battle);

    void InstantiateGift();
    void PlayerCoinCase(engine::GameObject& coin);
    void PlayerShotHelmet(engine::GameObject& helmet);
    void CreateNewHelmet();
    // Takes the gifts still floating with their timers off the field (the battle is won: no
    // one can claim them, and no timer stays over the victory screens).
    static void RemoveUnclaimed();

  private:
    engine::Routine CoinGainAnimRoutine(engine::Vector3 position, int amount);
    engine::Routine CoinCaseAnimRoutine(engine::Ref<engine::GameObject> coin, int amount);

    BattleControl& battle_;
    BattleData& data_;
};
