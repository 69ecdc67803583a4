/*
 * Opens the configured terms and privacy pages in answer to their buttons, and on Accept stores
 * the consent, logs it and closes the panel through the main menu.
 */
#include "menus/TermsScreenScript.hpp"

#include "core/SettingsStore.hpp"
#include "menus/UIMainMenu.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/sdk/Analytics.hpp"
#include "services/MaxController.hpp"

std::string TermsScreenScript::TermsPage() {
    return engine::Config::Get(kTermsSetting, "https://quillfang.example/terms");
}

std::string TermsScreenScript::PrivacyPage() {
    return engine::Config::Get(kPrivacySetting, "https://quillfang.example/privacy");
}

void TermsScreenScript::ButtonTerms() {
    engine::Application::OpenURL(TermsPage());
}

void TermsScreenScript::ButtonPrivacy() {
    engine::Application::OpenURL(PrivacyPage());
}

void TermsScreenScript::ButtonAccept() {
    // UIMainMenu::ControlForTermsAndPrivacy compares this key with exactly 1 and then skips the
    // whole consent check.
    SettingsStore::SetInt(MaxController::kTermsAcceptedKey, 1);
    gameObject().SetActive(false);
    UIMainMenu* menu = UIMainMenu::instance();
    // Without a menu the event name simply goes out with no country suffix.
    engine::Analytics::LogEvent("c_allow_consent" + (menu ? menu->ipCountryCode : std::string()));
    if (menu) menu->CloseTermsAndPrivacyPanel();
}
