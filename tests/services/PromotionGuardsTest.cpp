/*
 * Runs the promotion check against a local HTTP server that is slow, sends too much or sends
 * broken pictures, and looks at what the menu then shows. Tests set up routes first and then start
 * the game in the Shop scene, so the check runs before the main menu opens. The text file names a
 * bundle ID, and the picture is served under that ID. Server delays pass in wall-clock time,
 * whereas the game's time advances with the frames a test runs.
 */
#include "menus/MenuFixture.hpp"

#include "menus/OwnAdScript.hpp"
#include "platform/engine/Time.hpp"
#include "services/OwnAdController.hpp"
#include "support/LocalHttpServer.hpp"
#include "support/PngMaker.hpp"

#include <thread>

using engine::Config;
using testing_support::LocalHttpServer;
using testing_support::MakePng;
using namespace std::chrono;

namespace {

constexpr const char* kPopup = "Canvas/OwnAdPopup";
constexpr const char* kDailyReward = "Canvas/DailyRewardPopup";
constexpr const char* kFolder = "/promo/android/dialog/";
const std::string kFile = std::string(kFolder) + "quillfang_en.txt";
// Must match the ID on the second line of the served file: com.maker.game there,
// com.maker.game.png here.
const std::string kPicture = std::string(kFolder) + "com.maker.game.png";

// The promotion server on 127.0.0.1, and a network time that lets the daily reward open.
class PromotionGuardsTest : public menus_test::MenuFixture {
  protected:
    LocalHttpServer server;

