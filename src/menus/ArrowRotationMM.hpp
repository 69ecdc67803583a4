#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/physics/Rigidbody2D.hpp"

// On the main menu's arrows: a flying arrow turns along its velocity.
class ArrowRotationMM : public engine::Behaviour {
  public:
    engine::Ref<engine::Rigidbody2D> rigidBody;

  protected:
    void Start() override;
    void Update() override;
};
