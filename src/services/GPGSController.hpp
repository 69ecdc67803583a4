#pragma once

#include "core/SingletonBehaviour.hpp"

#include <string>

enum class GPGSStatus { nope, authenticating, signIn, failed };

// The games-service sign-in, the four leaderboards and the achievements. Lives with its scene.
class GPGSController : public SingletonBehaviour<GPGSController> {
  public:
    GPGSController();

    GPGSStatus status = GPGSStatus::nope;

    // The leaderboard ids (quillfang.ini games.leaderboard_single, games.leaderboard_multi_kd,
    // games.leaderboard_multi_kill, games.leaderboard_multi_death; never logged): the
    // single-player best kill streak, the online kill/death ratio, kills and deaths.
    std::string leaderboardID;
    std::string leaderboardID_multi_kd;
    std::string leaderboardID_multi_kill;
    std::string leaderboardID_multi_death;

    // Starts the sign-in unless one is running or done.
    void InitializeGooglePlayGames();
    void SignIn();
    bool IsAuthenticated() const;
    // Signed in: opens the leaderboards; otherwise starts a sign-in.
    void ShowLeaderboard();
    // Each only when signed in; the outcome is not awaited.
    void ReportScore2Leaderboard(int score);
    void ReportScore2MultiKDLeaderboard(int score);
    void ReportScore2MultiKillLeaderboard(int score);
    void ReportScore2MultiDeathLeaderboard(int score);
    // Signed in: opens the achievements; otherwise starts a sign-in.
    void ShowAchievement();
    // Signed in and not yet unlocked here (plain stored integer under id is not 1): reports it
    // complete and stores 1 under id.
    void UnlockingAchievement(const std::string& id);

  protected:
    // A controller of a later scene finds the player already signed in to the service.
    void Awake() override;

  private:
    void Report(int score, const std::string& board);
};
