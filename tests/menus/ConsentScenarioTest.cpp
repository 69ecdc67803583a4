/*
 * Checks which places are asked to accept the terms and what the main menu does with the reply of
 * a geolocation lookup. The first two tests hand replies and places straight to ConsentRegions;
 * the rest run the menu against a local server whose reply is set before the menu scene loads. The
 * outcome is read from the panel, the stored acceptance value, the game log and the analytics
 * file. Acceptance outlasts a scene load, so the order of presses and reloads within a test
 * matters.
 */
#include "menus/MenuFixture.hpp"

#include "menus/ConsentRegions.hpp"
#include "menus/UIMainMenu.hpp"
#include "platform/engine/Application.hpp"
#include "platform/sdk/Analytics.hpp"
#include "support/LocalHttpServer.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

using engine::Config;
using testing_support::LocalHttpServer;

namespace {

constexpr const char* kPanel = "Canvas/TermsAndPrivacyPanel";
constexpr const char* kAccepted = "terms_privacy_accepted";

// A reply has to be a JSON object to give a verdict; an object whose country is absent or not a
// string still gives one, with the place outside. The rows also fix the matching: "de" in lower
// case does not count as DE, a country wrapped in an extra pair of quotes does count, and
// California matters with US but not with TR or with no country.
TEST(ConsentRegionsTest, TheListedCountriesAndCaliforniaAreAsked) {
    struct Case {
        const char* reply;
        // Whether a verdict is expected at all; where this is false, the two fields after it are
        // not compared.
        bool result;
        bool inside;
        const char* suffix;
    } const cases[] = {
        {R"({"country":"DE","region":"Berlin"})", true, true, ""},
        {R"({"country":"GB"})", true, true, ""},
        {R"({"country":"\"NO\"","region":"Oslo"})", true, true, ""},
        {R"({"country":"US","region":"California"})", true, true, "_US_Ca"},
        {R"({"country":"US","region":"Texas"})", true, false, ""},
        {R"({"country":"TR","region":"California"})", true, false, ""},
        {R"({"country":"de"})", true, false, ""},
        {R"({"region":"California"})", true, false, ""},
        {R"({"country":7})", true, false, ""},
        {R"(["DE"])", false, false, ""},
        {"not json", false, false, ""},
        {"", false, false, ""},
    };
    for (const Case& c : cases) {
        const auto verdict = ConsentRegions::FromReply(c.reply);
        ASSERT_EQ(verdict.has_value(), c.result) << c.reply;
        // An unreadable reply has passed its check by now, and there is no verdict to dereference
        // below.
        if (!verdict) continue;
        EXPECT_EQ(verdict->inside, c.inside) << c.reply;
        EXPECT_EQ(verdict->suffix, c.suffix) << c.reply;
    }
}

TEST(ConsentRegionsTest, EveryCountryOfTheListIsAskedAndItsNeighboursAreNot) {
    const char* kListed[] = {"BE", "BG", "CZ", "DK", "DE", "EE", "IE", "GR", "ES", "FR", "HR",
                             "IT", "CY", "LV", "LT", "LU", "HU", "MT", "NL", "AT", "PL", "PT",
                             "RO", "SI", "SK", "FI", "SE", "IS", "LI", "NO", "CH", "GB"};
    // 27 members of the European Union plus IS, LI, NO, CH and GB make 32, so a code dropped from
    // the list by mistake is noticed.
    ASSERT_EQ(std::size(kListed), 32u);
    for (const char* country : kListed) {
        const auto verdict = ConsentRegions::ForPlace(country, "");
        EXPECT_TRUE(verdict.inside) << country;
        EXPECT_EQ(verdict.suffix, "") << country;
    }
    // California is passed as the region to show that it does not bring in a country other than
    // US. CA is here as the country code of Canada, and UK is refused although GB is listed.
    for (const char* country : {"AL", "RS", "TR", "UA", "RU", "MC", "AD", "SM", "UK", "EU", "CA"})
        EXPECT_FALSE(ConsentRegions::ForPlace(country, "California").inside) << country;
    EXPECT_TRUE(ConsentRegions::ForPlace("US", "California").inside);
    EXPECT_FALSE(ConsentRegions::ForPlace("US", "Nevada").inside);
}

// The main menu with the geolocation service over HTTPS on 127.0.0.1, its test certificate
// trusted.
class ConsentTest : public menus_test::MenuFixture {
  protected:
    LocalHttpServer geo{true};
    std::vector<std::string> opened;
    // Configure reads this, so a test has to clear it before OpenMenu.
    bool trustCertificate = true;

