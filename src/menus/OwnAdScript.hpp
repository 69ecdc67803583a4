#pragma once

#include "core/SingletonBehaviour.hpp"
#include "platform/engine/Object.hpp"
#include "platform/engine/Routine.hpp"
#include "platform/ui/Image.hpp"

// The main menu's promotion popup: shows the promoted app's picture once per run when its
// promotion is new, then hands over to the daily reward.
class OwnAdScript : public SingletonBehaviour<OwnAdScript> {
  public:
    static constexpr int kPictureWaits = 7;
    static constexpr float kPictureWaitSeconds = 0.3f;

    // Scene data: where the picture shows; its parent is the popup.
    engine::Ref<engine::Image> adImage;
    engine::Ref<engine::GameObject> ownAdPopup;

    void ShowAd();
    void ButtonOwnAdHome();
    void ButtonOwnAdDownload();

  protected:
    void Start() override;

  private:
    engine::Routine ShowAdRoutine();
};
