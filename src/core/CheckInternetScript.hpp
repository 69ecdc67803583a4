#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"

#include <vector>

namespace engine {
class GameObject;
}

// Shows one of the no-internet panel's hint texts, drawn anew each time the panel opens.
class CheckInternetScript : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> texts;

  protected:
    void OnEnable() override;
};
