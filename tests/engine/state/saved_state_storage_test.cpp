// What reaches the file and when, and how unusable files are handled.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>

#include "engine/state/saved_state.h"
#include "tests/engine/state/state_test_files.h"

namespace engine {
namespace {

using testing::RawDb;
using testing::TempFolder;

// The values changed from outside act as markers: if a flush rewrote the whole store, Day and Name
// would go back to 1 and Rex.
TEST(SavedState, AFlushWritesOnlyTheKeysThatChanged) {
    TempFolder dir;
    Log log;
    auto file = dir / "saved_state.db";
    SavedState s(file, log);
    s.setInt("Cash", 10);
    s.setInt("Day", 1);
    s.setString("Name", "Rex");
    ASSERT_TRUE(s.flush());
    {
        // Scoped so that this connection is closed before the store writes again.
        RawDb other(file);  // another writer changes two keys behind the store's back
        other.exec(
            "UPDATE kv SET value = 99 WHERE key = 'Day'; UPDATE kv SET value = 'Max' WHERE key = 'Name'");
    }
    s.setInt("Cash", 11);
    s.setString("Name", "Rex");  // unchanged in memory: nothing to write
    // Dirty because of Cash alone, which went from 10 to 11.
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(s.flush());  // nothing pending

    RawDb peek(file);
    EXPECT_EQ(peek.text("Cash"), "11");
    // Still the outside value, which shows that the flush left this row alone.
    EXPECT_EQ(peek.text("Day"), "99");
    EXPECT_EQ(peek.text("Name"), "Max");
}

TEST(SavedState, WritesStayInMemoryUntilAFlush) {
    TempFolder dir;
    Log log;
    auto file = dir / "saved_state.db";
    SavedState s(file, log);
    s.setInt("Cash", 10);
    EXPECT_EQ(s.getInt("Cash"), 10);
    // A second connection sees only what has been committed to the file, not what the store holds
    // in memory.
    RawDb peek(file);
    EXPECT_EQ(peek.text("Cash"), std::nullopt);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(peek.text("Cash"), "10");
}

// The delay runs from the first unsaved change, and later changes do not restart it. With steps of
// 0.5, 0.4 and 0.15 the total is 0.9 before the last tick and 1.05 after it.
TEST(SavedState, TickFlushesAboutASecondAfterTheFirstChange) {
    TempFolder dir;
    Log log;
    auto file = dir / "saved_state.db";
    SavedState s(file, log);
    RawDb peek(file);
    s.tick(5.f);  // idle time does not count towards the next change
    s.setInt("Cash", 10);
    s.tick(0.5f);
    // Only 0.55 seconds pass after this change, so a timer restarted here would not have fired by
    // the end. The flush writes the latest value, 12.
    s.setInt("Cash", 12);
    s.tick(0.4f);
    EXPECT_EQ(peek.text("Cash"), std::nullopt);
    EXPECT_TRUE(s.dirty());
    s.tick(0.15f);
    EXPECT_EQ(peek.text("Cash"), "12");
    EXPECT_FALSE(s.dirty());
}

TEST(SavedState, AMissingFileStartsEmptyAndIsCreatedWithItsFolder) {
    TempFolder dir;
    Log log;
    CaptureSink capture(log);
    // The data folder does not exist yet; opening the store has to make it along with the file.
    auto file = dir / "data" / "saved_state.db";
    SavedState s(file, log);
    EXPECT_TRUE(s.keys().empty());
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(capture.count(LogLevel::Error), 0);
}

// One kind of unusable file: make() writes it at the given path before any store opens there, and
// what labels the failure messages.
struct ForeignFileCase {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
};

// The connection closes on return, so the file is complete and unlocked when the store opens it.
void makeSqlite(const std::filesystem::path& file, const char* sql) {
    RawDb db(file);
    db.exec(sql);
}

// From bytes that are no database at all, through databases with unrelated tables, to kv tables
// whose definition differs. The last one also has a row with a blob, so there is a row but no
// value the store can take over.
const ForeignFileCase foreignFiles[] = {
    {"garbage bytes",
     [](const auto& f) { testing::writeBytes(f, std::string(4096, '\x5a') + "not a database"); }},
    {"truncated SQLite header",
     [](const auto& f) { testing::writeBytes(f, std::string("SQLite format 3\0\x10", 18)); }},
    {"another program's tables",
     [](const auto& f) {
         makeSqlite(f, "CREATE TABLE players(id INTEGER, name TEXT); INSERT INTO players VALUES(1, 'a')");
     }},
    {"another program's tables, still in its journal",
     [](const auto& f) {
         // In WAL mode new rows go to a side file first, and closing the last connection normally
         // folds them into the main file. Keeping the journal leaves the tables outside the main
         // file, so the store must recognise them from there.
         RawDb db(f);
         db.exec("PRAGMA journal_mode=WAL; CREATE TABLE players(id INTEGER); INSERT INTO players VALUES(1)");
         db.keepJournalOnClose();
     }},
    {"kv table that is not strict",
     [](const auto& f) { makeSqlite(f, "CREATE TABLE kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID"); }},
    {"kv table with other columns",
     [](const auto& f) {
         makeSqlite(f, "CREATE TABLE kv(k TEXT PRIMARY KEY, v ANY, extra INT) STRICT, WITHOUT ROWID");
     }},
    {"kv table of another shape holding only values of unknown types",
     [](const auto& f) {
         makeSqlite(
             f,
             "CREATE TABLE kv(key TEXT PRIMARY KEY, value) WITHOUT ROWID; INSERT INTO kv VALUES('a', x'01')");
     }},
};

TEST(SavedState, AForeignFileIsMovedAsideWithAnErrorAndTheStoreStartsEmpty) {
    for (const auto& c : foreignFiles) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        Log log;
        CaptureSink capture(log);
        auto file = dir / "saved_state.db";
        c.make(file);
        // Read before the store opens the file, to prove later that moving it aside did not alter
        // a byte.
        const std::string original = testing::readBytes(file);
        {
            SavedState s(file, log);
            EXPECT_TRUE(s.keys().empty());
            EXPECT_TRUE(capture.contains(LogLevel::Error, file.string()));
            // No flush() here: the store's destructor writes it at the end of the block, and the
            // reopened store below reads it back.
            s.setInt("Cash", 3);
        }
        std::vector<std::filesystem::path> moved;
        for (const auto& f : std::filesystem::directory_iterator(dir.path())) {
            // The whole name must match: date and time as eight and six digits, with nothing after
            // them. A journal file moved along with a longer name is therefore not counted.
            static const std::regex brokenName(R"(saved_state\.db\.broken-\d{8}-\d{6})");
            if (std::regex_match(f.path().filename().string(), brokenName)) moved.push_back(f.path());
        }
        // Also guards the moved[0] reads below.
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(testing::readBytes(moved[0]) == original) << "the moved file was changed";
        EXPECT_TRUE(capture.contains(LogLevel::Error, moved[0].string()));

        // Drops the errors of the first opening, so the count below covers the reopening alone:
        // the fresh file must load without complaint.
        capture.clear();
        SavedState reopened(file, log);
        EXPECT_EQ(reopened.getInt("Cash"), 3);
        EXPECT_EQ(capture.count(LogLevel::Error), 0);
    }
}

// Returns the files in the folder whose full name is the store's name plus the .broken- time
// stamp; empty if nothing was moved.
std::vector<std::filesystem::path> movedAside(const TempFolder& dir) {
    std::vector<std::filesystem::path> moved;
    static const std::regex brokenName(R"(saved_state\.db\.broken-\d{8}-\d{6})");
    for (const auto& f : std::filesystem::directory_iterator(dir.path()))
        if (std::regex_match(f.path().filename().string(), brokenName)) moved.push_back(f.path());
    return moved;
}

// "k0000".."k2999": written in this order, they fill the file's pages in order.
std::string numberedKey(int i) {
    // Pads to four digits, so 7 becomes "k0007" and text order equals number order. i must be at
    // most 9999: with five digits the unsigned subtraction would wrap to a huge length.
    std::string digits = std::to_string(i);
    return "k" + std::string(4 - digits.size(), '0') + digits;
}

// A store written by the game with `count` numbered keys holding their number.
void writeStore(const std::filesystem::path& file, int count) {
    // There is no explicit flush; the values reach the file when s is destroyed on return, so
    // callers can damage the file straight away.
    Log log;
    SavedState s(file, log);
    s.setFloat("Cash", 2500.5f);
    s.setString("Name", "Rex");
    for (int i = 0; i < count; ++i) s.setInt(numberedKey(i), i);
}

TEST(SavedState, ADamagedOrNewerFileKeepsEveryValueThatCanStillBeRead) {
    // damage() alters a complete store file that no connection holds open, and error is a piece of
    // text that one logged error must contain.
    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> damage;
        bool movedAside;  // the file as it was is kept beside the fresh one
        const char* error;
    };
    const Case cases[] = {
        {"a newer version's file: another column and a table more",
         [](const auto& f) {
             // Builds the new table, copies the rows, then drops and renames, so the data survives
             // under a kv table with a third column.
             RawDb db(f);
             db.exec(
                 "CREATE TABLE kv2(key TEXT PRIMARY KEY NOT NULL, value ANY, changed INT) STRICT, WITHOUT "
                 "ROWID;"
                 "INSERT INTO kv2 SELECT key, value, 1 FROM kv; DROP TABLE kv; ALTER TABLE kv2 RENAME TO kv;"
                 "CREATE TABLE meta(version INT); INSERT INTO meta VALUES(9); PRAGMA user_version = 9");
         },
         true, "its kv table has another shape"},
        {"values of types this version does not know",
         [](const auto& f) {
             // Values that fit no type of the store: 5000000000 is above the 32-bit maximum of
             // 2147483647, 1e300 is beyond a float, and a blob is neither number nor text. The
             // temporary connection closes at the end of the statement.
             RawDb(f).exec("INSERT INTO kv VALUES('Big', 5000000000), ('Blob', x'0102'), ('Huge', 1e300)");
         },
         false, "'Big', 'Blob', 'Huge'"},
        {"a file cut short (a failing disk)",
         [](const auto& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) * 3 / 4); }, true,
         "is unreadable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        Log log;
        CaptureSink capture(log);
        auto file = dir / "saved_state.db";
        // Enough rows to span many pages, so cutting off the last quarter of the file still leaves
        // whole pages of keys in front.
        writeStore(file, 3000);
        c.damage(file);
        {
            SavedState s(file, log);
            EXPECT_TRUE(capture.contains(LogLevel::Error, c.error))
                << (capture.lines().empty() ? "" : capture.lines()[0].text);
            EXPECT_EQ(movedAside(dir).size(), c.movedAside ? 1u : 0u);
            const std::vector<std::string> kept = s.keys("k");
            // Only the cut file may lose rows, and how many depends on the page layout, so the
            // test asks for some but not all. The other two cases must keep everything.
            if (c.movedAside && std::string(c.what).starts_with("a file cut short")) {
                EXPECT_GT(kept.size(), 0u) << "the pages before the cut are read";
                EXPECT_LT(kept.size(), 3000u);
            } else {
                EXPECT_EQ(kept.size(), 3000u);
                EXPECT_FLOAT_EQ(s.getFloat("Cash"), 2500.5f);
                EXPECT_EQ(s.getString("Name"), "Rex");
            }
            // Each key must still hold its own number, so rows mixed up during the rescue would
            // show. A key that no longer reads as an int gives -1, which turns into "k00-1" and
            // matches no key.
            for (const std::string& k : kept) EXPECT_EQ(numberedKey(s.getInt(k, -1)), k);
            s.setInt("Day", 4);
        }
        // What was kept reached the fresh file; a value this version cannot read stays where it was.
        capture.clear();
        SavedState reopened(file, log);
        EXPECT_EQ(reopened.getInt("Day"), 4);
        EXPECT_GT(reopened.keys("k").size(), 0u);
        EXPECT_EQ(movedAside(dir).size(), c.movedAside ? 1u : 0u) << "moved aside once only";
        if (!c.movedAside) {
            // Read straight from the file, since the store has no type for it: opening, writing
            // Day and closing must all leave this row in place.
            EXPECT_EQ(RawDb(file).text("Big"), "5000000000");
        } else {
            EXPECT_EQ(capture.count(LogLevel::Error), 0);
        }
    }
}

}  // namespace
}  // namespace engine
