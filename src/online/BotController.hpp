#pragma once

#include "core/SingletonBehaviour.hpp"
#include "online/BotArrowMovement.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/engine/Template.hpp"

#include <string>
#include <vector>

// The computer opponent of a bot duel, on this client only: it places and names the enemy
// figure through the duel's own entry points, draws and turns the enemy bow, shoots local
// arrows at the player and answers a rematch.
class BotController : public SingletonBehaviour<BotController> {
  public:
    static constexpr float kAimAboveHead = BotArrowMovement::kAimAboveHead;

    const engine::Template* botArrowNormal = nullptr;
    const engine::Template* botArrowFlamed = nullptr;
    const engine::Template* botArrowStrong = nullptr;
    const engine::Template* botArrowPrefab = nullptr;
    engine::Ref<engine::GameObject> activeArrow;
    std::vector<engine::Ref<engine::GameObject>> botArrows;
    int botBowType = 0;
    int botArrowType = 0;
    float idealZAngle = 0.0f;
    std::string pName;

    int BotBowType() const { return botBowType; }
    int BotArrowType() const { return botArrowType; }

    void StartNewRound();
    // Destroys the bot's arrows on its bow or stuck in the player; those in flight fall on.
    void DestroyBotArrows();
    void RematchRequest();
    // The angle from the world's left toward the aim point; negative when the arrow is below.
    void CalcBowAngle();

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    engine::Routine StartRoutine();
    engine::Routine AimFire();
    engine::Routine RematchDecision();
    void SetRandomPosition();
    void InstantiateBotArrow();
    void ChangeBowAngle();
    bool Stopped() const;
};
