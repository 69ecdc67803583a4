/*
 * Keeps scores and achievement progress in a JSON store that is read afresh for each query and
 * rewritten whole on each accepted report. Callbacks are not run by the call that takes them: they
 * go through Later into pending_, and BeginFrame runs those that are due. The overlay works in the
 * same two steps, as the Show methods fill overlay_ and set overlayOpen_, and BeginFrame then
 * creates or destroys the view to match. Reports and screens need a finished sign-in, which in
 * turn needs Activate first.
 */
#include "platform/sdk/GamesService.hpp"

#include "platform/engine/Application.hpp"
#include "platform/engine/Config.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Time.hpp"
#include "platform/net/FindOrAddModule.hpp"
#include "platform/sdk/GamesOverlayView.hpp"
#include "platform/sdk/JsonFile.hpp"
#include "platform/sdk/UtcText.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// A store that does not hold a JSON object counts as empty, so callers can index into the result
// without a check of their own.
json Load() {
    return ReadJsonObject(GamesService::StoreFile()).value_or(json::object());
}

void Save(const json& store) {
    if (!WriteJsonObject(GamesService::StoreFile(), store))
        Debug::LogWarning("games service: cannot write its store");
}

std::string PlayerName() {
    return Config::Get("games.player_name", "Player");
}

} // namespace

GamesService& GamesService::Get() {
    return FindOrAddModule<GamesService>();
}

std::filesystem::path GamesService::StoreFile() {
    return std::filesystem::path(Application::persistentDataPath()) / "games_service.json";
}

void GamesService::Trace(const std::string& what) const {
    if (debugLog_) Debug::Log("games service: " + what);
}

// Queues work for the first BeginFrame at or after the due time. With 0 seconds that is the next
// one, even when Later is called from a callback BeginFrame is running. Unscaled time keeps the
// wait independent of the game's time scale.
void GamesService::Later(double seconds, std::function<void()> run) {
    pending_.push_back({Time::unscaledTimeAsDouble() + seconds, std::move(run)});
}

void GamesService::Activate(bool debugLog) {
    debugLog_ = debugLog;
    activated_ = true;
    Trace("activated");
}

void GamesService::Authenticate(std::function<void(bool)> done) {
    // A call before Activate, or while a sign-in is running, starts nothing. Its answer is the
    // sign-in state as it is now, captured by value, not the outcome of the running attempt.
    if (!activated_ || authenticating_) {
        Later(0.0, [done = std::move(done), ok = authenticated_] {
            if (done) done(ok);
        });
        return;
    }
    authenticating_ = true;
    Trace("signing in");
    const double seconds = Config::GetFloat("games.sign_in_seconds", 0.5f);
    Later(seconds, [this, done = std::move(done)] {
        authenticating_ = false;
        authenticated_ = Config::GetBool("games.sign_in_succeeds", true);
        Trace(authenticated_ ? "signed in" : "sign-in failed");
        if (done) done(authenticated_);
    });
}

void GamesService::RegisterLeaderboard(const std::string& id, std::string title) {
    // Registering an id again changes its title but keeps its place in the overlay's order.
    const auto it = std::find_if(titles_.begin(), titles_.end(),
                                 [&](const auto& entry) { return entry.first == id; });
    if (it != titles_.end())
        it->second = std::move(title);
    else
        titles_.emplace_back(id, std::move(title));
}

void GamesService::ReportScore(std::int64_t score, const std::string& board,
                               std::function<void(bool)> done) {
    // The answer depends only on the sign-in and a non-empty id, and is fixed here, before the
    // deferred callback runs.
    const bool ok = authenticated_ && !board.empty();
    if (ok) {
        json store = Load();
        json& entries = store["leaderboards"][board];
        // A board seen for the first time is null at this point and becomes an empty array.
        if (!entries.is_array()) entries = json::array();
        entries.push_back({{"score", score},
                           {"player", PlayerName()},
                           {"time", UtcText(std::chrono::system_clock::now())}});
        // The new entry was appended last and the sort is stable, so on equal scores the older
        // entry stays ahead. On a full board whose lowest score is 50, another 50 lands in
        // eleventh place and is cut off below.
        std::stable_sort(entries.begin(), entries.end(), [](const json& a, const json& b) {
            return a.value("score", std::int64_t{0}) > b.value("score", std::int64_t{0});
        });
        if (entries.size() > kBoardSize) entries.erase(entries.begin() + kBoardSize, entries.end());
        Save(store);
        Trace("score reported");
    }
    Later(0.0, [done = std::move(done), ok] {
        if (done) done(ok);
    });
}

