#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Button;
class Text;
struct AsyncOperation;
} // namespace engine

// The campaign island screen: one button per map, maps B and C opened by progress, and the
// Chukonu bow given once when map A is finished. A map loads behind a loading cover.
class UICampaignIsland : public engine::Behaviour {
  public:
    static constexpr std::string_view kChukonuRewardedKey = "ChukonuRewarded";

    // Scene data.
    engine::Ref<engine::Button> BButton, CButton;
    engine::Ref<engine::GameObject> BLockImageGO, CLockImageGO;
    engine::Ref<engine::GameObject> ChukonuRewardedScreen;
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Text> loadingText;
    // The map load under way.
    std::shared_ptr<engine::AsyncOperation> async;

    // The loading text's next step: "L" → "L." → "L.." → "L..." → "L"; anything else stays.
    static std::string NextLoadingText(const std::string& now, const std::string& loading);

    void ButtonA();
    void ButtonB();
    void ButtonC();
    void ButtonHome();
    void ButtonChukonuRewardScreenOk();

  protected:
    void Start() override;
    void Update() override;

  private:
    void OpenMap(int island, std::string_view scene);
    engine::Routine LoadSceneAsyncRoutine(std::string scene);
    engine::Routine LoadingTextAnimRoutine();
    void GiveChukonu();
};
