#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"

#include <array>
#include <string_view>

namespace engine {
class Text;
}

// The tutorial's overlay: the currency labels, the pause screen (also on the back key) and
// the two ways out: home without finishing, or the ready popup's button that finishes the
// tutorial and starts the real game.
class UITutorial : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> pauseScreen;
    engine::Ref<engine::Text> coinsText, diamondsText;

    static constexpr std::array<std::string_view, 3> kIslandMaps{"CampaignMapA", "CampaignMapB",
                                                                 "CampaignMapC"};

    void ButtonPause();
    void ButtonPauseScreenResume();
    void ButtonPauseScreenHome();
    void ButtonStartRealBattle();

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
