#pragma once
// The autopilot: plays whole days from a new game as a player would, through the player's taps, looks
// and walks only, and reads what the HUD and the panels show to keep the day's ledger.
#include <cstdint>
#include <string>
#include <vector>

#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"
#include "sim/bot/shop_player.h"

namespace bot {

/// The dollars in a money text ("$12.5", "Pay tax $50").
double dollars(const std::string& text);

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

/// A rack to refill in the morning: with what, how many boxes it has room for and how many are ordered.
struct Refill {
    engine::Handle<game::ItemsAvailable> rack;
    std::string product;
    double price = 0;  ///< of one box
    int room = 0;
    int boxes = 0;
    std::string space;  ///< for a stand kit: the stand space it is set up on
};

class Autopilot {
public:
    explicit Autopilot(uint64_t seed = 1, std::optional<engine::DateTime> clock = std::nullopt);
    /// Plays the next day: the first one from the new game's tutorial, each later one from 08:00.
    DayReport playDay();
    ShopPlayer& player() { return p_; }
    /// The numbers of the boxes picked up so far, in the order they were picked up.
    const std::vector<int>& boxNumbers() const { return boxNumbers_; }
    int battlesWon() const { return battlesWon_; }
    /// Quits the game and starts it again on the same saved state, as a player closing the app.
    void reopen();
    /// What went wrong with the player's moves, and the error lines the game logged.
    std::vector<std::string> problems();
    /// Error lines of a known fault outside the shop, kept out of problems().
    std::vector<std::string> warnings();

private:
    void setUpTheShop(DayReport& d);
    void openTheComputer();
    void buy(const std::string& product, DayReport& d);
    void fetchTheBox(const std::string& product);
    void binTheHeldBox();
    /// Orders what the racks need, waits for the boxes and shelves each one.
    void restock(DayReport& d);
    bool orderable(const std::string& product);
    std::vector<Refill> planRefills(double budget);
    /// Puts the plan in the cart and pays; the number of boxes bought.
    int orderRefills(const std::vector<Refill>& plan, DayReport& d);
    game::BoxDescription* deliveredBox(const std::vector<Refill>& plan);
    /// Picks up a box; the one now held (another may have stood in the way of the look), if any.
    game::BoxDescription* pickUp(engine::Object& box);
    game::BoxDescription* heldBox();
    bool shelve(const Refill& r);
    /// The shop's next step of growth when the money left allows it: a permit bought on the permits
    /// panel at once, or a stand kit added to the plan.
    void grow(double left, std::vector<Refill>& plan, DayReport& d);
    bool setUpStand(const Refill& kit);
    void stockTheTutorialRacks(DayReport& d);
    void cleanTheWave();
    void openAndGoBehindTheCounter();
    void serveUntilClosing(DayReport& d);
    void serveOne(engine::Object& money, DayReport& d);
    void endTheDay(DayReport& d);
    /// One fight in the wheel battle, from the pause screen and back to the shop.
    void playABattle();
    double cash();
    std::vector<std::string> loggedErrors();

    ShopPlayer p_;
    int day_ = 0;
    std::vector<int> boxNumbers_;
    int battlesWon_ = 0;
    std::vector<std::string> errorsBefore_;  ///< logged before the game was last reopened
};

/// "day 1 Tuesday served 5 lost 0 income $60.5 supplies $1012 tax $50 permits $0 balance $1498.5 level 1"
std::string dayLine(const DayReport& d);
/// The same as one JSON object.
std::string dayJson(const DayReport& d);

}  // namespace bot
