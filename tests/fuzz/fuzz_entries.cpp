/*
 * Gives each kind of outside input one entry function that feeds raw bytes to the real reader and
 * aborts through require() when a promise about the result fails. Input that a reader turns down
 * is a normal outcome, so the entries return or move on without complaint; only a broken promise
 * about accepted data, or about the answer, counts. The file-based entries share one scratch
 * folder per process, and the protocol entry also keeps one session alive from input to input.
 * targets() ties the entries to the names by which the fuzz binary and the corpus test find them.
 */
#include "tests/fuzz/fuzz_entries.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/log/log.h"
#include "engine/platform/culture.h"
#include "engine/state/saved_state.h"
#include "game/customers/counter_manager.h"
#include "game/ordering/order.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/catalog.h"
#include "sim/session.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {

// The view copies nothing, so it is valid only while the caller's buffer is. Size may be 0.
std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A broken promise: abort, so that the fuzzer keeps the input and the corpus test fails.
void require(bool holds, const char* what) {
    // A plain runtime check instead of assert(), so it stays active in builds that define NDEBUG.
    if (holds) return;
    std::fprintf(stderr, "fuzz: %s\n", what);
    std::abort();
}

// One folder for the whole run, emptied before each input; removed at exit.
const fs::path& scratch() {
    // The static initialiser runs once per process, so every later call returns the same folder.
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "petshop-fuzz-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, which is why the pattern is a
        // writable string and is read again afterwards for the final path.
        require(mkdtemp(pattern.data()) != nullptr, "no temporary folder");
        std::atexit([] {
            std::error_code ec;
            fs::remove_all(scratch(), ec);
        });
        return fs::path(pattern);
    }();
    return dir;
}

// Removes what lies in the folder, subfolders included, but keeps the folder itself, so the path
// from scratch() stays usable.
void emptyScratch() {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(scratch(), ec)) fs::remove_all(entry.path(), ec);
}

}  // namespace

void savedStateFile(const std::uint8_t* data, std::size_t size) {
    emptyScratch();
    const fs::path file = scratch() / engine::SavedState::fileName;
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::Log log;  // no sinks: the errors are expected
    {
        // The inner scope ends this store before the file is opened again, so the second store has
        // to take the value from disk and not from shared memory.
        engine::SavedState store(file, log);
        // Each key is read through all four getters, whatever type its value has, so that
        // mismatched reads are exercised too.
        for (const std::string& key : store.keys()) {
            store.getInt(key);
            store.getFloat(key);
            store.getString(key);
            store.getCount(key);
        }
        store.setInt("fuzz.written", 7);
        require(store.flush(), "a store opened on any bytes can be written");
    }
    engine::SavedState reopened(file, log);
    require(reopened.getInt("fuzz.written") == 7, "what was written reads back");
}

void ordersFile(const std::uint8_t* data, std::size_t size) {
    std::vector<game::Order> orders;
    std::string error;
    std::vector<std::string> damaged;
    // A refusal of the whole text is an accepted result. Only orders the parser chose to keep are
    // held to the limits below.
    if (!game::orders_file::parse(std::string(text(data, size)), orders, error, &damaged)) return;
    for (const game::Order& o : orders) {
        require(o.quantity >= 0 && o.quantity <= game::orders_file::kMaxQuantity,
                "a kept quantity is in range");
        require(o.Name.size() <= game::orders_file::kMaxNameBytes, "a kept name is short");
    }
    std::vector<game::Order> back;
    // Here nothing is tolerated: text produced by write() must parse, even when the first input
    // had damaged entries or gave no orders at all.
    require(game::orders_file::parse(game::orders_file::write(orders), back, error),
            "what is written parses");
    require(back == orders, "what is written reads back the same");
}

void keypadEntry(const std::uint8_t* data, std::size_t size) {
    const std::string typed(text(data, size));
    std::optional<long> cents = game::CounterManager::enteredCents(typed);
    if (!cents) return;
    require(*cents >= 0, "an entry is never negative");
    // Builds the full form with exactly two decimals, digit by digit: 1234 gives "12" + "." + "3"
    // + "4", and 5 gives "0.05". The check above keeps the remainders from being negative.
    const std::string again =
        std::to_string(*cents / 100) + "." + std::to_string(*cents / 10 % 10) + std::to_string(*cents % 10);
    require(game::CounterManager::enteredCents(again) == cents, "the amount typed in full reads the same");
}

