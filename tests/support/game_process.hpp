#pragma once
// The game's executable run as a person or a script runs it, with its exit status and what it
// printed.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace test_support {

struct GameRun {
    int status = -1;  // the exit status, -1 when the game did not exit by itself
    std::string out;
};

// Runs the game with `arguments`, `environment` set before it; stderr is joined to stdout when
// `withErrors`, dropped otherwise.
inline GameRun RunGame(const std::string& arguments, const std::string& environment = "",
                       bool withErrors = true) {
    std::string command = environment + " '" KICKRALLY_BINARY "' " + arguments +
                          (withErrors ? " 2>&1" : " 2>/dev/null");
    GameRun run;
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 4096> chunk{};
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe)) {
        run.out.append(chunk.data(), n);
    }
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

}  // namespace test_support
