#pragma once

#include "core/SingletonBehaviour.hpp"

enum class GPGSStatus { nope, authenticating, signIn, failed };

// The games-service sign-in. Lives with its scene.
class GPGSController : public SingletonBehaviour<GPGSController> {
  public:
    GPGSStatus status = GPGSStatus::nope;

    // Starts the sign-in unless one is running or done.
    void InitializeGooglePlayGames();
    void SignIn();
};
