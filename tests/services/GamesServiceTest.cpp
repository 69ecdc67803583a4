/*
 * Drives sign-in, leaderboards and achievements of GPGSController against the platform layer's
 * GamesService, and the start of FacebookController against SocialClient. The fixture makes a
 * sign-in take half a second, so a test sees the state in between before it runs the frames and
 * the outcome afterwards. Scores and achievements are taken only once signed in, so the tests also
 * call too early and check that nothing was stored. Results are read from the service, its
 * overlay, the log and the data folder.
 */
#include "platform/sdk/GamesService.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/sdk/SocialClient.hpp"
#include "platform/ui/Text.hpp"
#include "services/FacebookController.hpp"
#include "services/GPGSController.hpp"
#include "support/Harness.hpp"

#include <gtest/gtest.h>

#include <fstream>

using engine::Config;
using engine::GamesService;
using testing_support::Harness;

namespace {

class GamesServiceTest : public ::testing::Test {
  protected:
    Harness h{Harness::EngineOnly()};
    GPGSController* gpgs = nullptr;

    void SetUp() override {
        Config::Set("games.sign_in_seconds", "0.5");
        gpgs = &engine::GameObject::Create("GPGSController").AddComponent<GPGSController>();
    }
    // The outcome is chosen before the sign-in begins, and 0.6 s outlast its 0.5 s, so the status
    // is final when this returns.
    void SignIn(bool succeeds) {
        Config::Set("games.sign_in_succeeds", succeeds ? "true" : "false");
        gpgs->InitializeGooglePlayGames();
        h.RunFor(0.6);
    }
};

TEST_F(GamesServiceTest, SignInRunsOnceAtATimeAndEndsSignedInOrFailed) {
    gpgs->InitializeGooglePlayGames();
    EXPECT_EQ(gpgs->status, GPGSStatus::authenticating);
    gpgs->InitializeGooglePlayGames(); // ignored while one runs
    h.RunFor(0.6);
    EXPECT_EQ(gpgs->status, GPGSStatus::signIn);
    EXPECT_TRUE(gpgs->IsAuthenticated());
    // Two calls but one log line, so the second call started nothing.
    EXPECT_EQ(std::count(h.log().begin(), h.log().end(), "games service: signing in"), 1);
}

TEST_F(GamesServiceTest, AfterAFailedSignInShowLeaderboardSignsInAgain) {
    SignIn(false);
    EXPECT_EQ(gpgs->status, GPGSStatus::failed);
    EXPECT_FALSE(gpgs->IsAuthenticated());
    Config::Set("games.sign_in_succeeds", "true");
    // After a failure this call begins a new sign-in and opens no screen yet. The same call opens
    // the leaderboard once the player is signed in.
    gpgs->ShowLeaderboard();
    EXPECT_EQ(gpgs->status, GPGSStatus::authenticating);
    EXPECT_EQ(GamesService::Get().overlay(), nullptr);
    h.RunFor(0.6);
    gpgs->ShowLeaderboard();
    ASSERT_NE(GamesService::Get().overlay(), nullptr);
}

TEST_F(GamesServiceTest, ScoresGoToTheirBoardsOnlyWhenSignedIn) {
    // Pairs a report method with the id field of the board it must write to.
    struct Report {
        std::function<void(GPGSController&, int)> report;
        std::function<const std::string&(const GPGSController&)> board;
    };
    const Report reports[] = {
        {[](GPGSController& g, int s) { g.ReportScore2Leaderboard(s); },
         [](const GPGSController& g) -> const std::string& { return g.leaderboardID; }},
        {[](GPGSController& g, int s) { g.ReportScore2MultiKDLeaderboard(s); },
         [](const GPGSController& g) -> const std::string& { return g.leaderboardID_multi_kd; }},
        {[](GPGSController& g, int s) { g.ReportScore2MultiKillLeaderboard(s); },
         [](const GPGSController& g) -> const std::string& { return g.leaderboardID_multi_kill; }},
        {[](GPGSController& g, int s) { g.ReportScore2MultiDeathLeaderboard(s); },
         [](const GPGSController& g) -> const std::string& { return g.leaderboardID_multi_death; }},
    };
    gpgs->InitializeGooglePlayGames(); // still authenticating: nothing is sent
    for (const Report& r : reports)
        r.report(*gpgs, 5);
    // The sign-in completes here and the boards are still empty: scores reported too early are
    // dropped, not kept and sent later.
    h.RunFor(0.6);
    for (const Report& r : reports)
        EXPECT_TRUE(GamesService::Get().Scores(r.board(*gpgs)).empty());

    // The boards get 10, 11, 12 and 13, so a score that landed on the wrong board would show by
    // its value.
    int score = 10;
    for (const Report& r : reports)
        r.report(*gpgs, score++);
    score = 10;
    for (const Report& r : reports) {
        const auto scores = GamesService::Get().Scores(r.board(*gpgs));
        ASSERT_EQ(scores.size(), 1u);
        EXPECT_EQ(scores[0].value, score++);
    }
    // Kept in the data folder, best first, listed by the leaderboard screen without ids.
    gpgs->ReportScore2Leaderboard(42);
    gpgs->ShowLeaderboard();
    const GamesService::Overlay* overlay = GamesService::Get().overlay();
    ASSERT_NE(overlay, nullptr);
    // The board holds the 10 from the loop and the 42 reported last, which gives "42, 10" with the
    // best first.
    EXPECT_EQ(overlay->lines.front(), "Best kill streak: 42, 10");
    for (const auto& line : overlay->lines)
        EXPECT_EQ(line.find("QFLB"), std::string::npos);
    // The overlay's data is there as soon as the call returns, but its scene objects are looked up
    // after a frame. Closing works the same way: the data goes at once, the objects by the next
    // frame.
    h.Step();
    ASSERT_NE(h.Find("GamesOverlay/Line0"), nullptr);
    EXPECT_EQ(h.Find("GamesOverlay/Line0")->GetComponent<engine::Text>()->text,
              "Best kill streak: 42, 10");
    h.Press("GamesOverlay/Close");
    EXPECT_EQ(GamesService::Get().overlay(), nullptr);
    h.Step();
    EXPECT_EQ(h.Find("GamesOverlay"), nullptr);
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "games_service.json"));
    for (const std::string& line : h.log())
        EXPECT_EQ(line.find("QFLB"), std::string::npos);
}

