/*
 * Kills a playing child process at drawn moments and judges what its data folder still holds.
 * runKills forks the autopilot, polls it every 5 ms, kills it and hands the folder to checkFolder.
 * That takes its figures from the saves first, through readSaves, and only then starts a session
 * on the same folder, so they describe what the kill left and not what the new session wrote.
 * Differences between the two go into separate lists for corruption, lost boxes and other
 * violations. A run with empty lists is deleted, while a failing one keeps its folder.
 */
#include "tests/crash/crash_check.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <thread>

#include "engine/platform/files.h"
#include "engine/state/saved_state.h"
#include "engine/state/store.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/ordering/order.h"
#include "game/ordering/purchase_manager.h"
#include "game/stocking/box_description.h"
#include "game/stocking/save_manager.h"
#include "sim/session.h"

namespace crash {
namespace fs = std::filesystem;
namespace keys = game::keys;

namespace {

// One order can stand for several boxes, so quantities are summed: orders of 2 and 3 give 5, an
// empty queue 0.
int boxesIn(const std::vector<game::Order>& orders) {
    int n = 0;
    for (const game::Order& o : orders) n += o.quantity;
    return n;
}

// What the saves hold before anything starts from them.
struct Saved {
    std::vector<game::Order> queue;
    int restorable = 0;  // boxes marked available, of a kind the shop puts back
    float cash = 0;
    bool tutorialDone = false;  // else the next start begins a new game
};

// Fills the corrupt, delivered and pending parts of c and adds boxes without a record to c.lost.
// The returned figures are what checkFolder expects the restarted shop to match.
Saved readSaves(const fs::path& dir, FolderCheck& c) {
    Saved s;
    engine::Log log;
    // The sink has to be listening before the store is built, because the loop below sees only
    // what was logged up to that point.
    engine::CaptureSink capture(log);
    engine::SavedState store(dir / engine::SavedState::fileName, log);
    for (const auto& line : capture.lines())
        if (line.level == engine::LogLevel::Error) c.corrupt.push_back("saved state: " + line.text);
    c.delivered = store.getCount(keys::TotalCBoxes);
    s.cash = store.getFloat(keys::Cash);
    s.tutorialDone = store.has(keys::tuts);

    // The queue as the next start takes it: a cut-short rewrite's text first, else the file.
    std::string text, where, error;
    if (store.has(keys::OrdersAfterUnload)) {
        text = store.getString(keys::OrdersAfterUnload);
        where = "the queue of a cut-short rewrite";
    } else if (fs::exists(dir / keys::OrdersFile)) {
        where = std::string(keys::OrdersFile);
        if (auto bytes = engine::readWholeFile(dir / keys::OrdersFile, error))
            text = *bytes;
        else
            c.corrupt.push_back(where + ": " + error);
    }
    std::vector<std::string> damaged;
    // Empty text is skipped, so a folder with neither the key nor the file counts as an empty
    // queue, not a corrupt one.
    if (!text.empty() && !game::orders_file::parse(text, s.queue, error, &damaged))
        c.corrupt.push_back(where + " does not parse: " + error);
    // Damaged entries are reported even when the parse as a whole succeeds.
    for (const std::string& d : damaged) c.corrupt.push_back(where + ": " + d);
    c.pending = boxesIn(s.queue);

    // Box numbers run from 1 to the saved count without gaps. With a count of 3 and no record for
    // box 2, box 2 is reported lost and box 3 is still examined.
    for (int n = 1; n <= c.delivered; ++n) {
        if (!store.has(keys::join(n, keys::Bavailable))) {
            c.lost.push_back("box " + std::to_string(n) + " is counted but has no saved record");
            continue;
        }
        const std::string type = store.getString(keys::join(n, keys::BBoxType));
        if (store.getInt(keys::join(n, keys::Bavailable)) == 1 && (type == "Cloth" || type == "Furniture"))
            ++s.restorable;
    }
    return s;
}

}  // namespace

FolderCheck checkFolder(const fs::path& dir, float seconds) {
    FolderCheck c;
    const Saved saved = readSaves(dir, c);

    // Declared before the session because the log callback refers to it and must not outlive it.
    std::vector<std::string> errors;
    sim::SessionOptions options;
    options.dataDir = dir;
    options.logEcho = [&errors](const engine::LogLine& line) {
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    };
    sim::Session session(std::move(options));
    // The time played grows with the box count, since boxes come back one by one: at 0.2 s each,
    // 10 boxes and the default 2 s make 4 s. A shorter run would report boxes as missing that were
    // still on their way.
    session.stepFrames(
        session.framesFor(seconds + game::SaveManager::kPerBox * static_cast<float>(c.delivered)));
    engine::World& w = session.world();

    for (const std::string& e : errors) c.violations.push_back("the restarted game logged: " + e);
    auto& store = w.service<engine::Store>();
    game::PurchaseManager* pm = game::PurchaseManager::instance.get();
    const int deliveredAfter = store.getCount(keys::TotalCBoxes);
    const int pendingAfter = pm ? boxesIn(pm->OD) : 0;
    // A game stopped before the end of its tutorial starts anew: nothing of it may come back.
    const int deliveredBefore = saved.tutorialDone ? c.delivered : 0;
    const int pendingBefore = saved.tutorialDone ? c.pending : 0;
    const int restorable = saved.tutorialDone ? saved.restorable : 0;
    const float cash = saved.tutorialDone ? saved.cash : game::LevelManager::kStartingCash;
    // The sums are compared, not the parts, because a box may be unloaded while the session runs:
    // 3 delivered and 2 to come may turn into 4 and 1. A sum of 4 would mean a lost box, 6 a
    // duplicated one.
    if (deliveredAfter + pendingAfter != deliveredBefore + pendingBefore)
        c.lost.push_back("saved: " + std::to_string(deliveredBefore) + " boxes delivered and " +
                         std::to_string(pendingBefore) + " to come; after the restart " +
                         std::to_string(deliveredAfter) + " and " + std::to_string(pendingAfter));

    // Counts the copies of each box number, leaving out destroyed boxes and those without a
    // positive number.
    std::map<int, int> numbers;
    for (game::BoxDescription* box : w.findComponents<game::BoxDescription>(true))
        if (box->instanceNo > 0 && !box->object().destroyed()) ++numbers[box->instanceNo];
    for (const auto& [n, copies] : numbers) {
        if (copies > 1)
            c.lost.push_back("box " + std::to_string(n) + " is in the shop " + std::to_string(copies) +
                             " times");
        if (n > deliveredAfter) c.lost.push_back("box " + std::to_string(n) + " was never counted");
    }
    // Counts distinct numbers, so a box present twice adds one here and is reported by the loop
    // above.
    c.restored = static_cast<int>(numbers.size());
    if (c.restored != restorable)
        c.lost.push_back(std::to_string(restorable) + " saved boxes, " + std::to_string(c.restored) +
                         " came back");

    game::LevelManager* lm = game::LevelManager::Instance.get();
    // Tests the saved value itself, even when a new game starts and the comparison below uses the
    // starting cash.
    if (!std::isfinite(saved.cash)) c.violations.push_back("the saved cash is not a number");
    // The cash comparison is exact, so the balance must come back unchanged and nothing in the
    // seconds played may earn or spend.
    if (!lm) {
        c.violations.push_back("the restarted shop has no ledger");
    } else if (lm->cashMoney != cash) {
        c.violations.push_back("the restarted shop has $" + std::to_string(lm->cashMoney) + ", not the $" +
                               std::to_string(cash) + (saved.tutorialDone ? " saved" : " of a new game"));
    }
    return c;
}

// ---- the kills ---------------------------------------------------------------------------------

namespace {

using Clock = std::chrono::steady_clock;

// The parent gets the child's id, or a negative value when the fork fails. The child never returns
// from here: it becomes the simulator or exits.
pid_t startAutopilot(const Plan& plan, const fs::path& home, uint64_t seed) {
    const pid_t child = fork();
    if (child != 0) return child;
    // The child: its data folder goes under its own temporary folder, its output beside it.
    setenv("TMPDIR", home.c_str(), 1);
    const int out = open((home / "autoplay.out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) {
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
    }
    const std::string days = std::to_string(plan.days), seedText = std::to_string(seed);
    execl(plan.sim.c_str(), plan.sim.c_str(), "--autoplay", "--days", days.c_str(), "--seed",
          seedText.c_str(), static_cast<char*>(nullptr));
    // Reached only when execl fails. _exit skips the exit handlers and buffered output inherited
    // from the parent, and runKills counts such a child under finishedFirst.
    _exit(127);
}

// Gives nothing until the child has made its folder, so the caller keeps asking. With the error
// code, a home that cannot be opened lists as empty instead of throwing.
std::optional<fs::path> dataFolderIn(const fs::path& home) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(home, ec))
        if (entry.is_directory() && entry.path().filename().string().starts_with("petshop-test-"))
            return entry.path();
    return std::nullopt;
}

// The queue file's identity: an atomic rewrite gives it a new inode.
std::optional<std::pair<ino_t, long>> queueIdentity(const std::optional<fs::path>& dir) {
    struct stat st {};
    if (!dir || ::stat((*dir / keys::OrdersFile).c_str(), &st) != 0) return std::nullopt;
    // The time's nanosecond part helps to tell a rewrite apart when the file system reuses an
    // inode number.
    return std::pair<ino_t, long>{st.st_ino, st.st_mtim.tv_nsec};
}

// A poll that does not block. The call that returns true also reaps the child, so its id must not
// be waited for or signalled afterwards.
bool exited(pid_t child) {
    int status = 0;
    return waitpid(child, &status, WNOHANG) == child;
}

}  // namespace

