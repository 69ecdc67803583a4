/*
 * Runs the main menu. Start resets the time scale, shows the equipped items, reports battle totals
 * to the leaderboards and, until consent is stored, begins the consent check. That check is a
 * chain of routines: MakeGdprTrans awaits GetCountryInfoFromIp and opens the consent panel if the
 * verdict calls for it, and TermsScreenScript later closes it through CloseTermsAndPrivacyPanel.
 * The button handlers load scenes by name, some with an ad, and the sound switches keep their
 * state in SettingsStore, from which Start restores their pictures.
 */
#include "menus/UIMainMenu.hpp"

#include "archery/CampaignProgress.hpp"
#include "archery/TutorialProgress.hpp"
#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "core/LocalizationManager.hpp"
#include "core/LocalizationUIText.hpp"
#include "core/SettingsStore.hpp"
#include "core/SoundController.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Scene.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/engine/Time.hpp"
#include "platform/net/WebRequest.hpp"
#include "platform/render/Texture2D.hpp"
#include "platform/sdk/Analytics.hpp"
#include "platform/sdk/NativeShare.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "services/AdController.hpp"
#include "services/GPGSController.hpp"
#include "services/MaxController.hpp"

#include <cmath>
#include <filesystem>
#include <limits>

namespace {

constexpr int kArabicLanguageId = 1;
constexpr int kCampaignLevelWithInterstitial = 5;

// A member with no sprite leaves the renderer as it was. A negative one turns into a huge size_t
// and is skipped by the same test.
template <class E>
void ShowItem(engine::SpriteRenderer* renderer, const std::vector<UIMainMenu::SpritePtr>& sprites,
              E member) {
    const auto index = static_cast<size_t>(member);
    if (renderer && index < sprites.size()) renderer->sprite = sprites[index];
}

void OpenPage(std::string_view network) {
    engine::Application::OpenURL(UIMainMenu::SocialPage(network));
}

} // namespace

int UIMainMenu::KillDeathRatio(int kills, int deaths) {
    // With no deaths the kills stand as the ratio, which also avoids dividing by zero. Otherwise 7
    // kills and 2 deaths (3.5) give 4, while 5 and 2 (2.5) give 2.
    if (deaths == 0) return kills;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float ratio = std::nearbyint(static_cast<float>(kills) / static_cast<float>(deaths));
    // This is 2 to the power 31, one more than the largest int, which a float cannot hold exactly.
    // Casting a value outside the int range is undefined, so both ends are capped first; the lower
    // test is strict because -2147483648 itself fits.
    constexpr float kBeyondInt = 2147483648.0f;
    if (ratio >= kBeyondInt) return std::numeric_limits<int>::max();
    if (ratio < -kBeyondInt) return std::numeric_limits<int>::min();
    return static_cast<int>(ratio);
}

std::string UIMainMenu::ShareLink() {
    return engine::Config::Get("menu.share_link", "https://quillfang.example/get");
}

// A name other than the first two gets the Twitter page.
std::string UIMainMenu::SocialPage(std::string_view network) {
    if (network == "facebook")
        return engine::Config::Get("menu.facebook_url", "https://www.facebook.com/quillfanggame");
    if (network == "instagram")
        return engine::Config::Get("menu.instagram_url", "https://www.instagram.com/quillfanggame");
    return engine::Config::Get("menu.twitter_url", "https://twitter.com/quillfanggame");
}

void UIMainMenu::Start() {
    // A battle may have been left while paused.
    engine::Time::SetTimeScale(1.0f);
    ControlForTermsAndPrivacy();
    engine::Screen::SetNeverSleep(true);
    // A key not yet stored counts as on. Only the off state sets a picture here; otherwise the
    // button keeps the one it has.
    if (SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) == 0 && musicButtonImage)
        musicButtonImage->sprite = soundOff;
    if (SettingsStore::GetInt(SoundController::kSfxOnKey, 1) == 0 && sfxButtonImage)
        sfxButtonImage->sprite = soundOff;
    GetCurrentItems();
    ReportLeaderboards();
}

// The back key closes open settings first; with none open it sends the app to the background
// instead of quitting.
void UIMainMenu::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    const engine::GameObject* panel = settingsPanel.get();
    if (panel && panel->activeSelf())
        ButtonSettingsDone();
    else
        engine::Application::SendToBackground();
}

void UIMainMenu::GetCurrentItems() {
    const InventoryController* inventory = InventoryController::instance();
    if (!inventory) return;
    ShowItem(sadakSR.get(), sadakSprites, inventory->currentBow);
    ShowItem(helmetSR.get(), helmetSprites, inventory->currentHelmet);
    ShowItem(armorSR.get(), armorSprites, inventory->currentArmor);
}

