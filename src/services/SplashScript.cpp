/*
 * Holds the splash for three seconds, then opens the main menu, whether or not sign-in was
 * started.
 */
#include "services/SplashScript.hpp"

#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Scene.hpp"
#include "services/GPGSController.hpp"

void SplashScript::Start() {
    StartCoroutine(Switch2MainSceneRoutine());
}

engine::Routine SplashScript::Switch2MainSceneRoutine() {
    co_await engine::WaitForSeconds{3.0f};
    // The default of 1 means a player with no stored choice is signed in too.
    if (engine::PlayerPrefs::GetInt(kLeaderboardSignedInKey, 1) == 1) {
        if (GPGSController* gpgs = GPGSController::instance())
            gpgs->InitializeGooglePlayGames();
        else
            engine::Debug::Log("games service controller missing: sign-in skipped");
    }
    engine::SceneManager::LoadScene("MainMenu");
}
