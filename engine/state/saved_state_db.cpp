#include "engine/state/saved_state_db.h"

#include <strings.h>
#include <sys/stat.h>

#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>

namespace engine {
namespace {

constexpr const char* kCreateSql =
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID";
constexpr const char* kUpsertSql =
    "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";

// SQLite stores a NaN real as NULL, so a NaN float is kept as its four bytes (little-endian).
using NanBytes = std::array<unsigned char, 4>;

NanBytes nanToBytes(float f) {
    auto bits = std::bit_cast<std::uint32_t>(f);
    return {static_cast<unsigned char>(bits), static_cast<unsigned char>(bits >> 8),
            static_cast<unsigned char>(bits >> 16), static_cast<unsigned char>(bits >> 24)};
}

std::optional<float> bytesToNan(const void* data, int size) {
    if (size != 4 || data == nullptr) return std::nullopt;
    auto b = static_cast<const unsigned char*>(data);
    std::uint32_t bits = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
    float f = std::bit_cast<float>(bits);
    if (!std::isnan(f)) return std::nullopt;
    return f;
}

std::optional<StoredValue> decodeValue(sqlite3_stmt* stmt, int col) {
    switch (sqlite3_column_type(stmt, col)) {
        case SQLITE_INTEGER: {
            auto v = sqlite3_column_int64(stmt, col);
            if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                return std::nullopt;
            return StoredValue{static_cast<std::int32_t>(v)};
        }
        case SQLITE_FLOAT: {
            double d = sqlite3_column_double(stmt, col);
            if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
            return StoredValue{static_cast<float>(d)};
        }
        case SQLITE_TEXT: {
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
            return StoredValue{std::string(text ? text : "", sqlite3_column_bytes(stmt, col))};
        }
        case SQLITE_BLOB: {
            auto f = bytesToNan(sqlite3_column_blob(stmt, col), sqlite3_column_bytes(stmt, col));
            if (!f) return std::nullopt;
            return StoredValue{*f};
        }
        default:
            return std::nullopt;
    }
}

std::string columnText(sqlite3_stmt* stmt, int col) {
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, col));
    return std::string(text ? text : "", sqlite3_column_bytes(stmt, col));
}

// SQLite finds fault with the file itself: damaged, not a database, or of a format it does not know
// (SQLITE_ERROR "unsupported file format": a newer one). The statements are fixed, so a plain
// SQLITE_ERROR comes from the file too. Locks, full disks and I/O are other codes.
bool contentError(int primary) {
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

// Cuts the file down to the whole pages its header's page size gives.
void cutToWholePages(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 18> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) return;
    const unsigned raw = header[16] << 8 | header[17];
    const std::uintmax_t page = raw == 1 ? 65536 : raw;
    if (page < 512 || (page & (page - 1)) != 0) return;  // not a page size: nothing to go by
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size % page != 0) std::filesystem::resize_file(file, size / page * page, ec);
}

}  // namespace

SavedStateDb::OpenStatus SavedStateDb::open(const std::filesystem::path& file, std::vector<StoredRow>& rows) {
    auto status = openAndRead(file, rows);
    // A foreign file is moved aside as it was: closing must not fold its journal into it.
    if (status == OpenStatus::Foreign && db_)
        sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return status;
}

SavedStateDb::OpenStatus SavedStateDb::openAndRead(const std::filesystem::path& file,
                                                   std::vector<StoredRow>& rows) {
    close();
    file_ = file;
    sqlite3* raw = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    db_.reset(raw);  // a failed open still hands back a handle that must be closed
    if (rc != SQLITE_OK) return classify();
    sqlite3_extended_result_codes(db_.get(), 1);
    // Another copy of the game writing at the same moment should delay a flush, not fail it.
    sqlite3_busy_timeout(db_.get(), 200);
    bool empty = false;
    skipped_.clear();
    rows.clear();
    OpenStatus status = checkShape(empty);
    if (status == OpenStatus::Ok && !empty) status = readRows(rows);
    if (status == OpenStatus::Ok) {
        recordIdentity();
        return status;
    }
    if (status == OpenStatus::Foreign) salvage(rows);
    return status;
}