void UIMainMenu::ReportLeaderboards() {
    // LeaderboardButtonScript makes its first sign-in check only after a second, so the status is
    // brought up to date here at the menu's start.
    GPGSController* games = GPGSController::instance();
    if (!games) return;
    // The controller is new with this scene; a player signed in before is signed in still.
    if (games->status == GPGSStatus::nope && games->IsAuthenticated())
        games->status = GPGSStatus::signIn;
    const int kills = SettingsStore::GetInt(InventoryController::kMultiTotalKillsKey, 0);
    const int deaths = SettingsStore::GetInt(InventoryController::kMultiTotalDeathsKey, 0);
    games->ReportScore2MultiKillLeaderboard(kills);
    games->ReportScore2MultiDeathLeaderboard(deaths);
    games->ReportScore2MultiKDLeaderboard(KillDeathRatio(kills, deaths));
}

void UIMainMenu::LoadSceneWithButtonSound(std::string_view sceneName) {
    if (SoundController* sounds = SoundController::instance()) sounds->PlayButtonClickSound(0.0f);
    engine::SceneManager::LoadScene(sceneName);
}

// Passes the callback on to the ad controller, or runs it at once when there is none. An empty
// callback is allowed.
void UIMainMenu::ShowInterstitialAdWithButtonClick(std::function<void()> onShown) {
    if (AdController* ads = AdController::instance()) {
        ads->ShowInterstitial(std::move(onShown));
        return;
    }
    if (onShown) onShown();
}

void UIMainMenu::ButtonSingleGame() {
    // Cleared before the tutorial can open, because the tutorial's way on to the real battle picks
    // its scene by this flag.
    if (InventoryController* inventory = InventoryController::instance())
        inventory->campaignMode = false;
    // The ad calls back even when it is not shown after all, so the button never goes dead;
    // a call that comes after the menu has gone is dropped.
    auto start = [self = engine::Ref<UIMainMenu>(this)] {
        if (UIMainMenu* menu = self.get())
            menu->LoadSceneWithButtonSound(TutorialProgress::Finished() ? "SingleMain"
                                                                        : "Tutorial");
    };
    AdController* ads = AdController::instance();
    // Only this branch moves the callback away, and it returns, so the direct call below still has
    // a whole one.
    if (ads && ads->IsInterstitialReady()) {
        ShowInterstitialAdWithButtonClick(std::move(start));
        return;
    }
    start();
}

void UIMainMenu::ButtonMultiGame() {
    // No callback is passed: the lobby is loaded right after the request, without waiting for the
    // ad to end.
    ShowInterstitialAdWithButtonClick();
    LoadSceneWithButtonSound("Lobby");
}

void UIMainMenu::ButtonCampaign() {
    // The ad starts at an unlocked level of 5; at 4 the island opens without one.
    if (CampaignProgress::UnlockedLevel(0) >= kCampaignLevelWithInterstitial)
        ShowInterstitialAdWithButtonClick();
    LoadSceneWithButtonSound("CampaignIsland");
}

void UIMainMenu::ButtonTraining() {
    LoadSceneWithButtonSound("Training");
}

void UIMainMenu::ButtonTutorial() {
    LoadSceneWithButtonSound("Tutorial");
}

void UIMainMenu::ButtonShop() {
    if (InventoryController* inventory = InventoryController::instance())
        inventory->shopReturnCategory = 0;
    LoadSceneWithButtonSound("Shop");
    // The menu's banner stays off on the next screen; the way back has to show it again, as
    // PlaceholderScreen::ButtonHome does.
    if (AdController* ads = AdController::instance()) ads->BannerHide();
}

void UIMainMenu::ButtonInventory() {
    LoadSceneWithButtonSound("Profile");
    if (AdController* ads = AdController::instance()) ads->BannerHide();
}

void UIMainMenu::ButtonLeaderboard() {
    if (GPGSController* games = GPGSController::instance()) games->ShowLeaderboard();
}

void UIMainMenu::ButtonSettings() {
    if (SoundController* sounds = SoundController::instance()) sounds->PlayButtonClickSound(0.0f);
    if (engine::GameObject* panel = settingsPanel.get()) panel->SetActive(true);
    engine::Dropdown* dropdown = languageDropDown.get();
    if (!dropdown) return;
    // Set without notifying, or opening the settings would run the language change handler and
    // reset the texts for no change.
    dropdown->SetValueWithoutNotify(
        SettingsStore::GetInt(LocalizationManager::kCurrentLanguageKey, 0));
    // The dropdown is given its Arabic entry already shaped. The caption is a separate text, so it
    // is set as well when Arabic is the current choice.
    const std::string arabic = engine::ArabicShaper::Shape(kArabicWord);
    if (dropdown->options.size() > kArabicLanguageId)
        dropdown->options[kArabicLanguageId].text = arabic;
    if (dropdown->value() == kArabicLanguageId && dropdown->captionText)
        dropdown->captionText->SetText(arabic);
}

void UIMainMenu::ButtonSettingsDone() {
    if (SoundController* sounds = SoundController::instance()) sounds->PlayButtonClickSound(0.0f);
    if (engine::GameObject* panel = settingsPanel.get()) panel->SetActive(false);
}

// The manager switches first, so the texts are reset with the new language already in place.
void UIMainMenu::OnLanguageDropdownValueChange(int value) {
    if (LocalizationManager* manager = LocalizationManager::Instance())
        manager->SetCurrentLanguage(value);
    for (LocalizationUIText* text : engine::FindObjectsOfType<LocalizationUIText>(true))
        text->ResetLanguage();
}

