/*
 * Plays the requested days with one Autopilot and writes a line per day and a summary to `out`;
 * progress, problems and warnings go to stderr, which keeps the report clean to parse. Each day's
 * report is added to a running total and, if asked for, checked by Soak right after the day. After
 * the last day the state is hashed, the problems are gathered, and they and the ledger decide the
 * exit code.
 */
#include "sim/autoplay.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/format/format.h"
#include "sim/bot/autopilot.h"
#include "sim/soak.h"
#include "sim/state_digest.h"

namespace sim {

namespace {

// Redraws one line by returning the carriage; the line ends once `done` reaches `total`, which
// must be above zero.
void drawProgress(int done, int total) {
    constexpr int kWidth = 30;
    // Rounded down: 5 of 7 days fill 5 * 30 / 7 = 21 of the 30 marks.
    int filled = done * kWidth / total;
    std::fprintf(stderr, "\r[%s%s] %d/%d days", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

/// The protocol's state hash of the game as the run ends.
std::string finalHash(bot::Autopilot& pilot) {
    bot::ShopPlayer& p = pilot.player();
    // Flushed first, so pending saves are written before the digest is given the data folder.
    p.store().flush();
    return bothDigests(stateDigest(p.store(), p.w.dataDir()), sceneDigest(p.w.world()).hex);
}

}  // namespace

int autoplay(const Options& options, std::FILE* out) {
    bot::Autopilot pilot(options.seed, options.clock);
    Soak soak;
    std::vector<std::string> soakProblems;
    const int days = *options.days;
    bot::DayReport total;
    bool ledger = true;
    if (options.progress) drawProgress(0, days);
    for (int i = 0; i < days; ++i) {
        bot::DayReport d = pilot.playDay();
        // One day that does not add up settles it: later days cannot turn this true again.
        ledger = ledger && d.ledgerHolds();
        total.served += d.served;
        total.lost += d.lost;
        total.income += d.income;
        total.supplies += d.supplies;
        total.tax += d.tax;
        total.permits += d.permits;
        // Balance and level are states, not amounts, so the last day's value stands instead of a
        // sum.
        total.balance = d.balance;
        total.level = d.level;
        std::string line = options.json ? bot::dayJson(d) : bot::dayLine(d);
        std::fprintf(out, "%s\n", line.c_str());
        // Flushed per day, so a reader of a pipe or file sees each day as it ends.
        std::fflush(out);
        if (options.soak)
            for (auto& problem : soak.afterDay(pilot, d)) {
                std::fprintf(stderr, "soak: %s\n", problem.c_str());
                soakProblems.push_back(problem);
            }
        if (options.progress) drawProgress(i + 1, days);
    }
    std::string hash = finalHash(pilot);
    std::vector<std::string> problems = pilot.problems();
    for (const auto& p : problems) std::fprintf(stderr, "autoplay: %s\n", p.c_str());
    std::vector<std::string> warnings = pilot.warnings();
    if (!warnings.empty())
        std::fprintf(stderr, "autoplay: warning: %zu times %s\n", warnings.size(), warnings.front().c_str());
    // Joined only after the printing above, as these were printed when they arose; they still
    // count in the summary and the exit code.
    problems.insert(problems.end(), soakProblems.begin(), soakProblems.end());
    if (options.json) {
        // Reuses the day's JSON for its field names and rounding to cents, then drops the two
        // fields that make no sense for a whole run.
        nlohmann::json j = nlohmann::json::parse(bot::dayJson(total));
        j.erase("day");
        j.erase("weekday");
        j["days"] = days;
        j["summary"] = true;
        j["ledger"] = ledger;
        j["problems"] = problems.size();
        j["hash"] = hash;
        std::fprintf(out, "%s\n", j.dump().c_str());
    } else {
        using engine::format::money;
        std::fprintf(out,
                     "summary days %d served %d lost %d income %s supplies %s tax %s permits %s balance %s "
                     "level %d ledger %s problems %zu hash %s\n",
                     days, total.served, total.lost, money(total.income).c_str(),
                     money(total.supplies).c_str(), money(total.tax).c_str(), money(total.permits).c_str(),
                     money(total.balance).c_str(), total.level, ledger ? "ok" : "off", problems.size(),
                     hash.c_str());
    }
    std::fflush(out);
    // Warnings do not affect the exit code.
    return ledger && problems.empty() ? 0 : 1;
}

}  // namespace sim
