/*
 * Picks the folder the game reads its assets from and tells whether the game could start from it.
 * The path beside the running executable is worked out and tested once per process, so a folder
 * that appears later goes unnoticed; the setting is read only when that test fails. The problem
 * check looks at the disk again on each call.
 */
#include "platform/engine/AssetDir.hpp"

#include "platform/engine/Config.hpp"

#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

// share/quillfang under the parent of the executable's folder.
const std::optional<fs::path>& InstalledDir() {
    static const std::optional<fs::path> dir = []() -> std::optional<fs::path> {
        std::error_code ec;
        const auto exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return std::nullopt;
        // The first parent_path drops the file name, the second its folder: /opt/q/bin/game gives
        // /opt/q/share/quillfang.
        return exe.parent_path().parent_path() / "share" / "quillfang";
    }();
    return dir;
}

bool IsInstalled() {
    static const bool installed = [] {
        std::error_code ec;
        return InstalledDir() && fs::is_directory(*InstalledDir(), ec);
    }();
    return installed;
}

bool HasSprites(const fs::path& folder) {
    std::error_code ec;
    // The error-code forms keep an unreadable folder from throwing; it then counts as having no
    // sprites.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".svg") return true;
    return false;
}
} // namespace

fs::path AssetDir() {
    if (IsInstalled()) return *InstalledDir();
    return fs::path(Config::Get("assets.dir", QF_ASSET_DIR));
}

std::optional<std::string> AssetDirProblem() {
    const auto dir = AssetDir();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::string problem = "no game assets folder at " + dir.string();
        if (InstalledDir()) problem += " (nor at " + InstalledDir()->string() + ")";
        return problem;
    }
    if (!fs::is_regular_file(dir / "languages" / "en.xml", ec) || !HasSprites(dir / "sprites"))
        return "the game assets folder " + dir.string() +
               " is incomplete (it needs languages/en.xml and sprites/*.svg)";
    return std::nullopt;
}

} // namespace engine
