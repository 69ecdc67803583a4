/*
 * Checks that best-streak scores reach the file of the games service and that a battle opened
 * after sign-in knows of it. The constructor sets sign-in to be quick and successful. Scores are
 * read back from the file under the board id held by the battle's controller, so StoredScores
 * finds them only while that controller exists.
 */
#include "EndScreensFixture.hpp"

#include "core/InventoryController.hpp"
#include "core/SettingsStore.hpp"
#include "platform/engine/Config.hpp"
#include "platform/sdk/GamesService.hpp"
#include "services/GPGSController.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <vector>

namespace {

class LeaderboardReportTest : public EndScreensFixture {
  protected:
    LeaderboardReportTest() {
        engine::Config::Set("games.sign_in_seconds", "0.1");
        engine::Config::Set("games.sign_in_succeeds", "true");
    }

    // The scores the games service keeps in its file for the best-streak board.
    static std::vector<int> StoredScores() {
        std::ifstream in(engine::GamesService::StoreFile());
        if (!in) return {};
        // Parsing without exceptions gives a discarded value for a broken file, which the check
        // below turns into an empty list.
        const nlohmann::json store = nlohmann::json::parse(in, nullptr, false);
        std::vector<int> scores;
        const GPGSController* games = GPGSController::instance();
        if (!games || store.is_discarded()) return scores;
        const auto boards = store.find("leaderboards");
        if (boards == store.end() || !boards->contains(games->leaderboardID)) return scores;
        for (const auto& entry : boards->at(games->leaderboardID))
            scores.push_back(entry.value("score", -1));
        return scores;
    }
};

} // namespace

TEST_F(LeaderboardReportTest, BestStreakAndGameOverReachTheGamesServiceFile) {
    OpenWithWave();
    GPGSController* games = GPGSController::instance();
    ASSERT_NE(games, nullptr) << "the battle scene holds no games-service controller";
    games->InitializeGooglePlayGames();
    h.RunFor(0.3);
    ASSERT_EQ(games->status, GPGSStatus::signIn);
    // A higher stored streak would keep the first kill from being a record, so it starts from 0.
    SettingsStore::SetInt(InventoryController::kSingleMaxKillStreakKey, 0);

    // The first kill beats the stored best streak of 0.
    KillOneAndWaitForTheNextWave();
    EXPECT_EQ(StoredScores(), std::vector<int>{1});

    // The game-over screen reports the best streak again.
    Disarm();
    Die();
    h.RunFor(6.0);
    ASSERT_TRUE(Shown(gm().gameoverScreen));
    // The same streak is reported again and the file keeps both entries, so the list grows by a
    // second 1.
    EXPECT_EQ(StoredScores(), (std::vector<int>{1, 1}));
}

TEST_F(LeaderboardReportTest, ABattleOpenedAfterSignInFindsThePlayerSignedIn) {
    engine::GamesService::Get().Activate(false);
    bool signedIn = false;
    // Sign-in comes before the battle opens, and the 0.3 s that follow let the callback run while
    // signedIn is still in scope.
    engine::GamesService::Get().Authenticate([&](bool ok) { signedIn = ok; });
    h.RunFor(0.3);
    ASSERT_TRUE(signedIn);
    OpenWithWave();
    ASSERT_NE(GPGSController::instance(), nullptr);
    EXPECT_EQ(GPGSController::instance()->status, GPGSStatus::signIn);
}
