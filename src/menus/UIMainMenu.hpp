#pragma once

#include "core/SingletonBehaviour.hpp"
#include "menus/ConsentRegions.hpp"
#include "platform/engine/Object.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The main menu: the wallet, the menu archer dressed in the equipped bow, helmet and armour,
// the buttons of every game mode, the settings panel (language, music, sound effects), share,
// the maker's social pages and the back key. Its first frame also reports the online duel
// statistics to the leaderboards.
class UIMainMenu : public SingletonBehaviour<UIMainMenu> {
  public:
    using SpritePtr = std::shared_ptr<const engine::Sprite>;

    // The word shown for Arabic in the language list (shaped when it is set).
    static constexpr std::string_view kArabicWord = "عربى";
    static constexpr std::string_view kShareSubject = " Emberquill";
    static constexpr std::string_view kShareChooser = "Select sharing app";
    static constexpr std::string_view kSharedImageFile = "shared img.png";

    // Scene data.
    engine::Ref<engine::GameObject> settingsPanel;
    engine::Ref<engine::Image> musicButtonImage, sfxButtonImage;
    SpritePtr soundOn, soundOff;
    // Option index = language id.
    engine::Ref<engine::Dropdown> languageDropDown;
    engine::Ref<engine::SpriteRenderer> sadakSR, helmetSR, armorSR;
    // One entry per member of BowType, HelmetType and ArmorType, in member order.
    std::vector<SpritePtr> sadakSprites, helmetSprites, armorSprites;
    engine::Ref<engine::GameObject> termsAndPrivacyPanel;
    // Region suffix of the consent events; written and read by the consent gate.
    std::string ipCountryCode;

    engine::GameObject* SettingsPanel() const { return settingsPanel.get(); }

    // quillfang.ini: the HTTPS address of the IP geolocation service (no lookup when empty),
    // and a file of certificates to trust for it in place of the system's.
    static constexpr std::string_view kGeoUrlSetting = "consent.geo_url";
    static constexpr std::string_view kGeoCaSetting = "consent.ca_file";
    static constexpr std::size_t kMaxGeoReplyBytes = 16 << 10;
    static constexpr double kGeoTimeoutSeconds = 15.0;

    // The online duel's kill/death ratio for the leaderboard: kills over deaths, rounded to
    // the nearest whole number with halves to the even one; with no deaths, the kills.
    static int KillDeathRatio(int kills, int deaths);

    // quillfang.ini menu.share_link, menu.facebook_url, menu.instagram_url, menu.twitter_url.
    static std::string ShareLink();
    static std::string SocialPage(std::string_view network);

    // Click sound, then the scene (applied at the end of the frame).
    void LoadSceneWithButtonSound(std::string_view sceneName);
    // Shows an interstitial when the ad rules allow; onShown runs exactly once, when it
    // closes or at once when none is shown.
    void ShowInterstitialAdWithButtonClick(std::function<void()> onShown = {});

    void ButtonSingleGame();
    void ButtonMultiGame();
    void ButtonCampaign();
    void ButtonTraining();
    void ButtonTutorial();
    void ButtonShop();
    void ButtonInventory();
    void ButtonLeaderboard();
    void ButtonSettings();
    void ButtonSettingsDone();
    void OnLanguageDropdownValueChange(int value);
    void MusicButtonPressed();
    void SFXButtonPressed();
    void ShareButtonClick();
    void FacebookButtonClick();
    void InstagramButtonClick();
    void TwitterButtonClick();

    // Asks where the device is on each entry until the terms are accepted.
    void ControlForTermsAndPrivacy();
    void CloseTermsAndPrivacyPanel();

  protected:
    void Start() override;
    void Update() override;

  private:
    void GetCurrentItems();
    void ReportLeaderboards();
    engine::Routine LoadImageAndShare();
    engine::Routine MakeGdprTrans();
    // The gate's verdict for the device's place; none when the lookup or its reply fails.
    engine::Routine GetCountryInfoFromIp(std::optional<ConsentRegions::Verdict>& verdict);
};