std::string Report::summary() const {
    return "kills " + std::to_string(kills) + " (" + std::to_string(nearDelivery) +
           " within 2 s of a queue write) corrupt saves " + std::to_string(corrupt) + " lost or duplicated " +
           std::to_string(lost) + " invariant violations " + std::to_string(violations) +
           (finishedFirst ? " (" + std::to_string(finishedFirst) + " runs ended before their kill)" : "");
}

Report runKills(const Plan& plan, void (*progress)(const std::string&)) {
    Report r;
    std::error_code ec;
    // Deletes everything under plan.work, including failing runs kept from last time.
    fs::remove_all(plan.work, ec);
    fs::create_directories(plan.work);
    std::mt19937_64 random(plan.seed);
    // The bound on attempts stops a simulator that keeps ending early from looping forever: for 10
    // kills at most 20 children start.
    for (int attempt = 0; r.kills < plan.kills && attempt < plan.kills * 2; ++attempt) {
        const fs::path home = plan.work / ("run" + std::to_string(attempt));
        fs::create_directories(home);
        const bool near = attempt % 2 == 0;
        // Near a delivery: after the n-th write of the queue file, within the next two seconds.
        // A longer plan reaches the later days' purchases and deliveries too.
        const int writes =
            std::uniform_int_distribution<int>(1, 6 + static_cast<int>(plan.latestKill / 10))(random);
        const double after =
            std::uniform_real_distribution<double>(0, near ? plan.nearDelivery : plan.latestKill)(random);
        const pid_t child = startAutopilot(plan, home, plan.seed + static_cast<uint64_t>(attempt));
        if (child < 0) break;

        const auto start = Clock::now();
        std::optional<fs::path> data;
        std::optional<std::pair<ino_t, long>> last;
        int seen = 0;
        bool done = false;
        // The maximum time means that no moment is chosen yet; a random kill has its moment from
        // the start.
        auto killAt = near ? Clock::time_point::max() : start + std::chrono::duration<double>(after);
        while (!(done = exited(child))) {
            if (!data) data = dataFolderIn(home);
            if (near && killAt == Clock::time_point::max()) {
                auto id = queueIdentity(data);
                // The first sight of the file counts as a write too, while several rewrites
                // between two polls count as one.
                if (id && id != last) {
                    last = id;
                    if (++seen >= writes) killAt = Clock::now() + std::chrono::duration<double>(after);
                }
                // A run that writes too rarely is killed at random all the same.
                if (Clock::now() - start > std::chrono::duration<double>(plan.latestKill * 3))
                    killAt = Clock::now();
            }
            if (Clock::now() >= killAt) {
                // SIGKILL cannot be caught, so the child gets no chance to finish a write. The
                // blocking wait makes sure it is gone before its folder is read.
                kill(child, SIGKILL);
                int status = 0;
                waitpid(child, &status, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // Without a data folder there is nothing to check, so a kill that came too early is
        // counted with the runs that ended by themselves.
        if (done || !data) {
            ++r.finishedFirst;
            fs::remove_all(home, ec);
            continue;
        }
        ++r.kills;
        // A near run that hit the time limit has seen too few writes and is counted as random.
        const bool wasNear = near && seen >= writes;
        if (wasNear) ++r.nearDelivery;
        FolderCheck c = checkFolder(*data);
        // Each counter rises by at most one per kill: three lost boxes in one folder add 1 to
        // r.lost.
        r.corrupt += c.corrupt.empty() ? 0 : 1;
        r.lost += c.lost.empty() ? 0 : 1;
        r.violations += c.violations.empty() ? 0 : 1;
        std::string line = "kill " + std::to_string(r.kills) +
                           (wasNear ? " near a queue write" : " at random") + ": " +
                           std::to_string(c.delivered) + " boxes delivered, " + std::to_string(c.pending) +
                           " to come, " + std::to_string(c.restored) + " put back";
        for (const auto* list : {&c.corrupt, &c.lost, &c.violations})
            for (const std::string& p : *list) line += "\n  " + p;
        if (!c.ok()) r.problems.push_back(line);
        if (progress) progress(line);
        if (c.ok()) fs::remove_all(home, ec);
    }
    return r;
}

}  // namespace crash
