#pragma once

#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Object.hpp"

#include <functional>

// Placeholder for a second, back-fill ad network: nothing loads and nothing shows. The first
// object to wake keeps the instance and stays alive; a later one destroys its whole object.
class AdMobController : public engine::Behaviour {
  public:
    static AdMobController* instance() { return instance_.get(); }

    void Init() {}
    void LoadBackFill() {}
    bool IsRewardedAdAvailableBackFill() const { return false; }
    void ShowRewardBasedVideoBackFill(const std::function<void()>& /*onRewarded*/) {}

  protected:
    void Awake() override;

  private:
    static inline engine::Ref<AdMobController> instance_;
};
