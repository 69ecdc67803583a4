#pragma once

#include "platform/engine/Behaviour.hpp"

#include <string>
#include <string_view>

// The consent panel's buttons: the maker's terms and privacy pages, and Accept.
class TermsScreenScript : public engine::Behaviour {
  public:
    // quillfang.ini: the pages the two links open.
    static constexpr std::string_view kTermsSetting = "consent.terms_url";
    static constexpr std::string_view kPrivacySetting = "consent.privacy_url";

    static std::string TermsPage();
    static std::string PrivacyPage();

    void ButtonTerms();
    void ButtonPrivacy();
    void ButtonAccept();
};
