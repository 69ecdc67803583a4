#pragma once

#include "platform/engine/Module.hpp"
#include "platform/engine/Object.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class GameObject;

// The games service: sign-in of the local player, leaderboards and achievements, kept in
// games_service.json in the data folder. Answers come on the main thread at the start of a
// later frame (BeginFrame). The leaderboard and achievement screens are an overlay over the
// game that lists the local board (GamesOverlayView); CloseOverlay() (its close button) ends
// it.
//
// quillfang.ini: games.sign_in_succeeds (default true), games.sign_in_seconds (real seconds
// the sign-in takes; 0.5), games.player_name ("Player").
class GamesService final : public Module {
  public:
    struct Score {
        std::int64_t value = 0;
        std::string player;
        std::chrono::system_clock::time_point time{};
    };
    struct Overlay {
        enum class Kind { Leaderboards, Achievements };
        Kind kind = Kind::Leaderboards;
        std::string title;
        std::vector<std::string> lines;
    };
    // Entries kept per leaderboard, best first.
    static constexpr std::size_t kBoardSize = 10;

    static GamesService& Get();
    static std::filesystem::path StoreFile();

    // Builds the client and makes it the platform's social service; with debugLog each call
    // is logged (without ids).
    void Activate(bool debugLog);
    // Signs the local player in; done(success) at a later frame.
    void Authenticate(std::function<void(bool)> done);
    bool IsAuthenticated() const { return authenticated_; }

    // The name the overlay shows for a board (its id is never shown).
    void RegisterLeaderboard(const std::string& id, std::string title);
    // Only for a signed-in player; done(false) otherwise.
    void ReportScore(std::int64_t score, const std::string& board,
                     std::function<void(bool)> done = {});
    // Progress in per cent; 100 unlocks. Only for a signed-in player.
    void ReportProgress(const std::string& achievement, double percent,
                        std::function<void(bool)> done = {});
    std::vector<Score> Scores(const std::string& board) const;
    double Progress(const std::string& achievement) const;

    void ShowLeaderboardUI();
    void ShowAchievementsUI();
    const Overlay* overlay() const { return overlayOpen_ ? &overlay_ : nullptr; }
    void CloseOverlay() { overlayOpen_ = false; }

    void BeginFrame() override;

  private:
    struct Pending {
        double due = 0.0;
        std::function<void()> run;
    };
    void Later(double seconds, std::function<void()> run);
    void Trace(const std::string& what) const;
    void ReplaceView();

    bool activated_ = false;
    bool debugLog_ = false;
    bool authenticated_ = false;
    bool authenticating_ = false;
    std::vector<std::pair<std::string, std::string>> titles_; // id, title; in registration order
    Overlay overlay_;
    bool overlayOpen_ = false;
    std::vector<Pending> pending_;
    Ref<GameObject> overlayView_;
};

} // namespace engine
