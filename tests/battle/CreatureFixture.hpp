#pragma once

#include "EndScreensFixture.hpp"

#include "battle/creatures/BatBehaviour.hpp"
#include "battle/creatures/DragonBehaviour.hpp"
#include "battle/player/ArrowMovement.hpp"
#include "platform/anim/Tween.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Template.hpp"
#include "platform/physics/Rigidbody2D.hpp"

#include <string_view>

// The battle with its flying creatures and the boss dragon, and arrows of the player let go
// where a test needs them.
class CreatureFixture : public EndScreensFixture {
  public:
    // No new-kind card holds time when a bat comes.
    CreatureFixture() { engine::PlayerPrefs::SetInt("vis_bat", 1); }

    static BatBehaviour& Spawn(std::string_view path) {
        engine::GameObject& go = engine::Instantiate(*engine::Resources::Load(path));
        return *go.GetComponent<BatBehaviour>();
    }
    // Holds a creature still at a point: its flight ends where it stands.
    static void HoldAt(BatBehaviour& creature, engine::Vector3 at) {
        creature.StopAllCoroutines();
        engine::Tween::Kill(creature.gameObject());
        creature.transform().SetPosition(at);
    }
    // A flying arrow of the player appearing at a point, as one shot there would.
    static engine::GameObject& ArrowAt(engine::Vector3 at) {
        engine::GameObject& arrow = engine::Instantiate(
            *engine::Resources::Load("Single/arrowNormal"), at, engine::Quaternion::identity());
        auto* flight = arrow.GetComponent<ArrowMovement>();
        flight->isThrown = true;
        if (engine::Rigidbody2D* body = flight->rigidBody.get()) body->SetIsKinematic(false);
        return arrow;
    }
    static DragonBehaviour* Dragon() { return engine::FindObjectOfType<DragonBehaviour>(); }
    static engine::Vector3 ZoneCentre(const DragonBehaviour& dragon, std::string_view zone) {
        return dragon.transform().Find(zone)->position();
    }
};
