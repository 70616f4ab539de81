// Saved-state speed, each figure beside the baseline it is held to:
//   a set of an existing key      <= 2x an assignment into a plain std::unordered_map
//   a flush of 10 changed keys    <= 1.5x a bare SQLite transaction of the same 10 upserts
//   that flush with 100,000 keys  <= 1.2x the same flush with 1,000 keys
// The ratios are printed after the table (medians of the repetitions).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/state/saved_state.h"

namespace {

namespace fs = std::filesystem;
// One iteration of the set benchmarks is a whole batch, so the table shows the time of 1,000 sets.
// The ratios divide batch by batch, so both sides must use the same key list.
constexpr int kSetBatch = 1000;
constexpr int kHotKeys = 10;

// Counting from 100000 keeps every key the same length: i = 0 gives "shelf/100000/stock" and i =
// 999 gives "shelf/100999/stock", 18 characters each, so key length does not vary between the
// small and large stores.
std::vector<std::string> shelfKeys(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n; ++i) keys.push_back("shelf/" + std::to_string(100000 + i) + "/stock");
    return keys;
}

std::vector<std::string> hotKeyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kHotKeys; ++i) keys.push_back("hot/" + std::to_string(i));
    return keys;
}

// --- set of an existing key -------------------------------------------------------------------

void setStillDirty(benchmark::State& st, engine::SavedState& s, const std::vector<std::string>& keys) {
    std::int32_t v = 0;
    // Nothing flushes inside this loop, so from the second pass on each key has already been set
    // since the last flush.
    for (auto _ : st) {
        for (const auto& k : keys) s.setInt(k, ++v);
    }
    st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(keys.size()));
}

// The first change of each key since the last flush also records it as changed; the flush that
// clears the record runs outside the timed part.
void setFirstChange(benchmark::State& st, engine::SavedState& s, const std::vector<std::string>& keys) {
    // Runs on across iterations, so no set within a run repeats the value before it: with 1,000
    // keys the first key gets 1, then 1001, then 2001.
    std::int32_t v = 0;
    for (auto _ : st) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& k : keys) s.setInt(k, ++v);
        // This time counts only because the benchmark is registered with UseManualTime; without
        // that the library's own clock would include the flush below.
        st.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        s.flush();
    }
    st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(keys.size()));
}

