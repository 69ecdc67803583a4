#pragma once

#include "core/SingletonBehaviour.hpp"

// Starts the social network's client and reports the app's activation. Kept alive from its
// waking on.
class FacebookController : public SingletonBehaviour<FacebookController> {
  public:
    void InitializeFacebookSdk();
    void InitCallback();
    void OnHideGame(bool isGameShown);

  protected:
    void Awake() override;
    void Start() override;
};
