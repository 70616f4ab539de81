#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when it goes.
#include <filesystem>
#include <string_view>

namespace sim {

class TempDir {
public:
    /// Throws std::filesystem::filesystem_error when no folder can be made.
    explicit TempDir(std::string_view prefix = "petshop-sim");
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace sim
