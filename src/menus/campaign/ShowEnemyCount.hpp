#pragma once

#include "platform/engine/Behaviour.hpp"

#include <string_view>

// The badge of a town with its level's kill target ("x12"). The town is its parent's name
// ("Town-24"), the table the map scene's.
class ShowEnemyCount : public engine::Behaviour {
  public:
    int count = 0;

    // The kill target of a town on a map scene; 0 in any other scene or for a bad name.
    static int CountFor(std::string_view scene, std::string_view townName);

  protected:
    void Start() override;
};
