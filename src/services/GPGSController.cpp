/*
 * Signs the player in to the games service and makes the leaderboard and achievement calls depend
 * on the result. The shared state is status: a sign-in sets it to authenticating, and the
 * service's answer turns it into signIn or failed. Opening a leaderboard or the achievements
 * without being signed in starts a sign-in instead, and the screen does not open by itself
 * afterwards.
 */
#include "services/GPGSController.hpp"

#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/sdk/GamesService.hpp"

using engine::GamesService;

namespace {
// The game's games-service project values; quillfang.ini can replace them.
constexpr const char* kBoardSingle = "QFLB0001SingleStreak";
constexpr const char* kBoardMultiKd = "QFLB0002MultiKillDeath";
constexpr const char* kBoardMultiKill = "QFLB0003MultiKills";
constexpr const char* kBoardMultiDeath = "QFLB0004MultiDeaths";
constexpr double kComplete = 100.0;
} // namespace

GPGSController::GPGSController()
    : leaderboardID(engine::Config::Get("games.leaderboard_single", kBoardSingle)),
      leaderboardID_multi_kd(engine::Config::Get("games.leaderboard_multi_kd", kBoardMultiKd)),
      leaderboardID_multi_kill(
          engine::Config::Get("games.leaderboard_multi_kill", kBoardMultiKill)),
      leaderboardID_multi_death(
          engine::Config::Get("games.leaderboard_multi_death", kBoardMultiDeath)) {}

void GPGSController::Awake() {
    // The sign-in belongs to the service, while status belongs to this object. Left at nope, a new
    // controller would drop scores although the player is signed in.
    if (ClaimInstance() && GamesService::Get().IsAuthenticated()) status = GPGSStatus::signIn;
}

void GPGSController::InitializeGooglePlayGames() {
    // The failed state passes this check, so a later request tries again and registers the boards
    // once more.
    if (status == GPGSStatus::authenticating || status == GPGSStatus::signIn) return;
    GamesService& service = GamesService::Get();
    service.Activate(true);
    service.RegisterLeaderboard(leaderboardID, "Best kill streak");
    service.RegisterLeaderboard(leaderboardID_multi_kd, "Online kill/death ratio");
    service.RegisterLeaderboard(leaderboardID_multi_kill, "Online kills");
    service.RegisterLeaderboard(leaderboardID_multi_death, "Online deaths");
    SignIn();
}

void GPGSController::SignIn() {
    // Set before the call, so that an answer given during Authenticate is not overwritten.
    status = GPGSStatus::authenticating;
    engine::Debug::Log("games service: sign-in started");
    GamesService::Get().Authenticate([self = engine::Ref<GPGSController>(this)](bool ok) {
        if (self) self->status = ok ? GPGSStatus::signIn : GPGSStatus::failed;
    });
}

bool GPGSController::IsAuthenticated() const {
    return GamesService::Get().IsAuthenticated();
}

void GPGSController::ShowLeaderboard() {
    if (status == GPGSStatus::signIn)
        GamesService::Get().ShowLeaderboardUI();
    else
        InitializeGooglePlayGames();
}

void GPGSController::Report(int score, const std::string& board) {
    // A score that comes before the sign-in is done is dropped, not queued.
    if (status != GPGSStatus::signIn) return;
    GamesService::Get().ReportScore(static_cast<std::int64_t>(score), board);
}

void GPGSController::ReportScore2Leaderboard(int score) {
    Report(score, leaderboardID);
}
void GPGSController::ReportScore2MultiKDLeaderboard(int score) {
    Report(score, leaderboardID_multi_kd);
}
void GPGSController::ReportScore2MultiKillLeaderboard(int score) {
    Report(score, leaderboardID_multi_kill);
}
void GPGSController::ReportScore2MultiDeathLeaderboard(int score) {
    Report(score, leaderboardID_multi_death);
}

void GPGSController::ShowAchievement() {
    if (status == GPGSStatus::signIn)
        GamesService::Get().ShowAchievementsUI();
    else
        InitializeGooglePlayGames();
}

void GPGSController::UnlockingAchievement(const std::string& id) {
    // The achievement id itself is the preference key, and a key never stored reads as 0, which
    // counts as not yet unlocked.
    if (status != GPGSStatus::signIn || engine::PlayerPrefs::GetInt(id, 0) == 1) return;
    GamesService::Get().ReportProgress(id, kComplete);
    // Stored without waiting for the service's answer, so 1 means reported from here, not
    // confirmed.
    engine::PlayerPrefs::SetInt(id, 1);
}
