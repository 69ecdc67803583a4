#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Vector3.hpp"

// Anchors its object to the camera's screen point x = -(screen width / 2), plus an offset.
class MostLeft : public engine::Behaviour {
  public:
    engine::Vector3 offset{};

  protected:
    void Start() override { Anchor(); }
    void Update() override { Anchor(); }

  private:
    void Anchor();
};
