/*
 * Pulls the text and font for one Text component from the manager.
 */
#include "core/LocalizationUIText.hpp"

#include "core/LocalizationManager.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/ui/Text.hpp"

void LocalizationUIText::ResetLanguage() {
    const LocalizationManager* manager = LocalizationManager::Instance();
    auto* text = GetComponent<engine::Text>();
    // OnEnable can run before a manager has woken; the Text then stays as set until a later call.
    if (!manager || !text) return;
    text->SetText(manager->GetText(key));
    if (engine::SceneManager::GetActiveScene().name != "SplashScreen")
        text->font = manager->GetFont();
}
