#include "engine/state/broken_file.h"

#include <array>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

fs::path brokenFileName(const fs::path& file, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> stamp{};
    std::strftime(stamp.data(), stamp.size(), ".broken-%Y%m%d-%H%M%S", &local);
    fs::path name = file;
    name += stamp.data();
    return name;
}

std::optional<fs::path> moveAsideBroken(const fs::path& file, std::string& error) {
    const fs::path base = brokenFileName(file, std::time(nullptr));
    fs::path target = base;
    // Two breaks within one second must not overwrite the first one's file.
    for (int n = 2; fs::exists(target) && n < 100; ++n) {
        target = base;
        target += "-";
        target += std::to_string(n);
    }
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        error = "cannot move " + file.string() + " aside: " + ec.message();
        return std::nullopt;
    }
    // The journal may hold part of the database: it goes along, so the moved copy is complete.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path from = file, to = target;
        from += suffix;
        to += suffix;
        if (fs::exists(from, ec)) fs::rename(from, to, ec);
    }
    return target;
}

}  // namespace engine
