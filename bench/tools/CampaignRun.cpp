// Plays every campaign level headless, on a virtual clock with a fixed seed, with a scripted
// archer that shoots the nearest enemy, and prints how each level ended: "victory", "death",
// or "STALL" when neither came within the time limit; at the end, the health the player lost
// to each cause over all levels. Exits with 1 when any level stalled.
//
//   quillfang-campaign-run [--seed N] [--island I] [--level L] [--limit SECONDS]

#include "ScriptedArcher.hpp"

#include "app/Game.hpp"
#include "battle/GameManager.hpp"
#include "battle/campaign/CampaignManager.hpp"
#include "core/InventoryController.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Log.hpp"
#include "platform/engine/PlayerPrefs.hpp"
#include "platform/engine/Runtime.hpp"
#include "platform/engine/Time.hpp"
#include "platform/render/null/NullRenderer.hpp"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>

namespace {

// An unset island or level means no filter on it: main then plays the whole range. Both set
// narrows the run to one level.
struct Options {
    std::uint64_t seed = 7;
    std::optional<int> island;
    std::optional<int> level;
    double limit = 900.0; // seconds of game time per level
};

// The result of one level, copied out before its runtime goes. damage has one slot per entry of
// kDamageCauseNames, in that order, so main can add up and print the slots by index.
struct Outcome {
    std::string how;
    double seconds = 0.0;
    int score = 0;
    int shots = 0;
    std::array<int, kDamageCauseNames.size()> damage{};
};

// A null reference counts as not shown, so a screen the scene has not set needs no check at the
// call. activeInHierarchy also makes a screen under a hidden parent count as not shown.
bool Shown(const engine::Ref<engine::GameObject>& go) {
    return go && go->activeInHierarchy();
}

// Each level gets a new Runtime and a new empty data folder, so files written while playing one
// level are not there for the next, and a level played alone starts from the same seed as in a
// full run.
Outcome PlayLevel(int island, int level, const Options& options) {
    std::random_device random;
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("quillfang-campaign-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    // STALL is the starting value, and the two breaks in the loop replace it; running out of
    // frames therefore needs no code of its own.
    Outcome outcome{"STALL"};
    {
        // The inner block ends the archer and the runtime before the folder is removed, so files
        // the runtime still has open or writes as it goes are dealt with first.
        engine::RuntimeOptions ro;
        ro.dataDir = folder;
        ro.virtualClock = true;
        ro.screenWidth = 1920;
        ro.screenHeight = 1080;
        ro.seed = options.seed;
        engine::Runtime runtime(ro);
        Game::AddLayers(runtime, std::make_unique<engine::NullRenderer>());
        Game::Register();
        Game::Start(runtime, "SingleMain");
        // The controller's instance is dereferenced right after this frame without a null check,
        // so it has to exist by then. The campaign fields are set before the second frame.
        runtime.Frame();
        InventoryController& inv = *InventoryController::instance();
        inv.campaignMode = true;
        inv.campaignIslandNo = island;
        inv.campaignLevel = level;
        runtime.Frame();

        ScriptedArcher archer;
        // The limit is counted in frames at 60 to the second: the default 900 gives 54000 frames.
        // Real time plays no part, so a slow machine does not turn a victory into a stall.
        const int frames = static_cast<int>(options.limit * 60.0);
        for (int frame = 0; frame < frames; ++frame) {
            // Both are looked up again in each frame and may be null, for instance while a scene
            // has not made them yet; the checks below then let the frame run on.
            GameManager* gm = GameManager::instance();
            const CampaignManager* rules = CampaignManager::ForIsland(island);
            // Victory is tested before death, so a frame that shows both counts as a victory.
            // Either of the two victory screens is enough.
            if (rules &&
                (Shown(rules->campVictoryX2CoinsScreen) || Shown(rules->campVictoryScreen))) {
                outcome.how = "victory";
                break;
            }
            if (gm && gm->isGameOver) {
                outcome.how = "death";
                break;
            }
            // A new kind's card holds the battle until it is closed.
            if (gm && Shown(gm->cvsNewEnemy)) gm->CloseNewEnemy();
            // The archer queues its pointer input first, so the frame that follows is the one that
            // handles it.
            archer.Frame();
            runtime.Frame();
        }
        // Score and damage are read while the runtime is still alive. Without a manager they stay
        // at zero.
        if (const GameManager* gm = GameManager::instance()) {
            outcome.score = gm->score;
            outcome.damage = gm->damageTaken;
        }
        outcome.seconds = engine::Time::timeAsDouble();
        outcome.shots = archer.shots();
        inv.campaignMode = false;
    }
    std::filesystem::remove_all(folder);
    return outcome;
}

// Options come in pairs, a name and its value: "--island 1 --level 5" is read in two turns, since
// i also steps over the value. A last argument without a value fails before its name is looked at.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) return false;
        const char* value = argv[++i];
        if (arg == "--seed")
            options.seed = std::strtoull(value, nullptr, 10);
        else if (arg == "--island")
            options.island = std::atoi(value);
        else if (arg == "--level")
            options.level = std::atoi(value);
        else if (arg == "--limit")
            options.limit = std::atof(value);
        else
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s [--seed N] [--island I] [--level L] [--limit SECONDS]\n",
                     argv[0]);
        // Status 2 keeps a wrong command line apart from 1, which reports stalled levels.
        return 2;
    }
    engine::Debug::SetEcho(false);
    // Islands 0 and 1 play levels 1 to 30, island 2 levels 31 to 60.
    const int ranges[3][2] = {{1, 30}, {1, 30}, {31, 60}};
    int stalls = 0;
    std::array<int, kDamageCauseNames.size()> damage{};
    for (int island = 0; island < 3; ++island) {
        if (options.island && *options.island != island) continue;
        for (int level = ranges[island][0]; level <= ranges[island][1]; ++level) {
            // Level numbers are compared as they stand, not relative to the island: --level 5
            // plays on islands 0 and 1, --level 31 on island 2.
            if (options.level && *options.level != level) continue;
            const Outcome o = PlayLevel(island, level, options);
            if (o.how == "STALL") ++stalls;
            for (size_t cause = 0; cause < damage.size(); ++cause)
                damage[cause] += o.damage[cause];
            std::printf("island %d level %2d: %-7s after %6.1f s, score %3d, %4d shots\n", island,
                        level, o.how.c_str(), o.seconds, o.score, o.shots);
            // Flushed per level, so progress shows at once even when the output goes to a pipe or
            // a file.
            std::fflush(stdout);
        }
    }
    std::string line = "damage:";
    // The first cause follows a space, the later ones a comma, as in "damage: a 3, b 0".
    for (size_t cause = 0; cause < damage.size(); ++cause)
        line += (cause ? ", " : " ") + std::string(kDamageCauseNames[cause]) + " " +
                std::to_string(damage[cause]);
    std::printf("%s\n%d stalled\n", line.c_str(), stalls);
    return stalls == 0 ? 0 : 1;
}
