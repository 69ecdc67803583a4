#include "platform/engine/AssetDir.hpp"

#include "platform/engine/Config.hpp"

#include <system_error>

namespace engine {
namespace {
namespace fs = std::filesystem;

// share/quillfang under the parent of the executable's folder, when it exists.
const std::optional<fs::path>& InstalledDir() {
    static const std::optional<fs::path> dir = []() -> std::optional<fs::path> {
        std::error_code ec;
        const auto exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return std::nullopt;
        auto candidate = exe.parent_path().parent_path() / "share" / "quillfang";
        if (!fs::is_directory(candidate, ec)) return std::nullopt;
        return candidate;
    }();
    return dir;
}

bool HasSprites(const fs::path& folder) {
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".svg") return true;
    return false;
}
} // namespace

fs::path AssetDir() {
    if (const auto& installed = InstalledDir()) return *installed;
    return fs::path(Config::Get("assets.dir", QF_ASSET_DIR));
}

std::optional<std::string> AssetDirProblem() {
    const auto dir = AssetDir();
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return "no game assets folder at " + dir.string();
    if (!fs::is_regular_file(dir / "languages" / "en.xml", ec) || !HasSprites(dir / "sprites"))
        return "the game assets folder " + dir.string() +
               " is incomplete (it needs languages/en.xml and sprites/*.svg)";
    return std::nullopt;
}

} // namespace engine
