#pragma once

#include <filesystem>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

// Starts args[0] with the arguments, both output streams into the file and this process's
// environment after the extra NAME=value entries; its process id, -1 when it did not start.
pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& output,
            std::vector<std::string> extraEnv = {});

} // namespace testing_support