void SavedStateDb::salvage(std::vector<StoredRow>& rows) {
    // Another shape (an older or newer game's) or damaged pages may still hold our keys and values:
    // they are read so that the fresh store can keep them. The reason to reject stays the one given.
    const std::string why = error_;
    const std::filesystem::path original = file_;
    rows.clear();
    skipped_.clear();
    // Closing must not fold a journal into the file, which is moved aside as it was.
    if (db_) sqlite3_db_config(db_.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    close();
    // From a copy cut to whole pages: the zeros SQLite reads past the end of a page cut through
    // would come back as wrong values. The original is not touched.
    std::filesystem::path copy = original;
    copy += ".salvage";
    std::error_code ec;
    std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing, ec);
    if (!ec) cutToWholePages(copy);
    sqlite3* raw = nullptr;
    if (!ec && sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        db_.reset(raw);
        // A file cut short is refused as a whole unless SQLite may take the pages that are there.
        exec("PRAGMA writable_schema=ON");
        if (hasKeyAndValue()) readRows(rows);
    } else {
        sqlite3_close(raw);
    }
    close();
    std::filesystem::remove(copy, ec);
    file_ = original;
    error_ = why;
}

bool SavedStateDb::hasKeyAndValue() {
    auto columns = prepare("SELECT count(*) FROM pragma_table_info('kv') WHERE name IN ('key', 'value')");
    return columns && sqlite3_step(columns.get()) == SQLITE_ROW && sqlite3_column_int(columns.get(), 0) == 2;
}

SavedStateDb::OpenStatus SavedStateDb::checkShape(bool& empty) {
    auto count = prepare("SELECT count(*) FROM sqlite_schema");
    if (!count) return classify();
    int rc = sqlite3_step(count.get());
    if (rc != SQLITE_ROW) return classify();
    empty = sqlite3_column_int(count.get(), 0) == 0;  // a new database
    if (empty) return OpenStatus::Ok;

    auto table = prepare(
        "SELECT ncol, wr, strict FROM pragma_table_list WHERE schema = 'main' AND name = 'kv' AND type = "
        "'table'");
    if (!table) return classify();
    rc = sqlite3_step(table.get());
    if (rc == SQLITE_DONE) return reject("it has no kv table");
    if (rc != SQLITE_ROW) return classify();
    bool shapeOk = sqlite3_column_int(table.get(), 0) == 2 && sqlite3_column_int(table.get(), 1) == 1 &&
                   sqlite3_column_int(table.get(), 2) == 1;

    auto columns = prepare("SELECT name, type, pk FROM pragma_table_info('kv') ORDER BY cid");
    if (!columns) return classify();
    const std::array<std::array<const char*, 2>, 2> expected{{{"key", "TEXT"}, {"value", "ANY"}}};
    for (int i = 0; shapeOk && i < 2; ++i) {
        if (sqlite3_step(columns.get()) != SQLITE_ROW) return classify();
        shapeOk = columnText(columns.get(), 0) == expected[i][0] &&
                  strcasecmp(columnText(columns.get(), 1).c_str(), expected[i][1]) == 0 &&
                  sqlite3_column_int(columns.get(), 2) == (i == 0 ? 1 : 0);
    }
    if (!shapeOk) return reject("its kv table has another shape");
    return OpenStatus::Ok;
}

SavedStateDb::OpenStatus SavedStateDb::readRows(std::vector<StoredRow>& rows) {
    std::optional<std::string> last;  // the greatest key read in order
    const int rc = scanRows("SELECT key, value FROM kv ORDER BY key", rows, {}, last);
    if (rc == SQLITE_DONE) return OpenStatus::Ok;
    const OpenStatus status = classify();
    // Damaged pages end the reading. What lies past them is read from the other end, down to the last
    // key read in order, so that whoever salvages the file keeps both sides of the damage.
    if (status == OpenStatus::Foreign) {
        std::string why = error_;
        std::optional<std::string> ignored;
        scanRows("SELECT key, value FROM kv ORDER BY key DESC", rows, last, ignored);
        error_ = std::move(why);
    }
    return status;
}

int SavedStateDb::scanRows(const char* sql, std::vector<StoredRow>& rows,
                           const std::optional<std::string>& stopAt, std::optional<std::string>& last) {
    auto select = prepare(sql);
    if (!select) return SQLITE_ERROR;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = columnText(select.get(), 0);
        if (stopAt && key <= *stopAt) return SQLITE_DONE;
        last = key;
        auto value = decodeValue(select.get(), 1);
        if (!value) {
            skipped_.push_back(std::move(key));
            continue;
        }
        rows.push_back({std::move(key), std::move(*value)});
    }
    return rc;
}