// With `between`, the same untimed flush as in setFirstChange runs between the timed loops (on
// a store of its own), so both sides start each loop with the caches in the same state.
void mapAssign(benchmark::State& st, const std::vector<std::string>& keys, engine::SavedState* between) {
    std::unordered_map<std::string, std::int32_t> plain;
    // Inserts the keys before the loop, so the timed part assigns to existing entries and never
    // allocates new ones.
    for (const auto& k : keys) plain[k] = 0;
    std::int32_t v = 0;
    for (auto _ : st) {
        auto start = std::chrono::steady_clock::now();
        for (const auto& k : keys) plain[k] = ++v;
        // The map is never read, so without this the compiler could drop the assignments being
        // measured.
        benchmark::DoNotOptimize(plain);
        // A non-null `between` must go with UseManualTime in the registration, and null with the
        // library's own timing. The clock is read before the store is touched, so that work stays
        // out of the figure.
        if (between) {
            st.SetIterationTime(
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            // v grows by the number of keys on each pass (1000, 2000, ...), so the keys get a new
            // value before every flush.
            for (const auto& k : keys) between->setInt(k, v);
            between->flush();
        }
    }
    st.SetItemsProcessed(st.iterations() * static_cast<std::int64_t>(keys.size()));
}

// --- flush of 10 changed keys -----------------------------------------------------------------

void flushTen(benchmark::State& st, engine::SavedState& s, const std::vector<std::string>& hot) {
    std::int32_t v = 0;
    for (auto _ : st) {
        // A new value each iteration gives the flush ten changed keys to write. The ten setInt
        // calls are timed together with the flush.
        ++v;
        for (const auto& k : hot) s.setInt(k, v);
        if (!s.flush()) st.SkipWithError("flush failed");
    }
}

// The same 10 upserts in one transaction on a plain connection, statements prepared once.
class RawStore {
public:
    // The file must not exist yet, because CREATE TABLE fails on a table that is already there;
    // main provides a fresh directory. The table must also exist before the upsert is prepared,
    // since SQLite resolves table names at that point.
    explicit RawStore(const fs::path& file, const std::vector<std::string>& keys) {
        sqlite3_open(file.c_str(), &db_);
        // With WAL and synchronous=NORMAL a commit appends to the log without a disk sync each
        // time, so sync time does not swamp the work being compared. WITHOUT ROWID keeps each row
        // in the primary key's own tree, so an upsert changes one tree.
        sqlite3_exec(db_,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, value ANY) STRICT, WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db_, "BEGIN IMMEDIATE", -1, &begin_, nullptr);
        sqlite3_prepare_v2(db_, "COMMIT", -1, &commit_, nullptr);
        sqlite3_prepare_v2(db_,
                           "INSERT INTO kv(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO UPDATE SET "
                           "value = excluded.value",
                           -1, &upsert_, nullptr);
        // One transaction around the whole fill; otherwise each of up to 100,010 inserts would
        // commit by itself. It also leaves the hot keys in place, so the measured upserts take the
        // update branch.
        step(begin_);
        for (const auto& k : keys) upsert(k, 0);
        step(commit_);
    }
    ~RawStore() {
        // Statements go before the connection: sqlite3_close refuses to close while any of them is
        // still alive.
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    // A copy would finalize the same statements and close the same connection a second time.
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;

    bool transaction(const std::vector<std::string>& keys, std::int32_t value) {
        bool ok = step(begin_);
        // The call stands before `&& ok`, so a failed upsert does not short-circuit the rest. The
        // commit below is ordered the same way, so it is attempted even after a failure; the
        // result is true only if every step succeeded.
        for (const auto& k : keys) ok = upsert(k, value) && ok;
        return step(commit_) && ok;
    }

private:
    // None of these statements returns rows, so SQLITE_DONE is the only success. The reset makes
    // the statement ready to run again, and the result code is saved before it.
    static bool step(sqlite3_stmt* s) {
        int rc = sqlite3_step(s);
        sqlite3_reset(s);
        return rc == SQLITE_DONE;
    }
    bool upsert(const std::string& key, std::int32_t value) {
        // SQLITE_STATIC makes SQLite use the key's bytes without copying them, so the string must
        // stay alive and unchanged until the step below has run. The next call binds a new key
        // before stepping again.
        sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, value);
        return step(upsert_);
    }
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

void rawFlushTen(benchmark::State& st, RawStore& raw, const std::vector<std::string>& hot) {
    std::int32_t v = 0;
    for (auto _ : st) {
        if (!raw.transaction(hot, ++v)) st.SkipWithError("transaction failed");
    }
}

// --- setup and ratios -------------------------------------------------------------------------

struct Stores {
    // The small and large stores differ only in their shelf keys: with the ten hot keys they hold
    // 1,010 and 100,010. Each bare SQLite store gets the same keys as its counterpart, so a pair
    // compares equal amounts of data.
    explicit Stores(const fs::path& dir)
        : sets(dir / "sets.db", log),
          between(dir / "between.db", log),
          small(dir / "small.db", log),
          large(dir / "large.db", log),
          rawSmall(dir / "raw_small.db", withHot(shelfKeys(1000))),
          rawLarge(dir / "raw_large.db", withHot(shelfKeys(100000))) {
        fill(sets, shelfKeys(kSetBatch));
        fill(between, shelfKeys(kSetBatch));
        fill(small, withHot(shelfKeys(1000)));
        fill(large, withHot(shelfKeys(100000)));
    }
    static std::vector<std::string> withHot(std::vector<std::string> keys) {
        for (auto& k : hotKeyNames()) keys.push_back(k);
        return keys;
    }
    static void fill(engine::SavedState& s, const std::vector<std::string>& keys) {
        // Creates every key and then flushes, so the benchmarks start with existing keys and the
        // first measured flush does not carry the fill with it.
        for (const auto& k : keys) s.setInt(k, 0);
        s.flush();
    }
    // Must stay above the stores: members are built in declaration order and destroyed in reverse,
    // and the stores take the log in their constructors.
    engine::Log log;
    engine::SavedState sets, between, small, large;
    RawStore rawSmall, rawLarge;
};

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const auto& r : runs) {
            // Each benchmark repeats five times and reports aggregates such as mean and median;
            // only the median is kept, so one slow repetition does not move the ratio.
            if (r.run_type != Run::RT_Aggregate || r.aggregate_name != "median") continue;
            // The plain registered name, without suffixes such as the iteration count or
            // manual_time, so it matches the names used in printRatios.
            std::string name = r.run_name.function_name;
            medians_[name] = r.GetAdjustedRealTime();
        }
    }
    void printRatios() const {
        std::printf("\n");
        // Each set benchmark is paired with the map loop timed the same way: library timing for
        // the first pair, manual timing with an untimed flush for the second. The medians exist
        // only after the benchmarks have run.
        ratio("set of an existing key, already changed", "set/already_changed", "map/assign", 2.0);
        ratio("set of an existing key, first change", "set/first_change", "map/assign_timed", 2.0);
        ratio("flush of 10 changed keys, 1,000 stored", "flush10/saved_state/1000",
              "flush10/bare_sqlite/1000", 1.5);
        ratio("flush of 10 changed keys, 100,000 stored", "flush10/saved_state/100000",
              "flush10/bare_sqlite/100000", 1.5);
        ratio("flush of 10 changed keys, 100,000 vs 1,000 stored", "flush10/saved_state/100000",
              "flush10/saved_state/1000", 1.2);
    }

