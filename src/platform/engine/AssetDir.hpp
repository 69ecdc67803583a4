#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The folder holding the game's art and language files: share/quillfang beside the
// executable's folder when it exists (an installed game, wherever its prefix was moved);
// otherwise the "assets.dir" setting, or the source tree the build was configured from.
std::filesystem::path AssetDir();

// What is wrong with AssetDir() in one line naming the folder (missing, or without its
// language or sprite files); empty when the game can start from it.
std::optional<std::string> AssetDirProblem();

} // namespace engine
