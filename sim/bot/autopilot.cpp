#include "sim/bot/autopilot.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/format/format.h"
#include "game/cleaning/generic_action.h"
#include "game/cleaning/obj_clean_fun.h"
#include "game/core/saved_keys.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "game/stocking/box_description.h"
#include "game/stocking/wooden_box.h"
#include "sim/bot/counter_moves.h"

namespace bot {

namespace {

constexpr const char* kCash = "HUD/CashPanel/Cash";

/// The dollars in a money text ("$12.5", "Pay tax $50").
double dollars(const std::string& text) {
    size_t at = text.find('$');
    if (at == std::string::npos) return 0;
    return std::strtod(text.c_str() + at + 1, nullptr);
}

double cents(double v) { return std::round(v * 100) / 100; }

/// The text a button shows on its label.
std::string labelOf(ShopPlayer& p, const std::string& button) { return p.text(button + "/Label"); }

}  // namespace

bool DayReport::ledgerHolds() const {
    return std::abs(cents(opening + income - supplies - tax - permits) - cents(balance)) < 0.005;
}

Autopilot::Autopilot(uint64_t seed) : p_(seed) {}

double Autopilot::cash() { return dollars(p_.text(kCash)); }

std::vector<std::string> Autopilot::problems() {
    std::vector<std::string> out = p_.failures();
    for (auto& e : p_.errors()) out.push_back("error logged: " + e);
    return out;
}

DayReport Autopilot::playDay() {
    DayReport d;
    d.day = ++day_;
    p_.w.run(0.5f, kDt);
    d.opening = cash();
    if (!p_.store().has(game::keys::tuts)) {
        setUpTheShop(d);
        stockTheTutorialRacks(d);
        cleanTheWave();
    }
    openAndGoBehindTheCounter();
    serveUntilClosing(d);
    endTheDay(d);
    return d;
}

void Autopilot::setUpTheShop(DayReport& d) {
    d.supplies += dollars(labelOf(p_, "Panels/SetupTasks/Task0/Buy"));
    p_.tap("Panels/SetupTasks/Task0/Buy");
    p_.tap("Panels/SetupTasks/Task1/Name");
    p_.type("Panels/ShopNameSetUp/NameField/NameInput", "Autopilot Pets");
    p_.tap("Panels/ShopNameSetUp/LogoTab");
    p_.tap("Panels/ShopNameSetUp/LogoField/Right");
    p_.tap("Panels/ShopNameSetUp/Confirm");
    p_.tap("Panels/NewSign/Continue");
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
    p_.walk({{1.5f, 3}, {2.5f, 1.3f}, {4.6f, 1.3f}});
    p_.lookAt(p_.at("Shop/Room/ShopComputer").position());
    p_.tap("HUD/InteractButton");
}

void Autopilot::buy(const std::string& product, DayReport& d) {
    openTheComputer();
    p_.tap("Panels/ComputerScreen/Tile " + product + "/AddToCart");
    d.supplies += dollars(p_.text("Panels/ComputerScreen/Cart/Total"));
    p_.tap("Panels/ComputerScreen/Cart/Pay");
    p_.tap("Panels/ComputerScreen/Close");
    p_.w.run(7, kDt);  // the delivery
}

void Autopilot::fetchTheBox(const std::string& product) {
    game::BoxDescription* box = nullptr;
    for (auto* b : p_.w->findComponents<game::BoxDescription>())
        if (auto* label = b->object().get<game::WoodenBox>(); label && label->itemName == product) box = b;
    if (!box) {
        p_.fail("no box of " + product + " was delivered");
        return;
    }
    engine::Vec3 spot = box->object().position();
    p_.walk({{2.5f, 1.3f}, {0, 0.8f}, {0, -1.2f}, {spot.x, spot.z + 1.3f}});
    p_.lookAt(box->object().position() + engine::Vec3{0, 0.2f, 0});
    p_.tap("ActionButtons/PickUp");
    p_.w.run(1, kDt);
}

void Autopilot::binTheHeldBox(engine::Vec2 via) {
    p_.walk({via, {5.3f, 6}});
    p_.lookAt(p_.at("Shop/Bin").position());
    p_.tap("ActionButtons/Bin");
    p_.w.run(1.5f, kDt);
}

// The tutorial's two first orders: goldfish for the aquarium and a crate of dog food for the food
// shelf, each priced at the price the panel proposes (the market price).
void Autopilot::stockTheTutorialRacks(DayReport& d) {
    buy("Goldfish", d);
    fetchTheBox("Goldfish");
    p_.walk({{0, -1.2f}, {0, 1}, {5, 9.8f}});
    p_.lookAt(p_.at("Shop/Racks/Aquariums").position());
    p_.tap("ActionButtons/PutOnShelf");
    p_.w.run(1, kDt);
    if (p_.shown("Panels/SetPricePanel")) p_.tap("Panels/SetPricePanel/OK");
    binTheHeldBox({5.3f, 8});

    buy("Dog Food", d);
    fetchTheBox("Dog Food");
    p_.walk({{0, -1.2f}, {0, 1}, {-5.5f, 8.5f}});
    p_.lookAt(p_.at("Shop/Racks/FoodShelves").position());
    p_.tap("ActionButtons/PutOnShelf");
    p_.w.run(2.2f, kDt);
    if (p_.shown("Panels/SetPricePanel")) p_.tap("Panels/SetPricePanel/OK");
    binTheHeldBox({-1, 7});
}

// A wave of mess: one piece of garbage carried to the bin, the rest cleaned where it lies, the
// footprints wiped.
void Autopilot::cleanTheWave() {
    p_.w.run(2.5f, kDt);
    auto faceMess = [this](engine::Object& piece) {
        engine::Vec3 at = piece.position();
        engine::Vec3 from = p_.feet();
        engine::Vec2 away{from.x - at.x, from.z - at.z};
        float d = std::max(0.01f, std::hypot(away.x, away.y));
        p_.walk({{at.x + away.x / d * 1.4f, at.z + away.y / d * 1.4f}});
        p_.lookAt(at);
    };
    std::vector<engine::Handle<engine::Object>> garbage, prints;
    for (auto* g : p_.w->findComponents<game::ObjCleanFun>())
        if (g->isGarbage) garbage.emplace_back(g->object());
    for (auto* g : p_.w->findComponents<game::GenericAction>()) prints.emplace_back(g->object());
    for (size_t i = 0; i < garbage.size(); ++i) {
        if (!garbage[i]) continue;
        faceMess(*garbage[i]);
        if (i == 0 && p_.shown("HUD/TakeButton")) {
            p_.tap("HUD/TakeButton");
            p_.walk({{5.6f, 6}});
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
    p_.walk({{0, 3}});
    p_.lookAt(p_.at("Shop/OpenCloseSign").position());
    p_.w.run(0.5f, kDt);
    p_.tap("ActionButtons/OpenShop");
    p_.walk({{1.5f, 2.4f}, {2.5f, 1.3f}, {3.75f, 1.3f}});
    p_.lookAt(p_.at("Shop/Room/Counter").position() + engine::Vec3{0, 0.5f, 0});
    p_.tap("ActionButtons/Checkout");
    p_.w.run(1, kDt);
}

void Autopilot::serveOne(engine::Object& money, DayReport& d) {
    bool card = money.compareTag("Card");
    if (!touch(p_, money)) return;
    p_.w.run(0.7f, kDt);
    if (card) {
        d.income += dollars(p_.text("Panels/CounterScreen/CardPayment/Total"));
        typeTotalShown(p_);
    } else {
        d.income += dollars(p_.text("Panels/CounterScreen/CashPayment/Total"));
        giveChangeShown(p_);
        p_.tap("Panels/CounterScreen/ChangePanel/Done");
    }
    ++d.served;
}

void Autopilot::serveUntilClosing(DayReport& d) {
    auto* day = game::CustomerManager::Instance.get();
    std::vector<engine::Handle<game::CustomerAI>> seen;
    // A day is about 455 seconds of game time; the bound stops a stuck day.
    for (int i = 0; i < 8000 && day && !(day->dayOver() && p_.shown("HUD/NextDay")); ++i) {
        p_.w.run(0.1f, kDt);
        for (auto* c : p_.w->findComponents<game::CustomerAI>())
            if (std::none_of(seen.begin(), seen.end(), [c](const auto& h) { return h.get() == c; }))
                seen.emplace_back(*c);
        if (p_.shown("HUD/Objectives/ObjectivePanel")) p_.tap("HUD/Objectives/ObjectiveButton");
        if (p_.shown("Panels/CompletePanel")) p_.tap("Panels/CompletePanel/Next");
        // A product still jumping to its slot may pass under the HUD: it is tapped once it shows.
        for (int slot = 0; slot < 4; ++slot) {
            std::string path = "Shop/CounterTop/FoodCheckout/Slot" + std::to_string(slot);
            if (p_.shown(path) && visiblePoint(p_, p_.at(path))) touch(p_, p_.at(path));
        }
        if (p_.shown("Shop/CounterTop/AnimalCheckout/Goldfish"))
            touch(p_, p_.at("Shop/CounterTop/AnimalCheckout/Goldfish"));
        if (engine::Object* money = heldOut(p_)) serveOne(*money, d);
    }
    if (!day || !day->dayOver()) p_.fail("the day did not end");
    d.lost = std::max(0, static_cast<int>(seen.size()) - d.served);
}

void Autopilot::endTheDay(DayReport& d) {
    d.weekday = p_.text("HUD/Day");
    d.level = std::atoi(p_.text("HUD/Level/LevelText").c_str());
    p_.tap("ActionButtons/LeaveCounter");
    p_.tap("HUD/NextDay");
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

std::string dayJson(const DayReport& d) {
    nlohmann::json j{{"day", d.day},        {"weekday", d.weekday},        {"served", d.served},
                     {"lost", d.lost},      {"income", cents(d.income)},   {"supplies", cents(d.supplies)},
                     {"tax", cents(d.tax)}, {"permits", cents(d.permits)}, {"balance", cents(d.balance)},
                     {"level", d.level}};
    return j.dump();
}

}  // namespace bot