    void SetUp() override {
        // Records the address in place of opening a browser, and returns true as a successful
        // opening would.
        engine::Application::SetUrlOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener captured this fixture, so it must be gone before the fixture is destroyed.
        engine::Application::SetUrlOpener({});
        // Holds for the tests with failing lookups too: a failure may be logged but must not count
        // as an error.
        EXPECT_EQ(h.errorCount(), 0);
    }
    void Configure() override {
        MenuFixture::Configure();
        const auto certificate = h.dataDir() / "geo.pem";
        geo.WriteCertificate(certificate);
        Config::Set(UIMainMenu::kGeoUrlSetting, geo.Url("/"));
        Config::Set(UIMainMenu::kGeoCaSetting, trustCertificate ? certificate.string() : "");
        Config::Set("consent.terms_url", "https://example.org/terms");
        Config::Set("consent.privacy_url", "https://example.org/privacy");
    }
    // A later call replaces the reply for the lookups that follow, so a test can change the
    // player's place between two menu entries.
    void Answer(const std::string& reply) { geo.Route("/", {.body = reply}); }
    // n is the total since the server started, not since the last call. The five frames run only
    // once the count is reached and give the reply a chance to be taken in; the comma expression
    // then yields true. Use AwaitAnswers where the test depends on the reply having been handled.
    bool AwaitLookups(int n) {
        return WaitFor([&] { return geo.hits("/") >= n; }) && (h.Step(5), true);
    }
    // Runs until the game has taken n answers of the lookup: the server counts a request
    // before it answers, and the answer reaches the menu from a thread.
    bool AwaitAnswers(int n) {
        // Counts over the whole log, so the second lookup of a test is awaited with 2.
        return WaitFor([&] {
            return std::count_if(h.log().begin(), h.log().end(), [](const std::string& line) {
                       return line.find("i am in ip block") != std::string::npos ||
                              line.find("i am out ip block") != std::string::npos ||
                              line.find("geolocation failed: ") != std::string::npos;
                   }) >= n;
        });
    }
    // Reads the file afresh at each call, so two results can be compared to see whether anything
    // was written in between.
    std::string Events() const {
        std::ifstream in(engine::Analytics::LogFile());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
    // The closing quote is part of the search: "c_open_game" is not found in a log that holds just
    // "c_open_game_US_Ca".
    bool Logged(const std::string& event) const {
        return Events().find("\"event\":\"" + event + "\"") != std::string::npos;
    }
};

TEST_F(ConsentTest, AListedCountryShowsThePanelUntilAccepted) {
    Answer(R"({"ip":"192.0.2.1","country":"DE","region":"Hesse"})");
    OpenMenu();
    ASSERT_TRUE(AwaitAnswers(1));
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_TRUE(h.LogContains("i am in ip block"));
    EXPECT_TRUE(Logged("c_open_game"));
    // Showing the panel must not count as accepting it.
    EXPECT_EQ(SettingsStore::GetInt(kAccepted), 0);

    h.Press(std::string(kPanel) + "/ButtonTerms");
    h.Press(std::string(kPanel) + "/ButtonPrivacy");
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms",
                                                "https://example.org/privacy"}));
    h.Press("Canvas/ButtonSettings"); // the menu stays usable
    EXPECT_TRUE(Shown("Canvas/SettingsPanel"));
    UIMainMenu::instance()->ButtonSettingsDone();

    h.LoadScene("MainMenu"); // leaving with the panel open asks again
    ASSERT_TRUE(AwaitAnswers(2));
    ASSERT_TRUE(Shown(kPanel));
    h.Press(std::string(kPanel) + "/ButtonAccept");
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_EQ(SettingsStore::GetInt(kAccepted), 1);
    EXPECT_TRUE(Logged("c_allow_consent"));

    // With acceptance stored, the menu makes no third request; the second of game time gives a
    // wrong one the chance to show up.
    h.LoadScene("MainMenu");
    h.RunFor(1.0);
    EXPECT_EQ(geo.hits("/"), 2);
    EXPECT_FALSE(Shown(kPanel));
}

