// petshop-sim: runs a scene of the game without a window, for a while or driven by JSON lines.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string_view>
#include <vector>

#include "sim/options.h"
#include "sim/runner.h"

namespace {

// Answers get stdout to themselves: whatever else writes to it lands on stderr instead.
std::FILE* claimStdout() {
    std::fflush(stdout);
    int answers = dup(STDOUT_FILENO);
    if (answers < 0 || dup2(STDERR_FILENO, STDOUT_FILENO) < 0) return stdout;
    std::FILE* out = fdopen(answers, "w");
    return out ? out : stdout;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    sim::ParsedOptions parsed = sim::parseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "petshop-sim: %s\n(petshop-sim --help lists the options)\n",
                     parsed.error.c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(sim::usage().c_str(), stdout);
        return 0;
    }
    std::FILE* out = stdout;
    if (parsed.options.drive) {
        signal(SIGPIPE, SIG_IGN);  // a client that hangs up ends the session, not the process
        out = claimStdout();
    }
    int code = sim::runProgram(parsed.options, std::cin, out);
    if (out != stdout) std::fclose(out);
    return code;
}
