/*
 * Serves a promotion from a local web server and follows it through the game: a text file gives a
 * number and a store id, the picture is fetched by that id, and the menu shows a popup ahead of
 * the daily reward. The number is stored once the promotion has been shown, which makes it known
 * in the next run. Routes must be set before the game starts, so opening the menu is left to each
 * test.
 */
#include "menus/MenuFixture.hpp"

#include "menus/OwnAdScript.hpp"
#include "platform/engine/Application.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/ui/Image.hpp"
#include "services/OwnAdController.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/PngMaker.hpp"

using engine::Config;
using testing_support::LocalHttpServer;
using namespace std::chrono;

namespace {

constexpr const char* kPopup = "Canvas/OwnAdPopup";
constexpr const char* kDailyReward = "Canvas/DailyRewardPopup";
constexpr const char* kFolder = "/promo/android/dialog/";

TEST(PromotionFile, LinesNumbersAndStoreIds) {
    // Blank lines are skipped and the count stops at 2, so a third line such as "more" adds
    // nothing. Spaces and stray carriage returns around a value are dropped. A first line that is
    // no number, or too large for an int, leaves the number empty but still yields the store id.
    struct Case {
        const char* text;
        int lines;
        std::optional<int> number;
        const char* storeId;
    } const cases[] = {
        {"7\ncom.maker.game", 2, 7, "com.maker.game"},
        {"\r\n\r\n12\r\r\ncom.maker.other\r\nmore\n", 2, 12, "com.maker.other"},
        {"seven\ncom.maker.game", 2, std::nullopt, "com.maker.game"},
        {" 3 \n", 1, 3, ""},
        {"", 0, std::nullopt, ""},
        {"\n\r\n", 0, std::nullopt, ""},
        {"99999999999\nx.y", 2, std::nullopt, "x.y"},
    };
    for (const Case& c : cases) {
        const auto file = OwnAdController::ParsePromotionFile(c.text);
        EXPECT_EQ(file.lineCount, c.lines) << c.text;
        EXPECT_EQ(file.number, c.number) << c.text;
        EXPECT_EQ(file.storeId, c.storeId) << c.text;
    }
    // An id needs at least two parts joined by single dots, each starting with a letter. It goes
    // into the picture's path and the store link, so slashes, question marks, spaces and non-ASCII
    // letters are refused.
    for (const char* id : {"com.maker.game", "a.b", "Com.Maker_2.X9"})
        EXPECT_TRUE(OwnAdController::IsAppId(id)) << id;
    for (const char* id :
         {"", "game", "com..game", ".com.game", "com.game.", "com.9game", "com.maker/../x",
          "com.maker.game?x=1", "com.maker game", "ja\xc3\xa9.x"})
        EXPECT_FALSE(OwnAdController::IsAppId(id)) << id;
    EXPECT_EQ(OwnAdController::PercentEncode("a.b_c-d~e f&g=h/%"), "a.b_c-d~e%20f%26g%3Dh%2F%25");
}

// The promotion server on 127.0.0.1, and a network time that lets the daily reward open.
class PromotionTest : public menus_test::MenuFixture {
  protected:
    LocalHttpServer server;
    std::vector<std::string> opened;

