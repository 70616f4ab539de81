/*
 * Plays the shop through its user interface: it walks, looks, taps buttons by path and reads
 * amounts from the text on screen. playDay runs a day in fixed order: prepare the shop (set-up and
 * tutorial racks at first, a battle and restocking later), open it, serve until closing, then pay
 * the tax and move on. The steps share the player p_ and pass one DayReport along, each adding its
 * figures. Waits are made by running the world for some game seconds, so that the next step finds
 * the result of the last.
 */
#include "sim/bot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/format/format.h"
#include "game/cleaning/generic_action.h"
#include "game/cleaning/obj_clean_fun.h"
#include "game/core/saved_keys.h"
#include "game/core/scene_names.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "game/stocking/box_description.h"
#include "game/stocking/object_detection.h"
#include "game/stocking/wooden_box.h"
#include "sim/bot/counter_moves.h"
#include "sim/bot/shop_routes.h"

namespace bot {

namespace {

constexpr const char* kCash = "HUD/CashPanel/Cash";

// Rounds to whole cents, which removes binary noise: 0.30000000000000004 becomes 0.3.
double cents(double v) { return std::round(v * 100) / 100; }

/// The text a button shows on its label.
std::string labelOf(ShopPlayer& p, const std::string& button) { return p.text(button + "/Label"); }

}  // namespace

// Takes the number after the first '$' and stops at the first character that cannot belong to it:
// "Pay $12.50 now" gives 12.5. Text without a '$' gives 0, so a label with no price adds nothing.
double dollars(const std::string& text) {
    size_t at = text.find('$');
    if (at == std::string::npos) return 0;
    return std::strtod(text.c_str() + at + 1, nullptr);
}

// Opening 100, income 50, supplies 30, tax 5 and no permits must leave a balance of 115. Both
// sides are rounded to cents, and the half-cent tolerance absorbs what noise is left. Money that
// moves between the two cash readings without being booked in one of the four amounts makes this
// false.
bool DayReport::ledgerHolds() const {
    return std::abs(cents(opening + income - supplies - tax - permits) - cents(balance)) < 0.005;
}

Autopilot::Autopilot(uint64_t seed, std::optional<engine::DateTime> clock) : p_(seed, {}, clock) {}

void Autopilot::reopen() {
    for (auto& e : p_.errors()) errorsBefore_.push_back(e);  // the log starts again with the game
    p_.restart();
    p_.w.run(1, kDt);
}

double Autopilot::cash() { return dollars(p_.text(kCash)); }

namespace {
// Logged each time the battle's start screen loads: the shop's navigation service bakes every scene,
// and that screen has nothing to walk on. A fault of its own, kept out of the autopilot's problems.
constexpr std::string_view kNothingToWalkOn = "navigation mesh bake produced no mesh: no static geometry";
}  // namespace

// Errors from before each reopen come first, then those of the game now running.
std::vector<std::string> Autopilot::loggedErrors() {
    std::vector<std::string> out = errorsBefore_;
    for (auto& e : p_.errors()) out.push_back(e);
    return out;
}

std::vector<std::string> Autopilot::problems() {
    std::vector<std::string> out = p_.failures();
    // The same prefix test splits the log between here and warnings(), so each error lands in
    // exactly one of the two lists.
    for (auto& e : loggedErrors())
        if (!e.starts_with(kNothingToWalkOn)) out.push_back("error logged: " + e);
    return out;
}

std::vector<std::string> Autopilot::warnings() {
    std::vector<std::string> out;
    for (auto& e : loggedErrors())
        if (e.starts_with(kNothingToWalkOn)) out.push_back("error logged on the battle's start screen: " + e);
    return out;
}

DayReport Autopilot::playDay() {
    DayReport d;
    d.day = ++day_;
    p_.w.run(0.5f, kDt);
    d.opening = cash();
    // The saved key, not the day number, decides which kind of morning this is.
    if (!p_.store().has(game::keys::tuts)) {
        setUpTheShop(d);
        stockTheTutorialRacks(d);
        cleanTheWave();
    } else {
        playABattle();
        // The remaining steps look up objects of the shop scene, so the day stops here with only
        // its number and opening cash filled in.
        if (p_.w->activeScene() != game::scene_names::PetShop) {
            p_.fail("the battle did not lead back to the shop");
            return d;
        }
        cleanTheWave();
        restock(d);
    }
    openAndGoBehindTheCounter();
    serveUntilClosing(d);
    endTheDay(d);
    return d;
}

void Autopilot::setUpTheShop(DayReport& d) {
    // Read before the tap, so the amount booked is the price shown when the purchase is made.
    d.supplies += dollars(labelOf(p_, "Panels/SetupTasks/Task0/Buy"));
    p_.tap("Panels/SetupTasks/Task0/Buy");
    p_.tap("Panels/SetupTasks/Task1/Name");
    p_.type("Panels/ShopNameSetUp/NameField/NameInput", "Autopilot Pets");
    p_.tap("Panels/ShopNameSetUp/LogoTab");
    p_.tap("Panels/ShopNameSetUp/LogoField/Right");
    p_.tap("Panels/ShopNameSetUp/Confirm");
    p_.tap("Panels/NewSign/Continue");
    // The action buttons work on what the player looks at, so each job turns to its object before
    // tapping.
    p_.lookAt(p_.at("Shop/SetupMess/DirtPile0").position());
    p_.tap("ActionButtons/CleanPile");
    p_.lookAt(p_.at("Shop/SetupMess/MuddyFloor0").position());
    p_.tap("ActionButtons/Mop", 0.5f);
    p_.walk({{-1.5f, 1.5f}});
    p_.lookAt(p_.at("Shop/SetupMess/TrashBag0").position());
    p_.tap("ActionButtons/PickUp");
    p_.w.run(1, kDt);
    p_.walk({{3, 4.5f}});
    p_.lookAt(p_.at("Shop/Bin").position());
    p_.tap("ActionButtons/Bin");
    p_.w.run(1.5f, kDt);
}

void Autopilot::openTheComputer() {
    p_.walkAlong(routeTo(p_.feet(), {4.6f, 1.3f}));
    // A piece of the morning's mess in front of the screen takes the look first: it is cleaned away.
    for (int attempt = 0; attempt < 3 && !p_.shown("Panels/ComputerScreen"); ++attempt) {
        p_.lookAt(p_.at("Shop/Room/ShopComputer").position());
        p_.tap("HUD/InteractButton");
        // The first tap gets 0.1 s, enough if it opened the screen. Later ones get 2.2 s, the time
        // cleanTheWave also allows for cleaning one piece.
        p_.w.run(attempt == 0 ? 0.1f : 2.2f, kDt);
    }
    if (!p_.shown("Panels/ComputerScreen")) p_.fail("the shop computer did not open");
}

void Autopilot::buy(const std::string& product, DayReport& d) {
    openTheComputer();
    p_.tap("Panels/ComputerScreen/Tile " + product + "/AddToCart");
    // The total is taken while the cart is still filled, before Pay.
    d.supplies += dollars(p_.text("Panels/ComputerScreen/Cart/Total"));
    p_.tap("Panels/ComputerScreen/Cart/Pay");
    p_.tap("Panels/ComputerScreen/Close");
    p_.w.run(7, kDt);  // the delivery
}

void Autopilot::fetchTheBox(const std::string& product) {
    game::BoxDescription* box = nullptr;
    // There is no early exit, so among several boxes of the product the last one found is taken.
    for (auto* b : p_.w->findComponents<game::BoxDescription>())
        if (auto* label = b->object().get<game::WoodenBox>(); label && label->itemName == product) box = b;
    if (!box) {
        p_.fail("no box of " + product + " was delivered");
        return;
    }
    engine::Vec3 spot = box->object().position();
    // The waypoints start near the computer, where buy leaves the player, and end 1.3 in front of
    // the box: for a box at z = -4 that is z = -2.7.
    p_.walk({{2.5f, 1.3f}, {0, 0.8f}, {0, -1.2f}, {spot.x, spot.z + 1.3f}});
    p_.lookAt(box->object().position() + engine::Vec3{0, 0.2f, 0});
    p_.tap("ActionButtons/PickUp");
    p_.w.run(1, kDt);
    // Noted only if the box is really in hand, so a failed pick-up leaves no number behind.
    if (game::BoxDescription* held = heldBox()) boxNumbers_.push_back(held->instanceNo);
}

game::BoxDescription* Autopilot::heldBox() {
    // What the look hub holds after a pick-up (a box still flying to the bin hangs there too).
    auto* hub = p_.w->findComponent<game::ObjectDetection>();
    engine::Object* held = hub ? hub->target() : nullptr;
    auto* box = held ? held->get<game::BoxDescription>() : nullptr;
    // Being the hub's target is not enough: only a box hanging directly on the hold point counts
    // as held.
    return box && held->parent() && held->parent()->name() == "HoldPoint" ? box : nullptr;
}

// The tutorial's two first orders: goldfish for the aquarium and a crate of dog food for the food
// shelf, each priced at the price the panel proposes (the market price).
void Autopilot::stockTheTutorialRacks(DayReport& d) {
    buy("Goldfish", d);
    fetchTheBox("Goldfish");
    // Leads back from the delivery spot through the same points that fetchTheBox used on the way
    // out.
    p_.walk({{0, -1.2f}, {0, 1}, {5, 9.8f}});
    p_.lookAt(p_.at("Shop/Racks/Aquariums").position());
    p_.tap("ActionButtons/PutOnShelf");
    p_.w.run(1, kDt);
    // The panel need not appear, so its button is tapped only when it is there.
    if (p_.shown("Panels/SetPricePanel")) p_.tap("Panels/SetPricePanel/OK");
    binTheHeldBox();

    buy("Dog Food", d);
    fetchTheBox("Dog Food");
    p_.walk({{0, -1.2f}, {0, 1}, {-5.5f, 8.5f}});
    p_.lookAt(p_.at("Shop/Racks/FoodShelves").position());
    p_.tap("ActionButtons/PutOnShelf");
    p_.w.run(2.2f, kDt);
    if (p_.shown("Panels/SetPricePanel")) p_.tap("Panels/SetPricePanel/OK");
    binTheHeldBox();
}

// A wave of mess: one piece of garbage carried to the bin, the rest cleaned where it lies, the
// footprints wiped.
void Autopilot::cleanTheWave() {
    p_.w.run(2.5f, kDt);
    // Walks to a spot 1.4 from the piece, on the side the player comes from, then looks at it.
    // With the piece at (2, 3) and the feet at (2, 7), `away` is (0, 4), d is 4 and the wanted
    // spot is (2, 4.4); standingSpot has the last word on it.
    auto faceMess = [this](engine::Object& piece) {
        engine::Vec3 at = piece.position();
        engine::Vec3 from = p_.feet();
        engine::Vec2 away{from.x - at.x, from.z - at.z};
        // The lower bound avoids a division by zero when the player stands right on the piece.
        float d = std::max(0.01f, std::hypot(away.x, away.y));
        p_.walkAlong(routeTo(from, standingSpot(at, {at.x + away.x / d * 1.4f, at.z + away.y / d * 1.4f})));
        p_.lookAt(at);
    };
    // Handles, since the pieces are gathered first and may be gone by their turn; each is tested
    // before use.
    std::vector<engine::Handle<engine::Object>> garbage, prints;
    for (auto* g : p_.w->findComponents<game::ObjCleanFun>())
        if (g->isGarbage) garbage.emplace_back(g->object());
    for (auto* g : p_.w->findComponents<game::GenericAction>()) prints.emplace_back(g->object());
    for (size_t i = 0; i < garbage.size(); ++i) {
        if (!garbage[i]) continue;
        faceMess(*garbage[i]);
        // Only the first entry is carried, and only if the take button shows; otherwise it is
        // cleaned in place like the rest.
        if (i == 0 && p_.shown("HUD/TakeButton")) {
            p_.tap("HUD/TakeButton");
            p_.walkAlong(routeTo(p_.feet(), {5.6f, 6}));
            p_.w.run(1.2f, kDt);
        } else if (p_.shown("HUD/InteractButton")) {
            p_.tap("HUD/InteractButton");
            p_.w.run(2.2f, kDt);
        }
    }
    for (auto& print : prints) {
        if (!print) continue;
        faceMess(*print);
        if (p_.shown("HUD/InteractButton")) {
            p_.tap("HUD/InteractButton");
            p_.w.run(2.1f, kDt);
        }
    }
    p_.w.run(1.2f, kDt);
    if (p_.shown("HUD/Objectives/ObjectiveButton")) p_.tap("HUD/Objectives/ObjectiveButton");
}

void Autopilot::openAndGoBehindTheCounter() {
    p_.walkAlong(routeTo(p_.feet(), {0, 3}));
    p_.lookAt(p_.at("Shop/OpenCloseSign").position());
    p_.w.run(0.5f, kDt);
    p_.tap("ActionButtons/OpenShop");
    // Opening is done from in front of the sign; these points then lead round to the counter,
    // where Checkout is tapped.
    p_.walk({{1.5f, 2.4f}, {2.5f, 1.3f}, {3.75f, 1.3f}});
    p_.lookAt(p_.at("Shop/Room/Counter").position() + engine::Vec3{0, 0.5f, 0});
    p_.tap("ActionButtons/Checkout");
    p_.w.run(1, kDt);
}

void Autopilot::serveOne(engine::Object& money, DayReport& d) {
    Payment paid = takePayment(p_, money);
    // Without the panel nothing is booked. If the money is still held out, a later pass of
    // serveUntilClosing tries again.
    if (!paid.panelShown) return;
    d.income += paid.total;
    ++d.served;
}

void Autopilot::serveUntilClosing(DayReport& d) {
    auto* day = game::CustomerManager::Instance.get();
    // Kept across all passes, so a customer who stays for many of them is counted once.
    std::vector<engine::Handle<game::CustomerAI>> seen;
    // A day is about 455 seconds of game time; the bound stops a stuck day.
    for (int i = 0; i < 8000 && day && !(day->dayOver() && p_.shown("HUD/NextDay")); ++i) {
        p_.w.run(0.1f, kDt);
        for (auto* c : p_.w->findComponents<game::CustomerAI>())
            if (std::none_of(seen.begin(), seen.end(), [c](const auto& h) { return h.get() == c; }))
                seen.emplace_back(*c);
        if (p_.shown("HUD/Objectives/ObjectivePanel")) p_.tap("HUD/Objectives/ObjectiveButton");
        if (p_.shown("Panels/CompletePanel")) p_.tap("Panels/CompletePanel/Next");
        // Bagging comes before looking for money, so goods on the counter are dealt with first in
        // each pass.
        bagTheCounter(p_);
        if (engine::Object* money = heldOut(p_)) serveOne(*money, d);
    }
    if (!day || !day->dayOver()) p_.fail("the day did not end");
    // Whoever came and was not served counts as lost: 12 seen and 9 served give 3. The lower bound
    // keeps the figure from going negative.
    d.lost = std::max(0, static_cast<int>(seen.size()) - d.served);
}

void Autopilot::endTheDay(DayReport& d) {
    // Weekday and level are read before the taps below move the game to the next day.
    d.weekday = p_.text("HUD/Day");
    d.level = std::atoi(p_.text("HUD/Level/LevelText").c_str());
    p_.tap("ActionButtons/LeaveCounter");
    p_.tap("HUD/NextDay");
    // The tax is read from the button before it is paid, and the balance after, so the closing
    // figure already has the tax taken off, as ledgerHolds expects.
    d.tax = dollars(labelOf(p_, "Panels/NextDayPanel/PayTax"));
    p_.tap("Panels/NextDayPanel/PayTax");
    d.balance = cash();
    p_.tap("Panels/NextDayPanel/NextDayButton");
    p_.w.run(1, kDt);
}

std::string dayLine(const DayReport& d) {
    using engine::format::money;
    return "day " + std::to_string(d.day) + " " + d.weekday + " served " + std::to_string(d.served) +
           " lost " + std::to_string(d.lost) + " income " + money(d.income) + " supplies " +
           money(d.supplies) + " tax " + money(d.tax) + " permits " + money(d.permits) + " balance " +
           money(d.balance) + " level " + std::to_string(d.level);
}

// Amounts are rounded to cents here, so the output carries no binary noise; dump() without an
// indent keeps the report on one line.
std::string dayJson(const DayReport& d) {
    nlohmann::json j{{"day", d.day},        {"weekday", d.weekday},        {"served", d.served},
                     {"lost", d.lost},      {"income", cents(d.income)},   {"supplies", cents(d.supplies)},
                     {"tax", cents(d.tax)}, {"permits", cents(d.permits)}, {"balance", cents(d.balance)},
                     {"level", d.level}};
    return j.dump();
}

}  // namespace bot