    void SetUp() override { serverSeconds = menus_test::NoonOf(year{2024} / May / 3); }
    void Configure() override {
        // The base settings go in first, so that the local server's address is the one that stays.
        MenuFixture::Configure();
        Config::Set(OwnAdController::kServerSetting, server.Url(kFolder));
    }
    void ServeFile(std::string text, milliseconds delay = {}) {
        server.Route(kFile, {.body = std::move(text), .contentType = "text/plain", .delay = delay});
    }
    void ServePicture(std::string png, milliseconds delay = {}) {
        server.Route(kPicture,
                     {.body = std::move(png), .contentType = "image/png", .delay = delay});
    }
    // A run away from the menu until the promotion check has ended.
    void StartAndCheck() {
        Configure();
        Prepare();
        h.Start("Shop");
        ASSERT_TRUE(WaitFor([] { return OwnAdController::instance()->IsChecked(); }));
    }
    void StartAway() {
        Configure();
        Prepare();
        h.Start("Shop");
    }
    static OwnAdController& Promotion() { return *OwnAdController::instance(); }
};

TEST_F(PromotionGuardsTest, TheMenuWaitsForThePictureInRealTime) {
    ServeFile("7\ncom.maker.game\n");
    StartAndCheck();
    ASSERT_FALSE(Promotion().IsAdLoaded());
    h.LoadScene("MainMenu");
    h.Step(); // the menu's first frame, which sets the time scale to 1
    // Set after the menu's first frame, which would otherwise put the scale back to 1. At scale 0
    // a wait counted in scaled time would never end.
    engine::Time::SetTimeScale(0.0f);
    const float opened = engine::Time::realtimeSinceStartup();
    // 1.9 s is 114 frames, still inside the wait for the picture, so the daily reward must be held
    // back.
    h.RunFor(1.9);
    EXPECT_FALSE(Shown(kDailyReward));
    EXPECT_TRUE(WaitFor([&] { return Shown(kDailyReward); }));
    EXPECT_LT(engine::Time::realtimeSinceStartup() - opened,
              OwnAdScript::kPictureWaits * OwnAdScript::kPictureWaitSeconds + 1.0f);
    EXPECT_FALSE(Shown(kPopup));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
}

TEST_F(PromotionGuardsTest, APictureArrivingInsideTheWaitIsShownAtTheNextCheck) {
    ServeFile("7\ncom.maker.game\n");
    ServePicture(MakePng(6, 4), milliseconds(1500));
    StartAway();
    // The request has to reach the server before the menu opens, since the 1.5 s delay is measured
    // from there.
    ASSERT_TRUE(WaitFor([&] { return server.hits(kPicture) == 1; }));
    const auto asked = steady_clock::now();
    h.LoadScene("MainMenu");
    const float opened = engine::Time::realtimeSinceStartup();
    h.RunFor(1.0);
    ASSERT_FALSE(Promotion().IsAdLoaded());
    // Sleeping runs no frames, so the picture arrives while the game's clock stands at about 1.0
    // s. The 1.8 s leave 0.3 s of slack over the server's delay.
    std::this_thread::sleep_until(asked + milliseconds(1800));
    ASSERT_TRUE(WaitFor([&] { return Promotion().IsAdLoaded(); }));
    EXPECT_FALSE(Shown(kPopup));
    ASSERT_TRUE(WaitFor([&] { return Shown(kPopup); }));
    // The checks come every 0.3 s (and a frame): the one at 1.2 s finds the picture.
    const float shownAfter = engine::Time::realtimeSinceStartup() - opened;
    // Four waits of 0.3 s make 1.2 s, and a frame on each adds under 0.07 s. The upper bound of
    // 1.4 s shuts out a fifth check at 1.5 s.
    EXPECT_GE(shownAfter, 1.2f);
    EXPECT_LT(shownAfter, 1.4f);
    EXPECT_FALSE(Shown(kDailyReward));
}

TEST_F(PromotionGuardsTest, AFailedHeadStillReadsTheFile) {
    // Slower than the HEAD's limit, well within the file's.
    ServeFile("7\ncom.maker.game\n", milliseconds(1600));
    ServePicture(MakePng(6, 4));
    StartAndCheck();
    EXPECT_TRUE(h.LogContains(server.Url(kFile) + " doesn't exist: "));
    EXPECT_EQ(Promotion().PromoteAppBundleID(), "com.maker.game");
    EXPECT_TRUE(Promotion().IsAdLoaded());
    // The HEAD and the read that follows it both hit this route, so two hits also mean that
    // neither was repeated.
    EXPECT_EQ(server.hits(kFile), 2);
}

TEST_F(PromotionGuardsTest, TheFileIsReadUpToFourKilobytes) {
    const std::string head = "7\ncom.maker.game\n";
    // The size that fits goes first because the log is kept across Restart: once the refusal has
    // been logged, the test for its absence could not hold.
    for (const std::size_t size :
         {OwnAdController::kMaxFileBytes, OwnAdController::kMaxFileBytes + 1}) {
        SCOPED_TRACE(size);
        h.Restart();
        // The two lines of head take 17 bytes, so a limit of 4096 means 4079 bytes of padding, and
        // one more in the second pass.
        ServeFile(head + std::string(size - head.size(), '#'));
        StartAndCheck();
        const bool taken = size <= OwnAdController::kMaxFileBytes;
        EXPECT_EQ(Promotion().PromoteAppBundleID(), taken ? "com.maker.game" : "");
        EXPECT_EQ(h.LogContains("Error .. the answer is larger than 4096 bytes"), !taken);
    }
}

TEST_F(PromotionGuardsTest, ThePictureIsTakenUpToTwoMegabytes) {
    ServeFile("7\ncom.maker.game\n");
    struct Case {
        int side;
        bool taken;
    } const cases[] = {{700, true}, {730, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        const std::string png = MakePng(c.side, c.side, true);
        // Confirms that the generated pictures fall on the intended sides of the byte limit, so a
        // change in how they compress shows up here and not as a puzzling result below.
        ASSERT_EQ(png.size() <= OwnAdController::kMaxPictureBytes, c.taken) << png.size();
        h.Restart();
        ServePicture(png);
        StartAndCheck();
        EXPECT_EQ(Promotion().IsAdLoaded(), c.taken);
        if (c.taken) {
            EXPECT_EQ(Promotion().Texture()->size(), (engine::Vector2{700.0f, 700.0f}));
        }
    }
}

TEST_F(PromotionGuardsTest, APictureTooLargeInPixelsOrCutShortIsRefused) {
    ServeFile("7\ncom.maker.game\n");
    const std::string whole = MakePng(300, 200, true);
    // The first picture is refused for its 4000 x 3000 pixels. The second keeps a good header but
    // loses the 12-byte IEND chunk and the last 8 bytes of the chunk before it.
    for (const std::string& png : {MakePng(4000, 3000), whole.substr(0, whole.size() - 20)}) {
        h.Restart();
        ServePicture(png);
        StartAndCheck();
        EXPECT_FALSE(Promotion().IsAdLoaded());
        EXPECT_TRUE(h.LogContains("Error .. "));
    }
}

TEST_F(PromotionGuardsTest, TheFileRequestHasATimeLimit) {
    ServeFile("7\ncom.maker.game\n", seconds(22));
    const auto sent = steady_clock::now();
    StartAndCheck();
    // Counted from before the start, so the HEAD's wait is included. This test takes over 19
    // seconds of real time.
    EXPECT_GT(steady_clock::now() - sent, seconds(19));
    EXPECT_TRUE(h.LogContains("Error .. "));
    EXPECT_TRUE(h.LogContains("timed out"));
    EXPECT_EQ(Promotion().PromoteAppBundleID(), "");
}

} // namespace
