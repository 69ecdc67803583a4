/*
 * Shares one font per path under a lock; the weak references let a font go once its last user
 * drops it.
 */
#include "platform/ui/Font.hpp"

#include <map>
#include <mutex>

namespace engine {

std::shared_ptr<const Font> Font::Load(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::weak_ptr<const Font>> loaded;
    std::lock_guard lock(mutex);
    auto& slot = loaded[path];
    if (auto font = slot.lock()) return font;
    auto font = std::make_shared<const Font>(path);
    slot = font;
    return font;
}

} // namespace engine
