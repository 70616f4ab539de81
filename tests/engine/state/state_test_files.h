#pragma once
// Files for the saved-state tests: a private temporary folder, raw bytes, and a second SQLite
// connection that reads or changes the store behind the SavedState's back.
#include <sqlite3.h>

#include <filesystem>
#include <optional>
#include <string>

namespace engine::testing {

/// A fresh folder under the system temp folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

std::string readBytes(const std::filesystem::path& file);
void writeBytes(const std::filesystem::path& file, const std::string& bytes);
/// A plain connection to a database file, for setting up foreign files and peeking at the store.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file);
    ~RawDb();
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    /// Runs statements; fails the test on error.
    void exec(const std::string& sql);
    /// Leaves the WAL journal beside the file when closing, as a crashed program would.
    void keepJournalOnClose();
    /// The value of a key as text (as SQLite prints it), or nothing when the key is absent.
    std::optional<std::string> text(const std::string& key);

private:
    sqlite3* db_ = nullptr;
};

}  // namespace engine::testing