bool SavedStateDb::prepareWrites() {
    if (writable()) return true;
    if (!isOpen()) return fail("not open");
    if (!exec("PRAGMA journal_mode=WAL") || !exec("PRAGMA synchronous=NORMAL") || !exec(kCreateSql))
        return false;
    begin_ = prepare("BEGIN IMMEDIATE", true);
    commit_ = prepare("COMMIT", true);
    rollback_ = prepare("ROLLBACK", true);
    erase_ = prepare("DELETE FROM kv WHERE key = ?1", true);
    eraseAll_ = prepare("DELETE FROM kv", true);
    // upsert_ last: writable() means every statement is ready.
    if (begin_ && commit_ && rollback_ && erase_ && eraseAll_) upsert_ = prepare(kUpsertSql, true);
    if (!upsert_) return false;
    recordIdentity();
    return true;
}

void SavedStateDb::close() {
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    db_.reset();
    identity_.reset();
}

bool SavedStateDb::stillAtPath() const {
    struct stat st {};
    if (!identity_ || ::stat(file_.c_str(), &st) != 0) return false;
    return FileIdentity{st.st_dev, st.st_ino} == *identity_;
}

void SavedStateDb::recordIdentity() {
    struct stat st {};
    if (::stat(file_.c_str(), &st) == 0) identity_ = FileIdentity{st.st_dev, st.st_ino};
}

bool SavedStateDb::begin() { return run(begin_.get()); }
bool SavedStateDb::commit() { return run(commit_.get()); }

void SavedStateDb::rollback() {
    if (isOpen() && !sqlite3_get_autocommit(db_.get())) {
        std::string keep = error_;  // the failure that made us roll back is the one to report
        run(rollback_.get());
        error_ = std::move(keep);
    }
}

bool SavedStateDb::eraseAll() { return run(eraseAll_.get()); }

bool SavedStateDb::erase(std::string_view key) {
    sqlite3_bind_text(erase_.get(), 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return run(erase_.get());
}

bool SavedStateDb::put(std::string_view key, const StoredValue& value) {
    sqlite3_stmt* s = upsert_.get();
    sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    NanBytes nan{};
    if (auto i = std::get_if<std::int32_t>(&value)) {
        sqlite3_bind_int(s, 2, *i);
    } else if (auto f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) {
            nan = nanToBytes(*f);
            sqlite3_bind_blob(s, 2, nan.data(), static_cast<int>(nan.size()), SQLITE_STATIC);
        } else {
            sqlite3_bind_double(s, 2, static_cast<double>(*f));
        }
    } else if (auto t = std::get_if<std::string>(&value)) {
        sqlite3_bind_text(s, 2, t->data(), static_cast<int>(t->size()), SQLITE_STATIC);
    } else {
        return fail("no value to write");
    }
    return run(s);
}

bool SavedStateDb::exec(const char* sql) {
    auto stmt = prepare(sql);
    if (!stmt) return false;
    int rc;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE || fail(sql);
}

SavedStateDb::Stmt SavedStateDb::prepare(const char* sql, bool kept) {
    sqlite3_stmt* raw = nullptr;
    unsigned flags = kept ? SQLITE_PREPARE_PERSISTENT : 0;
    if (sqlite3_prepare_v3(db_.get(), sql, -1, flags, &raw, nullptr) != SQLITE_OK) {
        fail(sql);
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Stmt(raw);
}

bool SavedStateDb::run(sqlite3_stmt* stmt) {
    if (stmt == nullptr) return fail("not open");
    int rc = sqlite3_step(stmt);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW || fail(sqlite3_sql(stmt));
    sqlite3_reset(stmt);
    return ok;
}

bool SavedStateDb::fail(std::string_view what) {
    error_ = std::string(what);
    const int primary = db_ ? sqlite3_extended_errcode(db_.get()) & 0xff : SQLITE_OK;
    failedOnDamage_ = contentError(primary);
    if (db_) {
        error_ += ": ";
        error_ += sqlite3_errmsg(db_.get());
    }
    return false;
}

SavedStateDb::OpenStatus SavedStateDb::reject(std::string why) {
    error_ = std::move(why);
    return OpenStatus::Foreign;
}

SavedStateDb::OpenStatus SavedStateDb::classify() {
    error_ = db_ ? sqlite3_errmsg(db_.get()) : "out of memory";
    int primary = db_ ? sqlite3_extended_errcode(db_.get()) & 0xff : SQLITE_CANTOPEN;
    return contentError(primary) ? OpenStatus::Foreign : OpenStatus::Failed;
}

}  // namespace engine
