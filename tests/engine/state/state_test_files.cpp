/*
 * Gives the store tests a temporary folder, whole-file byte access and a plain SQLite connection
 * that bypasses the store. Failures of mkdtemp, opening or exec() are recorded as test failures
 * without throwing, so the calling test runs on. Each RawDb holds its connection until it is
 * destroyed, so its scope decides when the file is released.
 */
#include "tests/engine/state/state_test_files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace engine::testing {
namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "saved_state_test-XXXXXX").string();
    // mkdtemp() replaces the XXXXXX in place, so pattern holds the real path afterwards.
    if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
    path_ = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ec;
    // The error code overload does not throw on file system errors, which a destructor must not
    // let escape.
    fs::remove_all(path_, ec);
}

std::string readBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

RawDb::RawDb(const fs::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
    // Waits up to a second for a lock held by another connection instead of failing at once.
    sqlite3_busy_timeout(db_, 1000);
}

RawDb::~RawDb() { sqlite3_close(db_); }

void RawDb::exec(const std::string& sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        ADD_FAILURE() << sql << ": " << (error ? error : "?");
    }
    // Freeing null does nothing, so the success path needs no check.
    sqlite3_free(error);
}

void RawDb::keepJournalOnClose() { sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr); }

std::optional<std::string> RawDb::text(const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    // The cast lets one function read any stored type: the int 11 comes back as "11".
    sqlite3_prepare_v2(db_, "SELECT CAST(value AS TEXT) FROM kv WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> out;
    // No row leaves out empty. The text is copied here because SQLite's buffer is gone after
    // finalize.
    if (sqlite3_step(stmt) == SQLITE_ROW) out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return out;
}

}  // namespace engine::testing
