#pragma once

#include <filesystem>

namespace engine {

// The folder holding the game's art and language files: the "assets.dir" setting, or the
// folder the build was configured with.
std::filesystem::path AssetDir();

} // namespace engine
