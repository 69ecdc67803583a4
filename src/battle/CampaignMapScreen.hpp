#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"

namespace engine {
class Button;
class Text;
} // namespace engine

// A stand-in campaign map: it picks one of the island's open levels (up to its frontier)
// and starts its battle.
class CampaignMapScreen : public engine::Behaviour {
  public:
    // 0 map A, 1 map B, 2 map C.
    int island = 0;
    // The level chosen; starts at the island's frontier.
    int level = 1;

    engine::Ref<engine::Text> levelText, targetText, stateText;
    engine::Ref<engine::Button> playButton;

    // The island's first and last level, and the last one open (its frontier, or the last
    // level once all are won; below the first while the island is still closed).
    int FirstLevel() const;
    int LastLevel() const;
    int LastOpenLevel() const;

    void ButtonPrevious();
    void ButtonNext();
    // Starts the chosen level's battle in campaign mode.
    void ButtonPlay();
    // Back to the island screen.
    void ButtonBack();

  protected:
    void Start() override;

  private:
    void Refresh();
};
