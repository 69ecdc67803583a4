/*
 * Polls the games service's sign-in state on a timer and copies the answer to three places: the
 * button's alpha, a stored flag and the controller's status. With no controller present the player
 * counts as signed out.
 */
#include "menus/LeaderboardButtonScript.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/ui/Graphic.hpp"
#include "services/GPGSController.hpp"
#include "services/SplashScript.hpp"

void LeaderboardButtonScript::Start() {
    lb = GetComponent<engine::Button>();
    // The timer finds its callback by name, so this string has to match the one given to
    // InvokeRepeating.
    RegisterInvokable("CheckSignIn", [this] { CheckSignIn(); });
    InvokeRepeating("CheckSignIn", kFirstCheckSeconds, kCheckEverySeconds);
}

void LeaderboardButtonScript::CheckSignIn() {
    GPGSController* games = GPGSController::instance();
    const bool signedIn = games && games->IsAuthenticated();
    if (engine::Button* button = lb.get())
        if (engine::Graphic* face = button->targetGraphic.get())
            face->color = {1.0f, 1.0f, 1.0f, signedIn ? 1.0f : kSignedOutAlpha};
    engine::PlayerPrefs::SetInt(SplashScript::kLeaderboardSignedInKey, signedIn ? 1 : 0);
    if (games) games->status = signedIn ? GPGSStatus::signIn : GPGSStatus::nope;
}
