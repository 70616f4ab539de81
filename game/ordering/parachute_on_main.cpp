/*
 * Runs a timed flight and the crate drop that ends it, as a routine that advances once per frame.
 * A restart resets the crates and the used spots, which otherwise stay as the last drop left them.
 */
#include "game/ordering/parachute_on_main.h"

#include <algorithm>

#include "engine/core/world.h"

namespace game {

void ParachuteOnMain::RestartMovement() {
    // The old flight is stopped first, or it could go on moving the load and drop its own crates
    // after the clearing below.
    stopRoutine(flight_);
    for (auto& box : instantiatedWoodenBoxes)
        if (box) world().destroy(*box);
    instantiatedWoodenBoxes.clear();
    usedSpawnPointIndices.clear();
    if (!objectToMove || !startingPoint || !endingPoint) {
        world().log().error("ParachuteOnMain on '" + object().name() +
                            "' needs an object to move, a starting point and an ending point");
        return;
    }
    // A finished flight leaves the load inactive.
    objectToMove->setActive(true);
    flight_ = startRoutine("MoveObject", MoveObject());
}

engine::Routine ParachuteOnMain::MoveObject() {
    const engine::Vec3 from = startingPoint->position(), to = endingPoint->position();
    float elapsed = 0;
    // A duration of 0 skips the loop, and with it the division, so the load lands at once.
    while (elapsed < moveDuration) {
        // The load may be gone after a frame's wait; the flight then ends without crates.
        if (!objectToMove) co_return;
        objectToMove->setPosition(engine::lerp(from, to, std::clamp(elapsed / moveDuration, 0.f, 1.f)));
        elapsed += world().time().deltaTime;
        co_await engine::NextFrame{};
    }
    if (!objectToMove) co_return;
    // The loop's last step usually falls short of the end, so the exact point is set here.
    objectToMove->setPosition(to);
    world().log().info(kLandedLog);
    InstantiateWoodenBoxes(world().random().rangeInclusive(kMinBoxes, kMaxBoxes));
    objectToMove->setActive(false);
}

void ParachuteOnMain::InstantiateWoodenBoxes(int numberOfWoodenBoxes) {
    if (!woodenBoxPrefab) {
        world().log().error("ParachuteOnMain on '" + object().name() + "' has no crate template");
        return;
    }
    for (int i = 0; i < numberOfWoodenBoxes; ++i) {
        int spot = GetUnusedSpawnPointIndex();
        // With 8 spots and 14 crates asked for, the last 6 passes find nothing free and add
        // nothing.
        if (spot < 0) continue;
        const auto& point = woodenBoxSpawnPoints[static_cast<size_t>(spot)];
        // The spot already counts as used, so this crate is left out rather than placed elsewhere.
        if (!point) continue;
        instantiatedWoodenBoxes.emplace_back(
            world().instantiate(woodenBoxPrefab, point->position(), engine::Quat::identity()));
    }
}

// Draws once from a list of the free indices instead of retrying: with 0 and 2 used out of four,
// the list is {1, 3} and a draw of 1 picks spot 3.
int ParachuteOnMain::GetUnusedSpawnPointIndex() {
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(woodenBoxSpawnPoints.size()); ++i)
        if (std::find(usedSpawnPointIndices.begin(), usedSpawnPointIndices.end(), i) ==
            usedSpawnPointIndices.end())
            free.push_back(i);
    if (free.empty()) return -1;
    int picked = free[static_cast<size_t>(world().random().indexBelow(static_cast<int>(free.size())))];
    usedSpawnPointIndices.push_back(picked);
    return picked;
}

}  // namespace game
