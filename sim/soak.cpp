/*
 * Checks a played day twice over: first its money and box numbers against what was kept from the
 * day before, then the game against itself after a save and reopen. State is compared as text
 * snapshots taken on both sides of the reopen. One Soak object has to see the days in order,
 * because the closing balance, the number of boxes seen and the last box number carry over. A
 * failed check does not end the run; it adds a line to the list that is returned.
 */
#include "sim/soak.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "engine/format/format.h"
#include "game/core/saved_keys.h"
#include "game/stocking/items_available.h"
#include "sim/object_path.h"

namespace sim {

namespace {

/// Every saved value as text, by key.
std::map<std::string, std::string> savedValues(const engine::Store& store) {
    using T = engine::SavedState::ValueType;
    // Each value carries its type as a prefix, so an int 1 that comes back as the string "1"
    // counts as a change.
    std::map<std::string, std::string> out;
    for (const auto& key : store.keys()) {
        switch (store.typeOf(key)) {
            case T::Int:
                out[key] = "int " + std::to_string(store.getInt(key));
                break;
            case T::Float:
                out[key] = "float " + engine::format::general(store.getFloat(key));
                break;
            case T::String:
                out[key] = "string " + store.getString(key);
                break;
            case T::None:
                break;
        }
    }
    return out;
}

/// What each rack in use holds, as the shelves show it.
std::map<std::string, std::string> racks(engine::World& world) {
    // Holds paths and text instead of pointers, so the snapshot can be compared after the reopen.
    // Racks that are inactive in the hierarchy are left out.
    std::map<std::string, std::string> out;
    for (auto* r : world.findComponents<game::ItemsAvailable>())
        if (r->object().activeInHierarchy())
            out[pathOf(r->object())] = r->ItemName + " x" + std::to_string(r->items.size());
    return out;
}

// Unlike racks(), this does not filter out inactive racks. It looks at one moment only, so
// afterDay() runs it both before and after the reopen.
void unitsOnOneRackEach(engine::World& world, std::vector<std::string>& problems) {
    std::map<const engine::Object*, std::string> rackOf;
    for (auto* r : world.findComponents<game::ItemsAvailable>()) {
        std::string rack = pathOf(r->object());
        for (const auto& unit : r->items) {
            // Empty entries are no units and cannot clash, but they still count in the size
            // compared with the rack's own counter below.
            if (!unit) continue;
            // emplace keeps the first rack when the unit is already known, so the message can name
            // both places. A unit listed twice on the same rack is reported as well.
            auto [it, fresh] = rackOf.emplace(unit.get(), rack);
            if (!fresh)
                problems.push_back("unit " + pathOf(*unit) + " is on " + it->second + " and on " + rack);
        }
        if (static_cast<int>(r->items.size()) != r->occupied)
            problems.push_back(rack + " counts " + std::to_string(r->occupied) + " units and holds " +
                               std::to_string(r->items.size()));
    }
}

// Two passes, since neither map alone shows every difference. With a=1, b=2 before and b=3, c=4
// after, the first pass reports a as gone and b as changed, and the second reports c as new.
template <class Map>
void sameAfterReopening(const Map& before, const Map& after, const std::string& what,
                        std::vector<std::string>& problems) {
    for (const auto& [key, value] : before) {
        auto it = after.find(key);
        if (it == after.end()) {
            problems.push_back(what + " " + key + " (" + value + ") is gone after reopening");
        } else if (it->second != value) {
            problems.push_back(what + " " + key + " was " + value + ", reopened as " + it->second);
        }
    }
    for (const auto& [key, value] : after)
        if (!before.contains(key))
            problems.push_back(what + " " + key + " (" + value + ") is new after reopening");
}

}  // namespace

std::vector<std::string> Soak::afterDay(bot::Autopilot& pilot, const bot::DayReport& d) {
    std::vector<std::string> problems;
    std::string day = "day " + std::to_string(d.day) + ": ";
    using engine::format::money;
    if (!d.ledgerHolds())
        problems.push_back(day + "balance " + money(d.balance) + " is not " + money(d.opening) +
                           " + income " + money(d.income) + " - supplies " + money(d.supplies) + " - tax " +
                           money(d.tax) + " - permits " + money(d.permits));
    // The first day has no earlier balance and skips this. Half a cent of tolerance absorbs
    // floating-point noise: after ending with 100.00, opening with 100.004 passes and 100.01 is
    // reported.
    if (balance_ && std::abs(*balance_ - d.opening) >= 0.005)
        problems.push_back(day + "opened with " + money(d.opening) + ", the day before ended with " +
                           money(*balance_));
    // Kept even when a check failed, so the next day is measured against this day's end and one
    // gap is not reported again.
    balance_ = d.balance;

    const std::vector<int>& boxes = pilot.boxNumbers();
    // A set drops repeats, so 3, 4, 4 gives two distinct numbers out of three and is reported.
    std::set<int> distinct(boxes.begin(), boxes.end());
    if (distinct.size() != boxes.size()) problems.push_back(day + "a box number was given twice");
    // Looks only at boxes added since the last call. With two seen and a last box of 2, the list
    // 1, 2, 3, 5 compares 3 and 5 with 2.
    for (size_t i = boxesSeen_; i < boxes.size(); ++i)
        if (boxes[i] <= lastBox_)
            problems.push_back(day + "box " + std::to_string(boxes[i]) + " came after box " +
                               std::to_string(lastBox_));
    // The guard matters: max_element on an empty range returns its end, which must not be
    // dereferenced. A day without new boxes keeps the old number.
    if (boxes.size() > boxesSeen_)
        lastBox_ = *std::max_element(boxes.begin() + static_cast<long>(boxesSeen_), boxes.end());
    boxesSeen_ = boxes.size();

    bot::ShopPlayer& p = pilot.player();
    unitsOnOneRackEach(p.w.world(), problems);
    // Writes the state out before the snapshots and the reopen, so that what is reopened matches
    // what was in memory.
    p.store().flush();
    auto valuesBefore = savedValues(p.store());
    auto racksBefore = racks(p.w.world());
    std::string cashBefore = p.text("HUD/CashPanel/Cash");
    pilot.reopen();
    // Gathered apart from the other problems so that the day can be put in front of each line at
    // the end.
    std::vector<std::string> reopened;
    sameAfterReopening(valuesBefore, savedValues(p.store()), "saved key", reopened);
    sameAfterReopening(racksBefore, racks(p.w.world()), "rack", reopened);
    if (p.text("HUD/CashPanel/Cash") != cashBefore)
        reopened.push_back("the cash showed " + cashBefore + ", reopened as " + p.text("HUD/CashPanel/Cash"));
    unitsOnOneRackEach(p.w.world(), reopened);
    for (auto& r : reopened) problems.push_back(day + r);
    return problems;
}

}  // namespace sim
