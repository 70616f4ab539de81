// petshop: the game in a window.
#include <cstdio>

#include "app/client.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    client::ParsedOptions parsed = client::parseOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "petshop: %s\n%s", parsed.error.c_str(), client::usageText().c_str());
        return client::kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(client::usageText().c_str(), stdout);
        return client::kExitOk;
    }
    int code = client::kExitOk;
    {
        // The inner scope destroys the client before SDL_Quit runs, so whatever its destructor
        // releases goes while SDL is still up; the exit code is declared outside so that it
        // outlives the client.
        client::Client app(std::move(parsed.options));
        code = app.run();
    }
    SDL_Quit();
    return code;
}
