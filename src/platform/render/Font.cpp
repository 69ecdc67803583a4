/*
 * Shares font assets by path through a process-wide cache. The cache holds weak pointers, so a
 * font lives only as long as someone uses it and is made anew on the next Load.
 */
#include "platform/render/Font.hpp"

#include <filesystem>
#include <map>
#include <mutex>

namespace engine {

std::shared_ptr<const Font> Font::Load(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const Font>> loaded;
    // One lock spans lookup and creation, so two threads cannot make two assets for a path.
    std::lock_guard lock(mutex);
    auto& slot = loaded[path];
    if (auto font = slot.lock()) return font;
    auto font = std::make_shared<const Font>(path);
    slot = font;
    return font;
}

std::shared_ptr<const Font> Font::Default() {
    static const std::string path = [] {
        const std::string display =
            "/usr/share/fonts/opentype/league-spartan/LeagueSpartan-Bold.otf";
        std::error_code ec;
        // With an error code, exists reports a failed check as false instead of throwing.
        if (std::filesystem::exists(display, ec)) return display;
        return std::string("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
    }();
    return Load(path);
}

} // namespace engine
