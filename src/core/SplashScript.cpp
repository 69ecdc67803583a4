/*
 * Waits three seconds in a coroutine, starts the games-service sign-in if the stored flag allows
 * it, then loads the main menu.
 */
#include "core/SplashScript.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Scene.hpp"
#include "services/GPGSController.hpp"

void SplashScript::Start() {
    StartCoroutine(_Switch2MainScene());
}

engine::Routine SplashScript::_Switch2MainScene() {
    co_await engine::WaitForSeconds{3.0f};
    // The default of 1 means a first run tries to sign in. The menu loads whichever branch is
    // taken.
    if (engine::PlayerPrefs::GetInt(kLeaderboardSignedInKey, 1) == 1) {
        if (GPGSController* gpgs = GPGSController::instance())
            gpgs->InitializeGooglePlayGames();
        else
            engine::Debug::Log("games service controller missing: sign-in skipped");
    }
    engine::SceneManager::LoadScene("MainMenu");
}
