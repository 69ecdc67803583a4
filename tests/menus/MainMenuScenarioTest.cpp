/*
 * Drives the main menu as a player would, by pressing buttons and keys at their scene paths, and
 * checks what follows in scenes, ads, stored settings, sound and sign-in. The tests expect the
 * menu to be open when their body begins, and load MainMenu again where a value is to be read on
 * entry. Stored settings and the long-lived controllers carry values across those loads, so a test
 * writes them first and then enters the scene. Handlers installed for the whole process are taken
 * back through a scope guard.
 */
#include "menus/MenuFixture.hpp"

#include "core/BGMusicController.hpp"
#include "core/InventoryController.hpp"
#include "menus/UIMainMenu.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/RecordingOutput.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/Input.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Screen.hpp"
#include "platform/sdk/AdNetwork.hpp"
#include "platform/sdk/GamesService.hpp"
#include "platform/text/ArabicShaper.hpp"
#include "platform/ui/Dropdown.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/AdController.hpp"
#include "services/GPGSController.hpp"
#include "services/MaxController.hpp"

#include <algorithm>
#include <fstream>
#include <functional>

using engine::Config;
using menus_test::MenuFixture;

namespace {

// Undoes a process-wide setting when the test ends, however it ends.
class Undo {
  public:
    // The function must not be empty: calling an empty std::function throws, and a throw out of
    // the destructor ends the program.
    explicit Undo(std::function<void()> undo) : undo_(std::move(undo)) {}
    // Runs on leaving the scope, so a failed ASSERT that returns early from the test is covered
    // too.
    ~Undo() { undo_(); }
    // A copy would run the same undo a second time.
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

