#pragma once
// Running the built client from a test: a shell command with its output in a file, a temporary
// folder, and the client's command line with the sanitizer settings the desktop libraries need.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

namespace client_testing {

namespace fs = std::filesystem;

inline std::string quoted(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

struct Outcome {
    int exitCode = -1;
    std::string log;
};

inline Outcome runShell(const std::string& command, const fs::path& logFile) {
    int status = std::system((command + " >" + quoted(logFile.string()) + " 2>&1").c_str());
    Outcome r;
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    std::ifstream in(logFile);
    std::stringstream text;
    text << in.rdbuf();
    r.log = text.str();
    return r;
}

class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "petshop-client-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

/// The client with `arguments`, without a sound device; the desktop libraries' exit-time allocations
/// are not ours to report.
inline std::string clientCommand(const std::string& arguments) {
    return std::string("env SDL_AUDIODRIVER=dummy LSAN_OPTIONS=") +
           quoted(std::string("suppressions=") + LSAN_SUPPRESSIONS + ":print_suppressions=0") + " " +
           PETSHOP_CLIENT + " " + arguments;
}

inline bool haveCommand(const char* name) {
    return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace client_testing