void GamesService::ReportProgress(const std::string& achievement, double percent,
                                  std::function<void(bool)> done) {
    const bool ok = authenticated_ && !achievement.empty();
    if (ok) {
        json store = Load();
        json& progress = store["achievements"][achievement];
        const double before = progress.is_number() ? progress.get<double>() : 0.0;
        // Progress never goes down and stays within 0 to 100: with 60 stored, a report of 40
        // leaves 60 and a report of 130 gives 100.
        progress = std::clamp(std::max(before, percent), 0.0, 100.0);
        Save(store);
        Trace("achievement progress reported");
    }
    Later(0.0, [done = std::move(done), ok] {
        if (done) done(ok);
    });
}

std::vector<GamesService::Score> GamesService::Scores(const std::string& board) const {
    const json store = Load();
    std::vector<Score> out;
    const auto boards = store.find("leaderboards");
    if (boards == store.end() || !boards->is_object()) return out;
    const auto entries = boards->find(board);
    if (entries == boards->end() || !entries->is_array()) return out;
    // The stored order is kept, which ReportScore leaves best first. A time that cannot be parsed
    // becomes the clock's epoch.
    for (const json& e : *entries)
        out.push_back(
            {e.value("score", std::int64_t{0}), e.value("player", ""),
             ParseUtcText(e.value("time", "")).value_or(std::chrono::system_clock::time_point{})});
    return out;
}

double GamesService::Progress(const std::string& achievement) const {
    const json store = Load();
    const auto all = store.find("achievements");
    if (all == store.end() || !all->is_object()) return 0.0;
    const auto it = all->find(achievement);
    return it != all->end() && it->is_number() ? it->get<double>() : 0.0;
}

void GamesService::ShowLeaderboardUI() {
    if (!authenticated_) return;
    ReplaceView();
    overlay_ = Overlay{Overlay::Kind::Leaderboards, "Leaderboards", {}};
    // Only registered boards are listed. A board titled "Weekly" with two scores reads "Weekly:
    // 300, 120".
    for (const auto& [id, title] : titles_) {
        std::string line = title + ":";
        const auto scores = Scores(id);
        if (scores.empty()) line += " no scores yet";
        for (std::size_t i = 0; i < scores.size(); ++i)
            line += (i ? ", " : " ") + std::to_string(scores[i].value);
        overlay_.lines.push_back(std::move(line));
    }
    overlayOpen_ = true;
    Trace("leaderboards shown");
}

void GamesService::ShowAchievementsUI() {
    if (!authenticated_) return;
    ReplaceView();
    overlay_ = Overlay{Overlay::Kind::Achievements, "Achievements", {}};
    const json store = Load();
    std::size_t unlocked = 0;
    std::size_t total = 0;
    // An achievement enters the store with its first accepted report, so the total counts those
    // with stored progress, not all that the game defines.
    if (const auto all = store.find("achievements"); all != store.end() && all->is_object())
        for (const auto& [id, progress] : all->items()) {
            ++total;
            if (progress.is_number() && progress.get<double>() >= 100.0) ++unlocked;
        }
    overlay_.lines.push_back(std::to_string(unlocked) + " of " + std::to_string(total) +
                             " unlocked");
    overlayOpen_ = true;
    Trace("achievements shown");
}

// Only removes the current view. The next BeginFrame builds the new one if overlayOpen_ is set, so
// a Show method calls this first to get rid of outdated contents.
void GamesService::ReplaceView() {
    if (!overlayView_) return;
    Destroy(*overlayView_);
    overlayView_.reset();
}

void GamesService::BeginFrame() {
    const double now = Time::unscaledTimeAsDouble();
    // Due entries are moved out before any of them runs, because a callback may call Later, and
    // growing pending_ during the loop would invalidate its iterator.
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // The small tolerance keeps rounding in the time sum from delaying an entry by a frame.
        if (it->due <= now + 1e-9) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& p : due)
        p.run();
    // This comes after the callbacks, so an overlay opened or closed by one of them takes effect
    // in the same frame.
    if (overlayOpen_ && !overlayView_)
        overlayView_ = Ref<GameObject>(GamesOverlayView::Create(overlay_));
    if (!overlayOpen_) ReplaceView();
}

} // namespace engine