TEST_F(GamesServiceTest, AnAchievementIsUnlockedOnce) {
    gpgs->UnlockingAchievement("ach_first_blood"); // not signed in
    // The refused call must leave no mark in PlayerPrefs, because the same achievement still has
    // to be unlocked below.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("ach_first_blood"));
    SignIn(true);
    gpgs->UnlockingAchievement("ach_first_blood");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ach_first_blood"), 1);
    EXPECT_EQ(GamesService::Get().Progress("ach_first_blood"), 100.0);
    gpgs->UnlockingAchievement("ach_first_blood");
    // Two calls were made while signed in, and the progress was reported once.
    EXPECT_EQ(
        std::count(h.log().begin(), h.log().end(), "games service: achievement progress reported"),
        1);
    gpgs->ShowAchievement();
    ASSERT_NE(GamesService::Get().overlay(), nullptr);
    EXPECT_EQ(GamesService::Get().overlay()->lines.front(), "1 of 1 unlocked");
}

TEST(FacebookControllerTest, StartsTheClientAndReportsTheAppActivation) {
    Harness h{Harness::EngineOnly()};
    engine::GameObject::Create("FacebookController").AddComponent<FacebookController>();
    h.Step(3);
    EXPECT_TRUE(h.LogContains("FacebookController Start"));
    EXPECT_TRUE(engine::SocialClient::Get().IsInitialized());
    // The activation goes to the same file as the game's own analytics events, and it must be the
    // first line there.
    std::ifstream in(h.dataDir() / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_NE(line.find("\"event\":\"activate_app\""), std::string::npos);
}

TEST(FacebookControllerTest, AClientThatCannotStartIsOnlyLogged) {
    Harness h{Harness::EngineOnly()};
    Config::Set("social.available", "false");
    engine::GameObject::Create("FacebookController").AddComponent<FacebookController>();
    h.Step(3);
    EXPECT_TRUE(h.LogContains("Failed to initialize the social client"));
    // Without a started client no activation is reported, so the file is not even created. The
    // failure shows as a log line and does not raise the error count.
    EXPECT_FALSE(std::filesystem::exists(h.dataDir() / "analytics.jsonl"));
    EXPECT_EQ(h.errorCount(), 0);
}

} // namespace
