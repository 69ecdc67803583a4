#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Vector3.hpp"

#include <string>

namespace engine {
class TextMesh;
}

// The countdown label of a gift (its child "timer"): shows the seconds left and removes the
// unclaimed gift when they run out. A gift that was moved away (picked) keeps its label
// counting on until its own handling removes it.
class PotionTimer : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> tm;
    float timeLeft = 5.0f;
    engine::Vector3 startPos;

    // Seconds with two decimals and ":" for the decimal point (4.37 s reads "4:37"), the
    // same in every locale.
    static std::string Format(float seconds);

  protected:
    void Start() override;
    void Update() override;
};
