/*
 * Starts a child through posix_spawn, with file actions that redirect its output before the
 * program runs.
 */
#include "support/Spawn.hpp"

#include <fcntl.h>
#include <spawn.h>

extern char** environ;

namespace testing_support {

pid_t Spawn(std::vector<std::string> args, const std::filesystem::path& output,
            std::vector<std::string> extraEnv) {
    for (char** e = environ; *e; ++e)
        extraEnv.emplace_back(*e);
    // These hold pointers into args and extraEnv, so both must be complete by now and stay
    // unchanged until the spawn.
    std::vector<char*> argv, envp;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : extraEnv)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    // Follows the open so that stderr shares its descriptor's file offset, and neither stream
    // overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

} // namespace testing_support
