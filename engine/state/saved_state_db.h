#pragma once
// The SQLite side of the saved state: one connection to the store file, its shape check, the rows it
// holds, and the prepared statements a flush runs. SavedState decides what to write and when.
#include <sqlite3.h>
#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

/// A stored value; monostate marks a key whose delete is still to be written.
using StoredValue = std::variant<std::monostate, std::int32_t, float, std::string>;

struct StoredRow {
    std::string key;
    StoredValue value;
};

/// Which file a connection writes to, so a file removed or replaced under us is noticed.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

class SavedStateDb {
public:
    /// Ok: connected and read. Foreign: the file is no store of ours as it is (not SQLite, another table
    /// shape, damaged pages). Failed: the file could not be opened or read (folder missing, locked...).
    enum class OpenStatus { Ok, Foreign, Failed };

    SavedStateDb() = default;
    SavedStateDb(const SavedStateDb&) = delete;
    SavedStateDb& operator=(const SavedStateDb&) = delete;

    /// Opens and checks the file and reads its rows; writes nothing yet. A row whose value is of a type
    /// the store does not know (a newer game's) is left out and named in skipped(). A Foreign file with
    /// a key and a value column still gives the rows that could be read from it (up to damaged pages).
    OpenStatus open(const std::filesystem::path& file, std::vector<StoredRow>& rows);
    /// The keys the last open() left out.
    const std::vector<std::string>& skipped() const { return skipped_; }
    /// WAL journal, synchronous=NORMAL, the table and the statements. Idempotent.
    bool prepareWrites();
    void close();

    bool isOpen() const { return db_ != nullptr; }
    bool writable() const { return upsert_ != nullptr; }
    /// False when the path no longer names the file this connection has open.
    bool stillAtPath() const;
    std::optional<FileIdentity> identity() const { return identity_; }
    /// Text of the last failure, for the log.
    const std::string& error() const { return error_; }
    /// The last failure was SQLite finding the file damaged (not a full disk or a lock).
    bool failedOnDamage() const { return failedOnDamage_; }

    bool begin();
    bool commit();
    void rollback();
    bool eraseAll();
    bool erase(std::string_view key);
    bool put(std::string_view key, const StoredValue& value);

private:
    struct DbClose {
        void operator()(sqlite3* db) const { sqlite3_close(db); }
    };
    struct StmtFinalize {
        void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
    };
    using Stmt = std::unique_ptr<sqlite3_stmt, StmtFinalize>;

    OpenStatus openAndRead(const std::filesystem::path& file, std::vector<StoredRow>& rows);
    OpenStatus checkShape(bool& empty);
    OpenStatus readRows(std::vector<StoredRow>& rows);
    /// Steps the query's rows into `rows` (keys of unknown values into skipped_) until it ends, fails or
    /// reaches a key at or below `stopAt`; `last` is the last key stepped. The SQLite result code.
    int scanRows(const char* sql, std::vector<StoredRow>& rows, const std::optional<std::string>& stopAt,
                 std::optional<std::string>& last);
    bool hasKeyAndValue();
    void salvage(std::vector<StoredRow>& rows);
    bool exec(const char* sql);
    Stmt prepare(const char* sql, bool kept = false);
    bool run(sqlite3_stmt* stmt);
    bool fail(std::string_view what);
    OpenStatus reject(std::string why);
    OpenStatus classify();
    void recordIdentity();

    std::unique_ptr<sqlite3, DbClose> db_;
    std::filesystem::path file_;
    std::optional<FileIdentity> identity_;
    std::string error_;
    std::vector<std::string> skipped_;
    bool failedOnDamage_ = false;
    Stmt begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
};

}  // namespace engine