  private:
    std::function<void()> undo_;
};

class MainMenuTest : public MenuFixture {
  protected:
    // Asks for the instance on each call, so a test that has loaded the scene again gets the
    // current menu. The pointer is not checked, so a main menu has to exist.
    UIMainMenu& menu() { return *UIMainMenu::instance(); }
    std::string TextAt(const std::string& path) const {
        const engine::GameObject* go = h.Find(path);
        const auto* text = go ? go->GetComponent<engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // Looks for a whole text among those really drawn, wherever it stands. TextAt reads the
    // component at one path instead, whether or not it is on screen.
    bool Drawn(const std::string& text) const {
        const auto texts = h.DrawnTexts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }
    // Waits until an interstitial is loaded, as it is a moment after the start.
    void AwaitInterstitial() {
        ASSERT_TRUE(WaitFor([] {
            AdController* ads = AdController::instance();
            return ads && ads->IsInterstitialReady();
        }));
    }
    std::vector<std::string> Clicks() const {
        // Reads what the recorder has gathered so far, so a test calls Clear() first to leave out
        // earlier sounds.
        return engine::Audio::Current()->recorder()->ClipsStartedBy("source");
    }
};

// No interstitial ever loads.
class MainMenuWithoutAdsTest : public MainMenuTest {
  protected:
    void Configure() override {
        MainMenuTest::Configure();
        // With this many failures no load succeeds during a test, so the buttons take their path
        // without an ad.
        Config::Set("ads.load_failures", "1000");
    }
};

TEST_F(MainMenuWithoutAdsTest, EachModeButtonLoadsItsSceneAtOnce) {
    struct Case {
        const char* button;
        const char* scene;
    };
    const Case cases[] = {
        {"Canvas/ButtonSingleGame", "SingleMain"},   {"Canvas/ButtonMultiGame", "Lobby"},
        {"Canvas/ButtonCampaign", "CampaignIsland"}, {"Canvas/ButtonTraining", "Training"},
        {"Canvas/ButtonTutorial", "Tutorial"},       {"Canvas/ButtonShop", "Shop"},
        {"Canvas/ButtonInventory", "Profile"},
    };
    for (const Case& c : cases) {
        // The previous press has left the menu, so each case enters it afresh.
        h.LoadScene("MainMenu");
        h.Step();
        // Checks the premise of the test: with an interstitial ready the button could show an ad
        // before changing the scene.
        ASSERT_FALSE(AdController::instance()->IsInterstitialReady());
        h.Press(c.button);
        // There is no Step between the press and this check, so the scene has to change within the
        // press itself.
        EXPECT_EQ(h.activeScene(), c.scene) << c.button;
        EXPECT_FALSE(Shown("AdCard")) << c.button;
    }
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(MainMenuTest, SingleGameWithAnInterstitialReadyStartsWhenTheAdCloses) {
    // Keeps the ad open until the test presses Close, so the state behind it can be looked at.
    Config::Set("ads.auto_close", "false");
    AwaitInterstitial();
    // Set to true beforehand so that the false expected below can come only from the button.
    InventoryController::instance()->campaignMode = true;
    h.Press("Canvas/ButtonSingleGame");
    h.Step(2);
    EXPECT_FALSE(InventoryController::instance()->campaignMode);
    ASSERT_TRUE(Shown("AdCard"));
    EXPECT_EQ(h.activeScene(), "MainMenu");
    h.Press("AdCard/Close");
    h.Step(2);
    EXPECT_EQ(h.activeScene(), "SingleMain");
}

TEST_F(MainMenuTest, SingleGameStartsAtOnceWhenAReadyInterstitialIsNotShownAfterAll) {
    AwaitInterstitial();
    // The order matters: the interstitial is loaded while there is a connection, and the
    // connection then goes away. This gives an ad that counts as ready but is not shown, and the
    // game must start all the same.
    Config::Set("device.internet", "none");
    h.Press("Canvas/ButtonSingleGame");
    EXPECT_EQ(h.activeScene(), "SingleMain");
    EXPECT_FALSE(Shown("AdCard"));
}

TEST_F(MainMenuTest, TheCampaignShowsAnInterstitialFromLevelFiveOnAndLoadsTheIslandAtOnce) {
    Config::Set("ads.auto_close", "false");
    AwaitInterstitial();
    // The two levels lie on either side of the limit: 4 shows no ad and 5 does.
    for (const int level : {4, 5}) {
        h.LoadScene("MainMenu");
        h.Step();
        // Written after the menu has loaded, so the button must read the level at the press and
        // not on entry.
        SettingsStore::SetInt("Campaign_A_UnlockedLevel", level);
        h.Press("Canvas/ButtonCampaign");
        h.Step(2);
        // Unlike the single game, the island is already the active scene while the ad is still
        // open at level 5.
        EXPECT_EQ(h.activeScene(), "CampaignIsland") << "level " << level;
        EXPECT_EQ(Shown("AdCard"), level == 5) << "level " << level;
    }
}

TEST_F(MainMenuTest, TheShopOpensOnItsFirstTabAndTheShopAndProfileHideTheBanner) {
    const std::string unit = MaxController::instance()->bannerAdUnitId;
    for (const char* button : {"Canvas/ButtonShop", "Canvas/ButtonInventory"}) {
        h.LoadScene("MainMenu");
        h.Step();
        // Makes the banner visible first, so that finding it hidden is the work of the button.
        AdController::instance()->BannerShow();
        InventoryController::instance()->shopReturnCategory = 4;
        h.Press(button);
        const auto* banner = engine::AdNetwork::Get().banner(unit);
        ASSERT_NE(banner, nullptr);
        EXPECT_FALSE(banner->visible) << button;
    }
    // The loop ended on the profile button, so the shop is pressed once more to check the
    // category. It starts at 4 because a 0 left from the beginning would prove nothing.
    h.LoadScene("MainMenu");
    h.Step();
    InventoryController::instance()->shopReturnCategory = 4;
    h.Press("Canvas/ButtonShop");
    EXPECT_EQ(InventoryController::instance()->shopReturnCategory, 0);
}

TEST_F(MainMenuTest, EveryStandInScreenLeadsBackToTheMenu) {
    for (const char* scene : {"CampaignIsland", "Shop", "Profile"}) {
        h.LoadScene(scene);
        h.Step();
        EXPECT_NE(TextAt("Canvas/Title"), "Undefined") << scene;
        h.Press("Canvas/ButtonHome");
        EXPECT_EQ(h.activeScene(), "MainMenu") << scene;
        // The home button has already left the scene, so it is loaded again to try the back key.
        h.LoadScene(scene);
        h.Step();
        h.PressKey(engine::KeyCode::Escape);
        h.ReleaseKey(engine::KeyCode::Escape);
        EXPECT_EQ(h.activeScene(), "MainMenu") << scene << " (back key)";
    }
}

TEST_F(MainMenuTest, TheMenuShowsTheWalletAndDressesTheArcher) {
    // The amounts and the equipment are set before the scene is loaded, since the menu takes them
    // up on entry.
    SettingsStore::SetInt("CoinCount", 1234);
    SettingsStore::SetInt("DiamondCount", 56);
    auto& inventory = *InventoryController::instance();
    inventory.currentBow = BowType::Bow3;
    inventory.currentHelmet = HelmetType::TopHat;
    inventory.currentArmor = ArmorType::Armor2;
    h.LoadScene("MainMenu");
    h.Step();
    EXPECT_EQ(TextAt("Canvas/Coins/Text"), "1234");
    EXPECT_EQ(TextAt("Canvas/Diamonds/Text"), "56");
    // The archer raises the equipped bow fully drawn until the first drag.
    EXPECT_EQ(menu().sadakSR->sprite->name(), "battle/bow_Bow3_4");
    EXPECT_EQ(menu().helmetSR->sprite->name(), "battle/helmet_TopHat");
    EXPECT_EQ(menu().armorSR->sprite->name(), "battle/armor_Armor2");
    EXPECT_TRUE(engine::Screen::neverSleep());
    EXPECT_EQ(h.errorCount(), 0);
}

TEST_F(MainMenuTest, TheSettingsToggleTheStoredMusicAndSoundAndTakeEffect) {
    h.Press("Canvas/ButtonSettings");
    ASSERT_TRUE(Shown("Canvas/SettingsPanel"));
    const auto& music = *BGMusicController::instance()->source;
    // The click reaches the recorder with this step. Clearing before it would leave the click to
    // be counted among the later ones.
    h.Step(); // the click of the settings button sounds
    engine::Audio::Current()->recorder()->Clear();

    h.Press("Canvas/SettingsPanel/Panel/ButtonMusic");
    // The fallback passed to GetInt is the opposite of the expected value here and below, so a key
    // that was never written fails the check.
    EXPECT_EQ(SettingsStore::GetInt("MusicOn", 1), 0);
    EXPECT_EQ(menu().musicButtonImage->sprite, menu().soundOff);
    // Turning the music off shows as volume 0 on the same source, and turning it on brings back
    // kVolumeOn.
    EXPECT_FLOAT_EQ(music.volume(), 0.0f);
    h.Press("Canvas/SettingsPanel/Panel/ButtonMusic");
    EXPECT_EQ(SettingsStore::GetInt("MusicOn", 0), 1);
    EXPECT_EQ(menu().musicButtonImage->sprite, menu().soundOn);
    EXPECT_FLOAT_EQ(music.volume(), BGMusicController::kVolumeOn);

    h.Press("Canvas/SettingsPanel/Panel/ButtonSFX");
    EXPECT_EQ(SettingsStore::GetInt("SFXOn", 1), 0);
    EXPECT_EQ(menu().sfxButtonImage->sprite, menu().soundOff);
    EXPECT_TRUE(Clicks().empty()); // the toggles make no click of their own
    h.Press("Canvas/SettingsPanel/Panel/ButtonSettingsDone");
    h.Step();
    EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
    EXPECT_TRUE(Clicks().empty()); // sound effects are off now
    // This press is silent because effects are still off, and the toggle itself makes no click.
    // The Done button is the first to sound, which leaves exactly one clip in the list.
    h.Press("Canvas/ButtonSettings");
    h.Press("Canvas/SettingsPanel/Panel/ButtonSFX");
    h.Press("Canvas/SettingsPanel/Panel/ButtonSettingsDone");
    h.Step();
    EXPECT_EQ(Clicks(), std::vector<std::string>{"buttonClick"});
}

TEST_F(MainMenuTest, TheTogglesOpenAsTheStoredSettingsSay) {
    // One setting is off and the other on, so two swapped images would be noticed.
    SettingsStore::SetInt("MusicOn", 0);
    SettingsStore::SetInt("SFXOn", 1);
    h.LoadScene("MainMenu");
    h.Step();
    EXPECT_EQ(menu().musicButtonImage->sprite, menu().soundOff);
    EXPECT_EQ(menu().sfxButtonImage->sprite, menu().soundOn);
}

TEST_F(MainMenuTest, ChoosingALanguageStoresItAndRelocalizesTheMenu) {
    h.Press("Canvas/ButtonSettings");
    const engine::Dropdown& dropdown = *menu().languageDropDown;
    EXPECT_EQ(dropdown.value(), 0);
    EXPECT_EQ(dropdown.options.size(), 17u);
    // The option holds the shaped form of the Arabic name, so the raw literal has to go through
    // the same shaper before comparing.
    EXPECT_EQ(dropdown.options[1].text, engine::ArabicShaper::Shape("عربى"));
    h.Press("Canvas/SettingsPanel/Panel/LanguageDropdown");
    // The list is found under Canvas only after the dropdown has been pressed. Its items count
    // from 0, so Item 3 stores language 3.
    h.Press("Canvas/Dropdown List/Content/Item 3");
    EXPECT_EQ(SettingsStore::GetInt("CurrentLanguageID", 0), 3);
    EXPECT_EQ(TextAt("Canvas/SettingsPanel/Panel/Title"), "Einstellungen");
    h.Press("Canvas/SettingsPanel/Panel/ButtonSettingsDone");
    h.Step();
    EXPECT_EQ(TextAt("Canvas/Title"), "Hauptmenü");
    // The button labels are looked up among the drawn texts, which also shows that the old "Play"
    // has gone from the screen.
    EXPECT_TRUE(Drawn("Spielen"));
    EXPECT_TRUE(Drawn("Kampagne"));
    EXPECT_FALSE(Drawn("Play"));
}

TEST_F(MainMenuTest, ArabicShowsItsShapedNameInTheLanguageList) {
    // Stored while the menu is already open and without loading it again, so opening the settings
    // has to read the language anew.
    SettingsStore::SetInt("CurrentLanguageID", 1);
    h.Press("Canvas/ButtonSettings");
    EXPECT_EQ(menu().languageDropDown->value(), 1);
    EXPECT_EQ(TextAt("Canvas/SettingsPanel/Panel/LanguageDropdown/Label"),
              engine::ArabicShaper::Shape("عربى"));
}

TEST_F(MainMenuTest, TheBackKeyClosesTheSettingsFirstAndThenSendsTheGameAway) {
    int sentAway = 0;
    engine::Application::SetBackgroundHandler([&] { ++sentAway; });
    // The handler refers to the local counter. This guard is declared after the counter and so
    // destroyed before it, which removes the handler while the counter still exists.
    const Undo undo([] { engine::Application::SetBackgroundHandler({}); });
    h.Press("Canvas/ButtonSettings");
    h.PressKey(engine::KeyCode::Escape);
    h.ReleaseKey(engine::KeyCode::Escape);
    EXPECT_FALSE(Shown("Canvas/SettingsPanel"));
    // The first back key is used up by closing the panel. With the panel gone, the second one
    // reaches the background handler.
    EXPECT_EQ(sentAway, 0);
    h.PressKey(engine::KeyCode::Escape);
    h.ReleaseKey(engine::KeyCode::Escape);
    EXPECT_EQ(sentAway, 1);
    EXPECT_EQ(h.activeScene(), "MainMenu");
}

TEST_F(MainMenuTest, ShareWritesThePictureAsPngAndHandsItToTheShareSheet) {
    const std::filesystem::path file =
        std::filesystem::path(engine::Application::temporaryCachePath()) / "shared img.png";
    h.Press("Canvas/ButtonShare");
    h.Step(2);
    ASSERT_TRUE(std::filesystem::exists(file));
    std::ifstream in(file, std::ios::binary);
    char signature[8] = {};
    in.read(signature, sizeof signature);
    // A PNG file begins with an eight-byte signature whose bytes 1 to 3 are the letters "PNG";
    // byte 0 is not a letter and is skipped.
    EXPECT_EQ(std::string(signature + 1, 3), "PNG");
    EXPECT_TRUE(h.LogContains("share: \"Select sharing app\" subject \" Emberquill\" title \"" +
                              UIMainMenu::ShareLink() + "\" text \"" + UIMainMenu::ShareLink() +
                              "\" file " + file.string() + " (image/png)"));
}

TEST_F(MainMenuTest, TheSocialButtonsOpenTheConfiguredPages) {
    Config::Set("menu.facebook_url", "https://example.org/f");
    Config::Set("menu.instagram_url", "https://example.org/i");
    Config::Set("menu.twitter_url", "https://example.org/t");
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](std::string_view url) {
        opened.emplace_back(url);
        // Reports the address as opened, while the test merely notes it and no browser starts.
        return true;
    });
    const Undo undo([] { engine::Application::SetUrlOpener({}); });
    h.Press("Canvas/ButtonFacebook");
    h.Press("Canvas/ButtonInstagram");
    h.Press("Canvas/ButtonTwitter");
    // Comparing whole vectors checks the order and the number of openings as well as the
    // addresses.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/f", "https://example.org/i",
                                                "https://example.org/t"}));
}

