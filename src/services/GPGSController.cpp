#include "services/GPGSController.hpp"

#include "platform/engine/Log.hpp"

void GPGSController::InitializeGooglePlayGames() {
    if (status == GPGSStatus::authenticating || status == GPGSStatus::signIn) return;
    SignIn();
}

void GPGSController::SignIn() {
    status = GPGSStatus::authenticating;
    engine::Debug::Log("games service: sign-in started");
}