void pauseTime(const std::uint8_t* data, std::size_t size) {
    for (const engine::Culture& culture : {engine::Culture::enUS(), engine::Culture::invariant()}) {
        engine::DateTime when;
        // A text may be valid in one culture and not in the other, so a refusal moves on to the
        // next culture and does not end the entry.
        if (!culture.parseGeneral(text(data, size), when)) continue;
        require(when.isValid(), "a parsed moment is valid");
        engine::DateTime back;
        require(culture.parseGeneral(culture.formatGeneral(when), back) && back == when,
                "a parsed moment written again reads back the same");
        const engine::DateTime now{2026, 3, 14, 9, 30, 0};
        require(now.secondsSince(when) == -when.secondsSince(now), "time away is the same either way");
    }
}

void protocolLine(const std::uint8_t* data, std::size_t size) {
    static std::unique_ptr<sim::Session> session;
    // The session is built on the first input only and then reused, so the state left by one line
    // is what the next line meets. The folder is emptied only here, because the session's data
    // directory lies inside it.
    if (!session) {
        emptyScratch();
        sim::SessionOptions options;
        options.dataDir = scratch() / "session";
        options.clock = engine::DateTime{2026, 3, 14, 9, 30, 0};
        session = std::make_unique<sim::Session>(std::move(options));
    }
    const std::string_view line = text(data, size);
    // Requests that run the game for long or end it are left out: their limits are the runner's
    // tests' business, and a fuzzer needs each input to be quick. A shallow look suffices (deeper
    // parts are dropped), the session applies its own nesting limit to the line.
    const auto shallow = [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) { return depth <= 4; };
    // With exceptions off, malformed text gives a discarded value, which is not an object. Such a
    // line therefore skips the filter and still reaches the session.
    const nlohmann::json request = nlohmann::json::parse(line, shallow, false);
    if (request.is_object()) {
        const auto cmd = request.find("cmd");
        if (cmd != request.end() && cmd->is_string()) {
            const std::string& name = cmd->get_ref<const std::string&>();
            if (name == "load" || name == "quit") return;
            // A step without "frames" counts as one frame and goes through; 3 frames pass and 4
            // are left out, as is a step given in seconds.
            if (name == "step" && (request.contains("seconds") || request.value("frames", 1.0) > 3)) return;
        }
    }
    const std::string answer = session->handle(line);
    require(answer.find('\n') == std::string::npos, "an answer is one line");
    // Parsing without exceptions lets a malformed answer fail in the next check, with its message.
    const nlohmann::json parsed = nlohmann::json::parse(answer, nullptr, false);
    require(parsed.is_object() && parsed.contains("ok"), "an answer is a record with 'ok'");
}

void sceneTable(const std::uint8_t* data, std::size_t size) {
    engine::Log log;
    const scenes::data::Json table = scenes::data::parseTable("catalog.json", text(data, size), log);
    for (const scenes::pet_shop::Product& p : scenes::pet_shop::readCatalog(table, log)) {
        require(!p.name.empty(), "a product has a name");
        require(p.unitsPerCrate >= 1, "a crate holds at least one unit");
        // The results are dropped on purpose: these two calls only have to run for any product the
        // reader kept.
        scenes::pet_shop::itemData(p);
        (void)p.unitCost();
    }
}

const std::vector<Target>& targets() {
    // The names are views of string literals and so stay valid for the whole run. A new entry
    // needs a corpus folder of the same name, or the corpus test fails on it.
    static const std::vector<Target> all{
        {"saved_state_file", savedStateFile}, {"orders_file", ordersFile},
        {"keypad_entry", keypadEntry},        {"pause_time", pauseTime},
        {"protocol_line", protocolLine},      {"scene_table", sceneTable},
    };
    return all;
}

}  // namespace fuzz
