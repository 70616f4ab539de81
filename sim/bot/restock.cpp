// The autopilot's mornings: what the racks need is ordered on the shop computer, and each box carried
// from the sidewalk to its rack and shelved, priced above the market price when a product is new.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/core/item_prices.h"
#include "game/stocking/box_description.h"
#include "game/stocking/items_available.h"
#include "game/stocking/wooden_box.h"
#include "scenes/pet_shop/catalog.h"
#include "sim/bot/autopilot.h"
#include "sim/bot/shop_routes.h"

namespace bot {

namespace {

constexpr const char* kScreen = "Panels/ComputerScreen";
/// Kept back when ordering: the day's tax and a margin.
constexpr double kReserve = 60;
/// Where the slider sets a new product's price: three quarters of its range, 1.5 times the cost
/// (the market price is 1.1 times the cost).
constexpr float kPricePoint = 0.75f;
/// The longest wait for a morning's deliveries (their countdowns add up: 60 s, 75 s, ...).
constexpr int kLongestWait = 900;
constexpr engine::Vec2 kBeforeTheBin{5.4f, 6};
constexpr float kAlongTheFront = -1.2f;  ///< the sidewalk's z between the shop front and the delivery spots
/// Kept back, beyond the reserve, when the shop grows: the next days' stock must stay affordable.
constexpr double kGrowthMargin = 150;

/// The shop's growth, one step a day when the money allows: stand kits on the first space of their
/// kind and the permits that open the bird cages and the terrariums, cheapest capacity first.
struct Growth {
    const char* what;   ///< a stand kit's product name, or a permit's name
    const char* space;  ///< the kit's stand space; empty for a permit
};
constexpr Growth kGrowth[] = {
    {"Food Shelf Kit", "Shop/StandSpaces/FoodShelfSpace1"},
    {"License1", ""},
    {"Cage Rack Kit", "Shop/StandSpaces/CageSpace1"},
    {"Aquarium Kit", "Shop/StandSpaces/AquariumSpace1"},
    {"Bird Rack Kit", "Shop/StandSpaces/BirdSpace1"},
    {"License3", ""},
    {"Terrarium Kit", "Shop/StandSpaces/TerrariumSpace1"},
};

std::string tile(const std::string& product) { return std::string(kScreen) + "/Tile " + product; }

const scenes::pet_shop::Product* productNamed(const std::vector<scenes::pet_shop::Product>& catalog,
                                              const std::string& name) {
    auto it = std::ranges::find(catalog, name, &scenes::pet_shop::Product::name);
    return it == catalog.end() ? nullptr : &*it;
}

}  // namespace

bool Autopilot::orderable(const std::string& product) { return p_.shown(tile(product) + "/AddToCart"); }

std::vector<Refill> Autopilot::planRefills(double budget) {
    const auto catalog = scenes::pet_shop::loadCatalog(p_.w->log());
    std::vector<Refill> plan;
    for (auto* rack : p_.w->findComponents<game::ItemsAvailable>()) {
        if (!rack->object().activeInHierarchy()) continue;
        const scenes::pet_shop::Product* product = nullptr;
        if (rack->ItemName != game::kNoProduct) {
            product = productNamed(catalog, rack->ItemName);
        } else {
            // An empty rack takes the cheapest product of its kind the shop may order.
            for (const auto& p : catalog)
                if (p.sellable() && p.rack == rack->Tag && orderable(p.name) &&
                    (!product || p.price < product->price))
                    product = &p;
        }
        if (!product || !orderable(product->name)) continue;
        int room = (rack->Max_Spaces - rack->occupied) / product->unitsPerCrate;
        if (room > 0) plan.push_back({engine::handleOf(*rack), product->name, product->price, room, 0, ""});
    }
    // Cheap stock first, one box at a time across the racks, so that every rack gets some.
    std::ranges::sort(plan, {}, &Refill::price);
    for (bool more = true; more;) {
        more = false;
        for (Refill& r : plan)
            if (r.boxes < r.room && r.price <= budget) {
                ++r.boxes;
                budget -= r.price;
                more = true;
            }
    }
    std::erase_if(plan, [](const Refill& r) { return r.boxes == 0; });
    return plan;
}

int Autopilot::orderRefills(const std::vector<Refill>& plan, DayReport& d) {
    std::vector<std::pair<std::string, int>> lines;
    for (const Refill& r : plan) {
        auto it = std::ranges::find(lines, r.product, &std::pair<std::string, int>::first);
        if (it == lines.end()) {
            lines.emplace_back(r.product, r.boxes);
        } else {
            it->second += r.boxes;
        }
    }
    int boxes = 0;
    for (const auto& [product, count] : lines) {
        for (int i = 1; i < count; ++i) p_.tap(tile(product) + "/QuantityGroup/Plus");
        p_.tap(tile(product) + "/AddToCart");
        boxes += count;
    }
    if (boxes == 0) return 0;
    d.supplies += dollars(p_.text(std::string(kScreen) + "/Cart/Total"));
    p_.tap(std::string(kScreen) + "/Cart/Pay");
    return boxes;
}

void Autopilot::grow(double left, std::vector<Refill>& plan, DayReport& d) {
    const auto catalog = scenes::pet_shop::loadCatalog(p_.w->log());
    for (const Growth& g : kGrowth) {
        std::string what = g.what;
        if (*g.space) {
            if (p_.shown(std::string(g.space) + "/Stand")) continue;
            const scenes::pet_shop::Product* kit = productNamed(catalog, what);
            if (!kit || !orderable(what)) return;  // its permit comes first
            if (kit->price + kGrowthMargin <= left) plan.push_back({{}, what, kit->price, 1, 1, g.space});
            return;
        }
        const std::string row = "Panels/PermitsPanel/" + what;
        p_.tap(std::string(kScreen) + "/Permits");
        p_.w.run(0.1f, kDt);  // the rows show their prices once the panel has run a frame
        bool owned = p_.shown(row + "/Owned");
        double price = dollars(p_.text(row + "/Price"));
        if (!owned && price > 0 && price + kGrowthMargin <= left && p_.tap(row + "/Buy")) d.permits += price;
        p_.tap("Panels/PermitsPanel/Close");
        if (!owned) return;
    }
}

void Autopilot::restock(DayReport& d) {
    openTheComputer();
    std::vector<Refill> plan = planRefills(cash() - kReserve);
    double left = cash() - kReserve;
    for (const Refill& r : plan) left -= r.price * r.boxes;
    grow(left, plan, d);
    int boxes = orderRefills(plan, d);
    p_.tap(std::string(kScreen) + "/Close");
    for (int waited = 0; boxes > 0 && waited < kLongestWait;) {
        game::BoxDescription* box = deliveredBox(plan);
        if (!box) {
            p_.w.run(1, kDt);
            ++waited;
            continue;
        }
        game::BoxDescription* held = pickUp(box->object());
        if (!held) {
            p_.fail("no box was picked up");
            return;
        }
        std::string product = held->object().get<game::WoodenBox>()->itemName;
        auto r =
            std::ranges::find_if(plan, [&](const Refill& x) { return x.product == product && x.boxes > 0; });
        if (r == plan.end()) {
            binTheHeldBox();  // not one of today's: nothing wants it
            continue;
        }
        if (!(r->space.empty() ? shelve(*r) : setUpStand(*r))) return;
        --r->boxes;
        --boxes;
    }
    if (boxes > 0) p_.fail(std::to_string(boxes) + " boxes ordered were never delivered");
}

game::BoxDescription* Autopilot::deliveredBox(const std::vector<Refill>& plan) {
    // The nearest to the door first, so that a box fallen from a stack is out of the way of the
    // others; in a stack, the top one, that nothing stands in the way of the look.
    auto order = [](const engine::Vec3& p) {
        return std::pair{std::round(std::hypot(p.x, p.z - kAlongTheFront) * 2), -p.y};
    };
    game::BoxDescription* best = nullptr;
    for (auto* b : p_.w->findComponents<game::BoxDescription>()) {
        auto* label = b->object().get<game::WoodenBox>();
        if (!label || b->object().position().z > -0.5f) continue;  // only what lies on the sidewalk
        bool wanted = std::ranges::any_of(
            plan, [&](const Refill& r) { return r.product == label->itemName && r.boxes > 0; });
        if (wanted && (!best || order(b->object().position()) < order(best->object().position()))) best = b;
    }
    return best;
}

game::BoxDescription* Autopilot::pickUp(engine::Object& box) {
    engine::Vec3 at = box.position();
    // Along the shop front, clear of the boxes at the delivery spots, then straight up to this one;
    // another box lying in the way may stop the walk short: the box is then reached from there.
    std::vector<engine::Vec2> way = routeTo(p_.feet(), {at.x, kAlongTheFront});
    way.push_back({at.x, at.z + 1.3f});
    p_.walkAlong(way, false);
    p_.lookAt(box.position() + engine::Vec3{0, 0.2f, 0});
    if (!p_.tap("ActionButtons/PickUp")) return nullptr;
    p_.w.run(1, kDt);
    game::BoxDescription* held = heldBox();
    if (held) boxNumbers_.push_back(held->instanceNo);
    return held;
}

bool Autopilot::shelve(const Refill& r) {
    if (!r.rack) return false;
    engine::Object& rack = r.rack->object();
    p_.walkAlong(routeTo(p_.feet(), frontOf(rack)));
    p_.lookAt(rack.position() + engine::Vec3{0, 0.9f, 0});
    if (p_.shown("ActionButtons/Door") && !p_.shown("ActionButtons/PutOnShelf")) {
        p_.tap("ActionButtons/Door");
        p_.w.run(0.6f, kDt);
    }
    if (!p_.tap("ActionButtons/PutOnShelf")) return false;
    p_.w.run(2.2f, kDt);  // the units jump on one every 0.2 s
    if (p_.shown("Panels/SetPricePanel")) {
        p_.tapAt("Panels/SetPricePanel/PriceSlider", {kPricePoint, 0.5f});
        p_.tap("Panels/SetPricePanel/OK");
    }
    binTheHeldBox();
    return true;
}

bool Autopilot::setUpStand(const Refill& kit) {
    if (!p_.tap("ActionButtons/OpenBox")) return false;
    p_.w.run(0.5f, kDt);
    engine::Vec3 space = p_.at(kit.space).position();
    p_.walkAlong(routeTo(p_.feet(), {space.x, space.z - 2.2f}));
    p_.lookAt(space + engine::Vec3{0, 0.9f, 0});
    if (!p_.tap("ActionButtons/SetUpStand")) return false;
    p_.w.run(0.5f, kDt);
    return true;
}

void Autopilot::binTheHeldBox() {
    p_.walkAlong(routeTo(p_.feet(), kBeforeTheBin));
    p_.lookAt(p_.at("Shop/Bin").position());
    p_.tap("ActionButtons/Bin");
    p_.w.run(1.5f, kDt);
}

}  // namespace bot
