#include "platform/engine/AssetDir.hpp"

#include "platform/engine/Config.hpp"

namespace engine {

std::filesystem::path AssetDir() {
    return std::filesystem::path(Config::Get("assets.dir", QF_ASSET_DIR));
}

} // namespace engine