TEST_F(MainMenuTest, TheLeaderboardButtonChecksTheSignInFromOneSecondOn) {
    const auto* face = h.Find("Canvas/ButtonLeaderboard")->GetComponent<engine::Image>();
    // Stops at 0.9 seconds, and the next run goes to 1.1, so the first check must fall between the
    // two.
    h.RunFor(0.9);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("lb_signed_in"));
    h.RunFor(0.2);
    // The fallback is 1, so a 0 can come only from a key that was really written.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lb_signed_in", 1), 0);
    EXPECT_FLOAT_EQ(face->color.a, 0.7f);
    EXPECT_EQ(GPGSController::instance()->status, GPGSStatus::nope);

    h.Press("Canvas/ButtonLeaderboard"); // not signed in: a sign-in starts
    ASSERT_TRUE(WaitFor([] { return GPGSController::instance()->IsAuthenticated(); }));
    // The sign-in is complete before the button follows it, so the stored flag and the full
    // opacity are given time to arrive.
    h.RunFor(3.0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("lb_signed_in", 0), 1);
    EXPECT_FLOAT_EQ(face->color.a, 1.0f);
    EXPECT_EQ(GPGSController::instance()->status, GPGSStatus::signIn);
}

TEST_F(MainMenuTest, TheOnlineStatisticsAreReportedOnEntryWhileSignedIn) {
    GPGSController::instance()->InitializeGooglePlayGames();
    // The sign-in has to be finished before the menu is entered, because the figures are reported
    // on entry.
    ASSERT_TRUE(WaitFor([] { return GPGSController::instance()->status == GPGSStatus::signIn; }));
    struct Case {
        int kills, deaths, ratio;
    };
    // The ratio is a whole number: 5 kills and 2 deaths give 2. With no deaths the kills
    // themselves are reported, so 7 and 0 give 7.
    for (const Case c : {Case{5, 2, 2}, Case{7, 0, 7}}) {
        SettingsStore::SetInt("MultiTotalKills", c.kills);
        SettingsStore::SetInt("MultiTotalDeaths", c.deaths);
        h.LoadScene("MainMenu");
        h.Step();
        const GPGSController& games = *GPGSController::instance();
        const auto reported = [](const std::string& board, int value) {
            const auto scores = engine::GamesService::Get().Scores(board);
            // A board may hold other scores besides this one, so it is enough that one of them has
            // the value.
            return std::any_of(scores.begin(), scores.end(),
                               [&](const auto& s) { return s.value == value; });
        };
        EXPECT_TRUE(reported(games.leaderboardID_multi_kill, c.kills));
        EXPECT_TRUE(reported(games.leaderboardID_multi_death, c.deaths));
        EXPECT_TRUE(reported(games.leaderboardID_multi_kd, c.ratio)) << c.kills << "/" << c.deaths;
    }
}

} // namespace