void UIMainMenu::MusicButtonPressed() {
    // Holds the state before the press, so the branches below read in reverse: on means store 0,
    // show the off picture and silence the music.
    const bool on = SettingsStore::GetInt(BGMusicController::kMusicOnKey, 1) != 0;
    SettingsStore::SetInt(BGMusicController::kMusicOnKey, on ? 0 : 1);
    if (musicButtonImage) musicButtonImage->sprite = on ? soundOff : soundOn;
    if (BGMusicController* music = BGMusicController::instance()) {
        if (on)
            music->VolumeOff();
        else
            music->VolumeOn();
    }
}

void UIMainMenu::SFXButtonPressed() {
    // As with the music, this is the state before the press. Only the stored flag and the picture
    // change; the sound controller is not called.
    const bool on = SettingsStore::GetInt(SoundController::kSfxOnKey, 1) != 0;
    SettingsStore::SetInt(SoundController::kSfxOnKey, on ? 0 : 1);
    if (sfxButtonImage) sfxButtonImage->sprite = on ? soundOff : soundOn;
}

void UIMainMenu::ShareButtonClick() {
    StartCoroutine(LoadImageAndShare());
}

// Shares the link with a picture when possible. If the picture cannot be loaded or written, the
// request goes out with text only and no file type set.
engine::Routine UIMainMenu::LoadImageAndShare() {
    const std::string link = ShareLink();
    const std::optional<engine::Texture2D> picture = engine::Texture2D::Load("image");
    co_await engine::NextFrame{};
    engine::NativeShare::Request request;
    request.text = link;
    request.title = link;
    request.subject = kShareSubject;
    request.chooserTitle = kShareChooser;
    // The request takes files rather than pixels, so the picture is first written to the temporary
    // cache.
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::temporaryCachePath()) / kSharedImageFile;
    if (picture && picture->WritePng(file)) {
        request.files.push_back(file);
        request.mimeType = "image/png";
    }
    engine::NativeShare::Share(request);
}

void UIMainMenu::FacebookButtonClick() {
    OpenPage("facebook");
}

void UIMainMenu::InstagramButtonClick() {
    OpenPage("instagram");
}

void UIMainMenu::TwitterButtonClick() {
    OpenPage("twitter");
}

void UIMainMenu::ControlForTermsAndPrivacy() {
    // Until exactly 1 is stored, by Accept or by a verdict outside the regions, the check runs
    // again at each start of the menu.
    if (SettingsStore::GetInt(MaxController::kTermsAcceptedKey, 0) == 1) return;
    StartCoroutine(MakeGdprTrans());
}

// A routine of the menu: when the menu goes before the reply comes, it ends with it.
engine::Routine UIMainMenu::MakeGdprTrans() {
    // Lives in this routine's frame, which stays in place while the awaited routine fills it
    // through a reference.
    std::optional<ConsentRegions::Verdict> verdict;
    co_await GetCountryInfoFromIp(verdict);
    // No verdict, as after a failed request, stores nothing and shows no panel, so the next start
    // of the menu asks again.
    if (!verdict) co_return;
    if (!verdict->inside) {
        engine::Debug::Log("i am out ip block");
        // Outside the consent regions acceptance is stored without asking, which also spares later
        // starts the request.
        SettingsStore::SetInt(MaxController::kTermsAcceptedKey, 1);
        co_return;
    }
    engine::Debug::Log("i am in ip block");
    // Kept in the menu before the panel opens, because ButtonAccept adds it to its own event name.
    ipCountryCode = verdict->suffix;
    if (engine::GameObject* panel = termsAndPrivacyPanel.get()) panel->SetActive(true);
    engine::Analytics::LogEvent("c_open_game" + ipCountryCode);
}

// Answers through its parameter, which must outlive the routine. Each early exit leaves the
// verdict unset, and the caller takes that as not known.
engine::Routine UIMainMenu::GetCountryInfoFromIp(std::optional<ConsentRegions::Verdict>& verdict) {
    const std::string url = engine::Config::Get(kGeoUrlSetting, "");
    if (url.empty()) co_return;
    if (!url.starts_with("https://")) {
        engine::Debug::LogWarning("the geolocation service is asked only over https");
        co_return;
    }
    auto request = engine::WebRequest::Get(url);
    // The size and time limits are set before Send, so they hold for the whole exchange.
    request->SetMaxBytes(kMaxGeoReplyBytes);
    request->SetTimeout(kGeoTimeoutSeconds);
    if (const std::string trusted = engine::Config::Get(kGeoCaSetting, ""); !trusted.empty())
        request->SetCaFile(trusted);
    request->Send();
    co_await request->Wait();
    if (!request->succeeded()) {
        engine::Debug::Log("geolocation failed: " + request->error());
        co_return;
    }
    verdict = ConsentRegions::FromReply(request->text());
}

void UIMainMenu::CloseTermsAndPrivacyPanel() {
    if (engine::GameObject* panel = termsAndPrivacyPanel.get()) panel->SetActive(false);
}
