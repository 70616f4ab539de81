#include "sim/autoplay.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/format/format.h"
#include "sim/bot/autopilot.h"

namespace sim {

namespace {

void drawProgress(int done, int total) {
    constexpr int kWidth = 30;
    int filled = done * kWidth / total;
    std::fprintf(stderr, "\r[%s%s] %d/%d days", std::string(filled, '#').c_str(),
                 std::string(kWidth - filled, '.').c_str(), done, total);
    if (done == total) std::fputc('\n', stderr);
    std::fflush(stderr);
}

}  // namespace

int autoplay(const Options& options, std::FILE* out) {
    bot::Autopilot pilot(options.seed);
    const int days = *options.days;
    bot::DayReport total;
    bool ledger = true;
    if (options.progress) drawProgress(0, days);
    for (int i = 0; i < days; ++i) {
        bot::DayReport d = pilot.playDay();
        ledger = ledger && d.ledgerHolds();
        total.served += d.served;
        total.lost += d.lost;
        total.income += d.income;
        total.supplies += d.supplies;
        total.tax += d.tax;
        total.permits += d.permits;
        total.balance = d.balance;
        total.level = d.level;
        std::string line = options.json ? bot::dayJson(d) : bot::dayLine(d);
        std::fprintf(out, "%s\n", line.c_str());
        std::fflush(out);
        if (options.progress) drawProgress(i + 1, days);
    }
    std::vector<std::string> problems = pilot.problems();
    for (const auto& p : problems) std::fprintf(stderr, "autoplay: %s\n", p.c_str());
    if (options.json) {
        nlohmann::json j = nlohmann::json::parse(bot::dayJson(total));
        j.erase("day");
        j.erase("weekday");
        j["days"] = days;
        j["summary"] = true;
        j["ledger"] = ledger;
        j["problems"] = problems.size();
        std::fprintf(out, "%s\n", j.dump().c_str());
    } else {
        using engine::format::money;
        std::fprintf(out,
                     "summary days %d served %d lost %d income %s supplies %s tax %s permits %s balance %s "
                     "level %d ledger %s problems %zu\n",
                     days, total.served, total.lost, money(total.income).c_str(),
                     money(total.supplies).c_str(), money(total.tax).c_str(), money(total.permits).c_str(),
                     money(total.balance).c_str(), total.level, ledger ? "ok" : "off", problems.size());
    }
    std::fflush(out);
    return ledger && problems.empty() ? 0 : 1;
}

}  // namespace sim