private:
    void ratio(const char* what, const std::string& a, const std::string& b, double limit) const {
        auto ia = medians_.find(a), ib = medians_.find(b);
        // A command-line filter can leave out either side of a pair.
        if (ia == medians_.end() || ib == medians_.end()) {
            std::printf("ratio %-52s not measured\n", what);
            return;
        }
        // Both times are in microseconds, set by tune in main, so the units cancel: 260 over 200
        // gives 1.30. The unrounded value is compared, so 1.504 against 1.5 prints as 1.50 and
        // still says OVER.
        double r = ia->second / ib->second;
        std::printf("ratio %-52s %5.2f  (target <= %.1f) %s\n", what, r, limit, r <= limit ? "ok" : "OVER");
    }
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    std::string pattern = (fs::temp_directory_path() / "bench_state-XXXXXX").string();
    // mkdtemp replaces the X's in the buffer itself, so `pattern` must be writable and holds the
    // real path only after this call.
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    const fs::path dir = pattern;
    int rc = 0;
    {
        // The inner block closes the databases before remove_all deletes their directory. The
        // stores are filled here, before the command line is read, so a filtered run pays for the
        // fill too.
        Stores stores(dir);
        const auto setKeys = shelfKeys(kSetBatch);
        const auto hot = hotKeyNames();
        auto tune = [](benchmark::internal::Benchmark* b) {
            b->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
        };
        // std::ref hands the benchmark the store itself; registration copies its other arguments,
        // which suits the key list.
        tune(benchmark::RegisterBenchmark("set/already_changed", setStillDirty, std::ref(stores.sets),
                                          setKeys));
        tune(benchmark::RegisterBenchmark("map/assign", mapAssign, setKeys, nullptr));
        // A fixed count bounds the untimed flushes: with manual time the library would otherwise
        // add iterations until the timed part alone was long enough. Its map counterpart uses the
        // same count.
        tune(benchmark::RegisterBenchmark("set/first_change", setFirstChange, std::ref(stores.sets), setKeys)
                 ->UseManualTime()
                 ->Iterations(400));
        tune(benchmark::RegisterBenchmark("map/assign_timed", mapAssign, setKeys, &stores.between)
                 ->UseManualTime()
                 ->Iterations(400));
        tune(benchmark::RegisterBenchmark("flush10/saved_state/1000", flushTen, std::ref(stores.small), hot));
        tune(benchmark::RegisterBenchmark("flush10/bare_sqlite/1000", rawFlushTen, std::ref(stores.rawSmall),
                                          hot));
        tune(benchmark::RegisterBenchmark("flush10/saved_state/100000", flushTen, std::ref(stores.large),
                                          hot));
        tune(benchmark::RegisterBenchmark("flush10/bare_sqlite/100000", rawFlushTen,
                                          std::ref(stores.rawLarge), hot));

        benchmark::Initialize(&argc, argv);
        RatioReporter reporter;
        // Zero means that no benchmark matched the filter. A ratio over its target does not change
        // the exit code.
        if (benchmark::RunSpecifiedBenchmarks(&reporter) == 0) rc = 1;
        reporter.printRatios();
        benchmark::Shutdown();
    }
    fs::remove_all(dir);
    return rc;
}
