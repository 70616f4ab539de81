// A player's saves damaged between two runs (a newer version's store, a disk that cut the store
// short, values of the wrong type, a queue file with a damaged order): the shop still loads and
// plays, the damage is logged, and what could still be read is kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/format/format.h"
#include "engine/state/saved_state.h"
#include "game/core/saved_keys.h"
#include "sim/bot/autopilot.h"
#include "tests/engine/state/state_test_files.h"
#include "tests/scenes/shop_player.h"

namespace {

namespace fs = std::filesystem;
using engine::testing::RawDb;

fs::path storeFile(const fs::path& dataDir) { return dataDir / engine::SavedState::fileName; }

/// The data folder after a first day the autopilot played: the tutorial is done, so a restart
/// keeps what was saved (before it, a restart starts the game anew).
struct FirstDay {
    engine::testing::TempFolder saves;
    std::string cash;  ///< the saved cash as the HUD shows it

    FirstDay() {
        bot::Autopilot pilot(1);
        pilot.playDay();
        pilot.player().w.restart();  // quits: everything is on disk
        fs::copy(pilot.player().w.dataDir(), saves.path(), fs::copy_options::recursive);
        engine::Log log;
        cash = engine::format::money(
            engine::SavedState(storeFile(saves.path()), log).getFloat(game::keys::Cash));
    }
    /// Puts the saves into a data folder whose store is not open.
    void restoreInto(const fs::path& dataDir) const {
        for (const auto& f : fs::directory_iterator(dataDir)) fs::remove_all(f.path());
        fs::copy(saves.path(), dataDir, fs::copy_options::recursive);
    }
};

void writeQueue(const fs::path& dataDir, const std::string& order) {
    std::ofstream(dataDir / "orders.json")
        << R"({"orders":[)" << order << R"(,{"quantity":1,"Name":"Puppy"}]})";
}

TEST(DamagedSaves, EachLogsAnErrorAndTheShopStillPlaysWithWhatCouldBeRead) {
    const FirstDay day;
    ASSERT_NE(day.cash, "$1500") << "the day changed the cash";
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> damage;
        const char* error;
        bool keepsCash;  // the saved cash is still shown
    };
    const Case cases[] = {
        {"a store written by a newer version",
         [](const fs::path& d) {
             RawDb(storeFile(d))
                 .exec(
                     "CREATE TABLE kv2(key TEXT PRIMARY KEY NOT NULL, value ANY, changed INT) STRICT, "
                     "WITHOUT ROWID;"
                     "INSERT INTO kv2 SELECT key, value, 1 FROM kv; DROP TABLE kv; ALTER TABLE kv2 RENAME TO "
                     "kv;"
                     "INSERT INTO kv VALUES('Gems', 5000000000, 1); CREATE TABLE meta(version INT)");
         },
         "its kv table has another shape", true},
        {"a store cut short",
         [](const fs::path& d) { fs::resize_file(storeFile(d), fs::file_size(storeFile(d)) / 2); },
         "is unreadable", false},
        {"values of the wrong type under known keys",
         [](const fs::path& d) {
             RawDb(storeFile(d))
                 .exec(
                     "UPDATE kv SET value = '500' WHERE key = 'Cash'; UPDATE kv SET value = 2.5 WHERE key = "
                     "'Level'");
         },
         "saved key 'Cash' holds a text, not a float: read as the default; it held \"500\"", false},
        {"a queue file with a huge quantity",
         [](const fs::path& d) { writeQueue(d, R"({"quantity":1e12,"Name":"Kitten"})"); },
         "quantity 1000000000000.0 of 'Kitten' is outside 0..999", true},
        {"a queue file with a name of a megabyte",
         [](const fs::path& d) {
             writeQueue(d, R"({"quantity":2,"Name":")" + std::string(1 << 20, 'K') + R"("})");
         },
         "a name of 1048576 bytes", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scenes_testing::ShopPlayer p;
        p.w.restart();  // quits the new game; the saves of the day go in its place, damaged
        day.restoreInto(p.w.dataDir());
        c.damage(p.w.dataDir());
        p.load();
        p.w.run(2);

        const auto errors = p.errors();
        bool named = false;
        for (const std::string& e : errors) {
            named = named || e.find(c.error) != std::string::npos;
            EXPECT_LT(e.size(), 1000u) << "a clipped line";
        }
        EXPECT_TRUE(named) << (errors.empty() ? "no error" : errors.front());
        if (c.keepsCash) {
            EXPECT_EQ(p.text("HUD/CashPanel/Cash"), day.cash);
        }

        // Playable: the HUD takes taps and the player walks the shop.
        EXPECT_TRUE(p.tap("HUD/Objectives/ObjectiveButton"));
        EXPECT_TRUE(p.walk({{-1.5f, 1.5f}}));
        EXPECT_TRUE(p.shown("HUD/CashPanel/Cash"));
    }
}

}  // namespace