TEST_F(ConsentTest, CaliforniaCarriesItsSuffixAndOtherPlacesAcceptSilently) {
    Answer(R"({"country":"US","region":"California"})");
    OpenMenu();
    ASSERT_TRUE(AwaitAnswers(1));
    ASSERT_TRUE(Shown(kPanel));
    EXPECT_EQ(UIMainMenu::instance()->ipCountryCode, "_US_Ca");
    EXPECT_TRUE(Logged("c_open_game_US_Ca"));
    h.Press(std::string(kPanel) + "/ButtonAccept");
    EXPECT_TRUE(Logged("c_allow_consent_US_Ca"));

    // Without the stored acceptance the next menu entry looks the place up again.
    SettingsStore::DeleteKey(kAccepted);
    Answer(R"({"country":"US","region":"Nevada"})");
    const std::string before = Events();
    h.LoadScene("MainMenu");
    ASSERT_TRUE(AwaitAnswers(2));
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_TRUE(h.LogContains("i am out ip block"));
    EXPECT_EQ(SettingsStore::GetInt(kAccepted), 1);
    // Nevada is accepted without the player being asked, so the value is stored but the analytics
    // file must stay exactly as it was.
    EXPECT_EQ(Events(), before);
}

TEST_F(ConsentTest, AFailedLookupStoresNothingAndTheNextEntryTriesAgain) {
    Answer("<html>busy</html>");
    OpenMenu();
    ASSERT_TRUE(AwaitLookups(1));
    // The body alone would read as a place outside the regions and be accepted silently. That no
    // key is stored below shows that the status 500 outweighs a readable body.
    geo.Route("/", {.status = 500, .body = R"({"country":"US"})"});
    h.LoadScene("MainMenu");
    ASSERT_TRUE(AwaitLookups(2));
    ASSERT_TRUE(AwaitAnswers(1)); // the unreadable first answer logs nothing
    h.RunFor(0.5);
    EXPECT_FALSE(Shown(kPanel));
    EXPECT_FALSE(SettingsStore::HasKey(kAccepted));

    Answer(R"({"country":"FR"})");
    h.LoadScene("MainMenu");
    EXPECT_TRUE(WaitFor([&] { return Shown(kPanel); }));
}

TEST_F(ConsentTest, AnUntrustedCertificateOrPlainHttpIsNeverBelieved) {
    // Texas is chosen because a believed reply would store the acceptance at once, so the absent
    // key proves that the reply was not used.
    Answer(R"({"country":"US","region":"Texas"})");
    trustCertificate = false;
    OpenMenu();
    ASSERT_TRUE(WaitFor([&] { return h.LogContains("geolocation failed"); }));
    EXPECT_FALSE(SettingsStore::HasKey(kAccepted));

    LocalHttpServer plain;
    plain.Route("/", {.body = R"({"country":"US","region":"Texas"})"});
    Config::Set(UIMainMenu::kGeoUrlSetting, plain.Url("/"));
    h.LoadScene("MainMenu");
    h.RunFor(1.0);
    // Zero hits: a plain HTTP address is not even asked, rather than asked and then ignored.
    EXPECT_EQ(plain.hits("/"), 0);
    EXPECT_FALSE(SettingsStore::HasKey(kAccepted));
}

TEST_F(ConsentTest, AReplyAfterTheMenuIsGoneTouchesNothing) {
    geo.Route("/", {.body = R"({"country":"DE"})", .delay = std::chrono::milliseconds(300)});
    OpenMenu();
    h.LoadScene("Shop");
    ASSERT_TRUE(AwaitLookups(1));
    // The server's delay of 300 ms runs in real time, not in game time, so the test really sleeps
    // past it and then steps frames for a late reply to arrive in.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    h.Step(10);
    EXPECT_FALSE(h.LogContains("i am in ip block"));
    EXPECT_FALSE(Logged("c_open_game"));
    EXPECT_EQ(h.activeScene(), "Shop");
}

TEST_F(ConsentTest, TheBackKeyLeavesThePanelOpen) {
    int sentAway = 0;
    engine::Application::SetBackgroundHandler([&] { ++sentAway; });
    Answer(R"({"country":"FR","region":"Bretagne"})");
    OpenMenu();
    ASSERT_TRUE(AwaitAnswers(1));
    ASSERT_TRUE(Shown(kPanel));
    // Each press sends the app to the background once, hence the count of 2 below, and the second
    // press shows that the first did not change how the panel reacts.
    for (int press = 0; press < 2; ++press) {
        h.PressKey(engine::KeyCode::Escape);
        h.ReleaseKey(engine::KeyCode::Escape);
        h.Step();
        EXPECT_TRUE(Shown(kPanel)) << "after back key " << press + 1;
    }
    EXPECT_EQ(SettingsStore::GetInt(kAccepted), 0);
    EXPECT_FALSE(Logged("c_allow_consent"));
    EXPECT_EQ(sentAway, 2);
    // The handler refers to a local counter and must not outlive it.
    engine::Application::SetBackgroundHandler({});
}

} // namespace
