#include "sim/bot/shop_routes.h"

#include <algorithm>

namespace bot {

namespace {

constexpr float kFrontAisle = 3.5f;
constexpr float kSideAisle = 5.6f;    ///< either side, between the stand spaces and the wall racks
constexpr float kStandsStart = 4.6f;  ///< the first row of stand spaces begins behind this z
constexpr float kFirstRowFront = 5.15f;
constexpr float kBetweenTheRows = 6.75f;
constexpr float kBackAisle = 9.7f;
constexpr float kReach = 1.9f;  ///< from a rack's middle to where the player stands
constexpr engine::Vec2 kInsideDoor{0, 1}, kOutsideDoor{0, -1.2f};
// Behind the counter and out: past its left end, then into the front aisle before the counter.
constexpr engine::Vec2 kCounterEnd{2.5f, 1.3f}, kBesideCounter{1.5f, 2.4f}, kBeforeCounter{1.5f, kFrontAisle};

bool outside(float z) { return z < -0.3f; }
bool behindTheCounter(engine::Vec2 at) { return at.x > 2.2f && at.y > 0 && at.y < 2.1f; }
bool amongTheStands(float z) { return z > kStandsStart; }
float aisleBeside(float x) { return x < 0 ? -kSideAisle : kSideAisle; }

}  // namespace

std::vector<engine::Vec2> routeTo(engine::Vec3 feet, engine::Vec2 to) {
    engine::Vec2 from{feet.x, feet.z};
    std::vector<engine::Vec2> way;
    bool sameSideInTheBack =
        amongTheStands(from.y) && amongTheStands(to.y) && aisleBeside(from.x) == aisleBeside(to.x);
    if (behindTheCounter(from) && !behindTheCounter(to))
        way.insert(way.end(), {kCounterEnd, kBesideCounter, kBeforeCounter});
    if (amongTheStands(from.y)) {
        way.push_back({aisleBeside(from.x), from.y});
        if (!sameSideInTheBack) way.push_back({aisleBeside(from.x), kFrontAisle});
    }
    if (outside(from.y) && !outside(to.y)) way.insert(way.end(), {kOutsideDoor, kInsideDoor});
    if (!outside(from.y) && outside(to.y)) way.insert(way.end(), {kInsideDoor, kOutsideDoor});
    if (amongTheStands(to.y)) {
        if (!sameSideInTheBack) way.push_back({aisleBeside(to.x), kFrontAisle});
        way.push_back({aisleBeside(to.x), to.y});
    }
    if (behindTheCounter(to) && !behindTheCounter(from))
        way.insert(way.end(), {kBeforeCounter, kBesideCounter, kCounterEnd});
    way.push_back(to);
    return way;
}

engine::Vec2 standingSpot(engine::Vec3 thing, engine::Vec2 chosen) {
    // Among the stands, stand in the aisle nearest the thing: before the first row, between the rows
    // (the second row's spaces stay empty), or along the back; never closer to a wall rack than its front.
    float x = std::clamp(thing.x, -kSideAisle, kSideAisle);
    if (thing.z > kBetweenTheRows + 1.5f) return {x, kBackAisle};
    if (thing.z > kFirstRowFront + 0.8f) return {x, kBetweenTheRows};
    if (thing.z > kStandsStart) return {x, kStandsStart - 0.1f};
    // The counter with a margin for the player's body.
    bool onTheCounter = chosen.x > 2.1f && chosen.x < 5.9f && chosen.y > 1.7f && chosen.y < 3.3f;
    return onTheCounter ? engine::Vec2{thing.x, kFrontAisle} : chosen;
}

engine::Vec2 frontOf(const engine::Object& rack) {
    // A rack faces -z in its own frame.
    engine::Vec3 at = rack.transformPoint({0, 0, -kReach});
    return {at.x, at.z};
}

}  // namespace bot
