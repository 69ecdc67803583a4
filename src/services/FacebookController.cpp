/*
 * Starts the social client and keeps its object alive across scene loads. Start leads to
 * InitializeFacebookSdk, which activates the app at once if the client is already up; otherwise it
 * begins Init and leaves activation to InitCallback.
 */
#include "services/FacebookController.hpp"

#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/sdk/SocialClient.hpp"

using engine::SocialClient;

void FacebookController::Awake() {
    ClaimInstance();
    engine::DontDestroyOnLoad(gameObject());
}

void FacebookController::Start() {
    engine::Debug::Log("FacebookController Start");
    InitializeFacebookSdk();
}

void FacebookController::InitializeFacebookSdk() {
    SocialClient& client = SocialClient::Get();
    if (client.IsInitialized()) {
        client.ActivateApp();
        return;
    }
    // The callbacks may come after this object is destroyed. The Ref then tests false and they do
    // nothing, where a captured this would dangle.
    const engine::Ref<FacebookController> self(this);
    client.Init(
        [self] {
            if (self) self->InitCallback();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void FacebookController::InitCallback() {
    SocialClient& client = SocialClient::Get();
    if (client.IsInitialized())
        client.ActivateApp();
    else
        engine::Debug::LogError("Failed to initialize the social client");
}

void FacebookController::OnHideGame(bool isGameShown) {
    engine::Debug::Log(isGameShown ? "Game resumed" : "Game paused");
}
