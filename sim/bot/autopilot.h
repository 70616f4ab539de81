#pragma once
// The autopilot: plays whole days from a new game as a player would, through the player's taps, looks
// and walks only, and reads what the HUD and the panels show to keep the day's ledger.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/bot/shop_player.h"

namespace bot {

/// One day as the player saw it. Money is in dollars as the screens show it.
struct DayReport {
    int day = 0;
    std::string weekday;  ///< the HUD's weekday at the end of the day
    int served = 0;
    int lost = 0;  ///< customers who came in and left without paying
    double income = 0;
    double supplies = 0;  ///< orders paid on the computer (and the set-up purchase on the first day)
    double tax = 0;
    double permits = 0;
    double opening = 0;  ///< the balance when the day began
    double balance = 0;  ///< the balance after the tax, as the day ends
    int level = 0;
    /// balance = opening + income - supplies - tax - permits, to the cent.
    bool ledgerHolds() const;
};

class Autopilot {
public:
    explicit Autopilot(uint64_t seed = 1);
    /// Plays the next day: the first one from the new game's tutorial, each later one from 08:00.
    DayReport playDay();
    ShopPlayer& player() { return p_; }
    /// What went wrong with the player's moves, and the error lines the game logged.
    std::vector<std::string> problems();

private:
    void setUpTheShop(DayReport& d);
    void openTheComputer();
    void buy(const std::string& product, DayReport& d);
    void fetchTheBox(const std::string& product);
    void binTheHeldBox(engine::Vec2 via);
    void stockTheTutorialRacks(DayReport& d);
    void cleanTheWave();
    void openAndGoBehindTheCounter();
    void serveUntilClosing(DayReport& d);
    void serveOne(engine::Object& money, DayReport& d);
    void endTheDay(DayReport& d);
    double cash();

    ShopPlayer p_;
    int day_ = 0;
};

/// "day 1 Tuesday served 5 lost 0 income $60.5 supplies $1012 tax $50 permits $0 balance $1498.5 level 1"
std::string dayLine(const DayReport& d);
/// The same as one JSON object.
std::string dayJson(const DayReport& d);

}  // namespace bot