    void SetUp() override {
        // The base SetUp is not called, as it would open the menu before a test has set its
        // routes.
        serverSeconds = menus_test::NoonOf(year{2024} / May / 3);
        engine::Application::SetUrlOpener([this](std::string_view url) {
            opened.emplace_back(url);
            return true;
        });
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture and must not outlive it.
        engine::Application::SetUrlOpener({});
        EXPECT_EQ(h.errorCount(), 0);
    }
    void Configure() override {
        MenuFixture::Configure();
        Config::Set(OwnAdController::kServerSetting, server.Url(kFolder));
        Config::Set(OwnAdController::kStoreSetting, "https://store.example/details");
    }
    // Without the picture its address answers 404 while the text still arrives.
    void Serve(const std::string& file, bool picture = true) {
        server.Route(std::string(kFolder) + "quillfang_en.txt",
                     {.body = file, .contentType = "text/plain"});
        if (picture)
            server.Route(std::string(kFolder) + "com.maker.game.png",
                         {.body = testing_support::MakePng(6, 4), .contentType = "image/png"});
    }
    // Starts a run away from the menu, lets the promotion arrive, then opens the menu.
    void OpenMenuOnceRead(bool restart = false) {
        // Settings belong to one run, so they are set after the restart. The game starts in the
        // shop to let the promotion be read before the menu first looks for it. A failed ASSERT
        // here leaves only this helper, and the calling test goes on.
        if (restart) h.Restart();
        Configure();
        Prepare();
        h.Start("Shop");
        ASSERT_TRUE(WaitFor([] { return OwnAdController::instance()->IsChecked(); }));
        h.Step(5);
        h.LoadScene("MainMenu");
        h.Step(2);
    }
    // The default of -1 tells a value that was never stored from a stored 0.
    static int OwnAdInstalled() { return SettingsStore::GetInt("OwnAdInstalled", -1); }
};

TEST_F(PromotionTest, ANewPromotionShowsOnceThenHandsOverAndIsKnownInTheNextRun) {
    Serve("7\r\ncom.maker.game\r\n");
    OpenMenuOnceRead();
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_FALSE(Shown(kDailyReward));
    const auto* picture = h.Find(std::string(kPopup) + "/AdImage")->GetComponent<engine::Image>();
    EXPECT_EQ(picture->sprite->size(), (engine::Vector2{6.0f, 4.0f}));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("promoteNumber"), 7);
    EXPECT_EQ(OwnAdInstalled(), 0);

    h.Press(std::string(kPopup) + "/ButtonOwnAdDownload");
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://store.example/details?id=com.maker.game"}));
    EXPECT_TRUE(WaitFor([&] { return Shown(kDailyReward); }));

    // Within the same run the popup must not return, even when the menu is loaded again.
    h.LoadScene("MainMenu");
    h.RunFor(3.0);
    EXPECT_FALSE(Shown(kPopup));

    OpenMenuOnceRead(true);
    // The file still says 7, the number stored in the first run, so the promotion now counts as
    // known.
    EXPECT_EQ(OwnAdInstalled(), 1);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_TRUE(WaitFor([&] { return Shown(kDailyReward); }));
    // One fetch over both runs: a known promotion does not load its picture again.
    EXPECT_EQ(server.hits(std::string(kFolder) + "com.maker.game.png"), 1);
}

TEST_F(PromotionTest, APictureThatNeverArrivesLeavesThePromotionNewForTheNextRun) {
    Serve("7\ncom.maker.game\n", false);
    OpenMenuOnceRead();
    EXPECT_FALSE(Shown(kPopup));
    // The daily reward is held back while the picture may still come, and opens later once the
    // wait is over.
    h.RunFor(1.9);
    EXPECT_FALSE(Shown(kDailyReward));
    EXPECT_TRUE(WaitFor([&] { return Shown(kDailyReward); }));
    // With no number stored, the next run treats the promotion as new.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("promoteNumber"));
    EXPECT_EQ(OwnAdInstalled(), 0);
    EXPECT_TRUE(h.LogContains("Error .. HTTP 404"));
}

TEST_F(PromotionTest, AStoreIdThatIsNoAppIdIsNeitherFetchedNorLinked) {
    server.Route(std::string(kFolder) + "quillfang_en.txt",
                 {.body = "8\n../../secret?x=1\n", .contentType = "text/plain"});
    OpenMenuOnceRead();
    // The refused id becomes empty, and without an id there is neither a picture to fetch nor a
    // link.
    EXPECT_EQ(OwnAdController::instance()->PromoteAppBundleID(), "");
    EXPECT_TRUE(OwnAdController::instance()->StoreLink().empty());
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_TRUE(WaitFor([&] { return Shown(kDailyReward); }));
}

TEST_F(PromotionTest, AFirstLineThatIsNoNumberStoresNothing) {
    Serve("latest\ncom.maker.game\n");
    OpenMenuOnceRead();
    // Without a number there is nothing to compare, so the promotion is not new even though its
    // store id is valid.
    EXPECT_FALSE(OwnAdController::instance()->IsPromoteNumberDifferent());
    EXPECT_EQ(OwnAdController::instance()->PromoteAppBundleID(), "com.maker.game");
    EXPECT_EQ(OwnAdInstalled(), -1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("promoteNumber"));
    EXPECT_TRUE(WaitFor([&] { return Shown(kDailyReward); }));
    // Checked after the daily reward has opened, so a popup that came late would be noticed too.
    EXPECT_FALSE(Shown(kPopup));
}

} // namespace
