/*
 * Prints usage and returns 2 for a bad command line or 0 for --help; otherwise returns Game::Run's
 * exit code.
 */
#include "app/Game.hpp"

#include <cstdio>

int main(int argc, char** argv) {
    LaunchOptions options;
    if (auto error = Game::ParseCommandLine(argc, argv, options)) {
        std::fprintf(stderr, "%s\n%s", error->c_str(), Game::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(Game::Usage().c_str(), stdout);
        return 0;
    }
    return Game::Run(options);
}
