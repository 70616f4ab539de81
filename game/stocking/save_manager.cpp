/*
 * Puts saved shipment boxes back into the scene, one after another, from records in the key-value
 * store. awake() publishes the instance and starts the Restore routine, which waits briefly,
 * gathers the box numbers worth visiting from the store's keys and hands each to restoreBox when
 * its turn comes. restoreBox checks the record, the template index and the catalog before it
 * creates anything, so a record it rejects costs only that box and the later ones still come back.
 */
#include "game/stocking/save_manager.h"

#include <algorithm>
#include <charconv>

#include "engine/core/world.h"
#include "engine/state/store.h"
#include "game/core/game_manager.h"
#include "game/core/saved_keys.h"
#include "game/stocking/box_description.h"

namespace game {

void SaveManager::awake() {
    Instance = engine::handleOf(*this);
    startRoutine("Restore", Restore());
}

engine::Routine SaveManager::Restore() {
    co_await engine::Wait{kFirstDelay};
    auto& store = world().service<engine::Store>();
    if (!store.has(keys::TotalCBoxes)) co_return;
    // Box numbers still come back one every kPerBox, but only those with a saved record are visited:
    // a damaged, huge count ends at the last record instead of walking on for years.
    int at = 1;
    for (int n : savedBoxNumbers(store.getCount(keys::TotalCBoxes))) {
        // The wait covers the gap since the previous number, so a box keeps its place in time even
        // when lower numbers have no record: for records 1, 2 and 5 the waits are 0, 0.2 and 0.6
        // s. A box that restoreBox skips still uses up its turn.
        if (n > at) co_await engine::Wait{kPerBox * static_cast<float>(n - at)};
        at = n;
        restoreBox(n);
    }
}

std::vector<int> SaveManager::savedBoxNumbers(int total) {
    std::vector<int> numbers;
    for (const std::string& key : world().service<engine::Store>().keys()) {
        if (!key.ends_with(keys::Bavailable)) continue;
        const std::string_view digits(key.data(), key.size() - keys::Bavailable.size());
        int n = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
        // The whole prefix must be one plain number: ec catches overflow, the end test drops
        // "12x", and refusing a leading zero keeps "07" from naming box 7 a second time.
        if (!digits.empty() && digits.front() != '0' && ec == std::errc{} &&
            end == digits.data() + digits.size() && n >= 1 && n <= total)
            numbers.push_back(n);
    }
    // Restore takes differences between neighbours, so the numbers must ascend; as text, "10"
    // would come before "2".
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

void SaveManager::restoreBox(int n) {
    auto& store = world().service<engine::Store>();
    auto key = [n](std::string_view suffix) { return keys::join(n, suffix); };
    if (store.getInt(key(keys::Bavailable)) != 1) return;
    std::string type = store.getString(key(keys::BBoxType));
    if (type != "Furniture" && type != "Cloth") return;

    int index = store.getInt(key(keys::BItemType));
    // Tested while still signed, because a negative index cast to size_t would turn into a huge
    // one.
    if (index < 0 || index >= static_cast<int>(furnitureboxesPrefab.size())) {
        world().log().error("saved box " + std::to_string(n) + " names box template " +
                            std::to_string(index) + ", but there are " +
                            std::to_string(furnitureboxesPrefab.size()) + "; it is skipped");
        return;
    }
    const engine::Template& tmpl = furnitureboxesPrefab[static_cast<size_t>(index)];
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->findByDeliveryName(tmpl.name())) {
        world().log().error("saved box " + std::to_string(n) + ": no catalog record named '" + tmpl.name() +
                            "'; it is skipped");
        return;
    }
    engine::Vec3 pos{store.getFloat(key(keys::BPosX)), store.getFloat(key(keys::BPosY)),
                     store.getFloat(key(keys::BPosZ))};
    engine::Vec3 euler{store.getFloat(key(keys::BRotationX)), store.getFloat(key(keys::BRotationY)),
                       store.getFloat(key(keys::BRotationZ))};
    engine::Object& copy = world().instantiate(tmpl, pos, engine::Quat::euler(euler));
    BoxDescription* box = copy.get<BoxDescription>();
    if (!box) {
        world().log().error("box template '" + tmpl.name() + "' has no BoxDescription; saved box " +
                            std::to_string(n) + " is skipped");
        // The copy is already in the world by now, so it has to be removed again.
        world().destroy(copy);
        return;
    }
    box->Placements(store.getInt(key(keys::BPlacesFilled)));
    box->instanceNo = n;
    box->InitializeBox();
}

}  // namespace game
