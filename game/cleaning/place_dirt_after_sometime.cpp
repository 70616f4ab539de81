/*
 * Scatters a wave of garbage and footprints and keeps the dirt bar in step with the cleaning. The
 * button starts a delayed routine that pushes loose pieces out around the plane, places more on
 * spawn points and then lays the footprints. Garbage and footprints each have a count of what is
 * left and an armed flag, which together report the last piece once. The total of spawned objects
 * sets how much one cleaned piece takes off the bar. Each new bar target replaces the animation
 * that is still running.
 */
#include "game/cleaning/place_dirt_after_sometime.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"

namespace game {

namespace {
constexpr const char* kNoSpotLeft = "No available spawn points left.";

/// A uniformly random direction in the floor plane.
engine::Vec2 randomDirection(engine::Random& random) {
    float angle = random.floatInclusive(0.f, 2.f * 3.14159265f);
    return {std::cos(angle), std::sin(angle)};
}
}  // namespace

void PlaceDirtAfterSometime::start() {
    // Later reductions subtract from this target, so it has to begin at the fill the bar already
    // shows.
    if (ProgressBar) barTarget_ = ProgressBar->fillAmount();
    if (DirtLevelBg && barTarget_ <= 0) DirtLevelBg->setActive(false);
}

void PlaceDirtAfterSometime::OnBtn() { startRoutine("SpawnGarbageAfterDelay", SpawnGarbageAfterDelay()); }

engine::Routine PlaceDirtAfterSometime::SpawnGarbageAfterDelay() {
    co_await engine::Wait{delayBeforeSpawn};
    engine::Object* plane = GarbagePlaner.get();
    if (!plane) {
        world().log().error("PlaceDirtAfterSometime: the garbage plane (GarbagePlaner) is not assigned");
        co_return;
    }
    if (GarbagePrefabs.empty()) {
        world().log().error("PlaceDirtAfterSometime: no garbage templates (GarbagePrefabs)");
        co_return;
    }
    engine::Random& random = world().random();
    int count = random.rangeInclusive(minRandomGarbage, maxRandomGarbage);
    int maxValue = count + TotalGarbageCount;
    UpdateProgressBar(0, maxValue);
    engine::Vec3 centre = plane->position();
    int garbage = 0;
    for (int i = 0; i < count; ++i) {
        engine::Vec2 direction = randomDirection(random);
        float distance = random.floatInclusive(minSpawnRange, maxSpawnRange);
        // The floor lies in x and z, so the direction's y goes to z: around a centre at the
        // origin, direction (0, 1) and distance 2 give (0, spawnHeight, 2).
        engine::Object& piece = spawnGarbage(
            {centre.x + direction.x * distance, centre.y + spawnHeight, centre.z + direction.y * distance});
        ++garbage;
        auto* body = piece.get<engine::RigidBody>();
        // A template without a body gets one here, as the push below needs it.
        if (!body) body = &piece.add<engine::RigidBody>();
        engine::Vec3 push{random.floatInclusive(-1, 1), 0, random.floatInclusive(-1, 1)};
        // Normalizing gives each push the same strength whatever was drawn, and a zero vector has
        // no direction to normalize.
        if (push.length() > 0) body->addForce(push.normalized() * forceMagnitude, engine::ForceMode::Impulse);
        world().log().info("Object spawned and force applied. Total objects spawned: " +
                           std::to_string(totalObjectsSpawned));
    }
    for (int i = 0; i < TotalGarbageCount; ++i) {
        engine::Object* spot = GetUnusedSpawnPoint();
        if (!spot) {
            world().log().warning(kNoSpotLeft);
            break;
        }
        usedSpawnPoints.emplace_back(*spot);
        spawnGarbage(spot->position());
        ++garbage;
    }
    TotalGarbageCount = totalObjectsSpawned;
    // The new pieces are added to what is left, so garbage from an earlier wave must be cleaned
    // too before the objective completes.
    garbageLeft_ += garbage;
    garbageArmed_ = garbageLeft_ > 0;
    // There is no wait between the call with 0 and this one, so while kBarSeconds is above zero
    // the emptying animation is replaced before it can finish and report a clean floor.
    UpdateProgressBar(maxValue, maxValue);
    world().log().info("Total Garbage Count: " + std::to_string(maxValue));
    InstantiateDirtyFoorPrint();
}

// GarbagePrefabs must not be empty when this is called, because an index is drawn from its size;
// the routine checks that first. The total is raised here so that loose and placed pieces weigh
// the same on the bar.
engine::Object& PlaceDirtAfterSometime::spawnGarbage(engine::Vec3 position) {
    const engine::Template& t = GarbagePrefabs[static_cast<size_t>(
        world().random().indexBelow(static_cast<int>(GarbagePrefabs.size())))];
    ++totalObjectsSpawned;
    return world().instantiate(t, position, engine::Quat::identity());
}

void PlaceDirtAfterSometime::InstantiateDirtyFoorPrint() {
    cachedSpawnPoints = spawnPoints;
    if (!DirtyFoorPrint || spawnPoints.empty()) {
        world().log().error(
            "PlaceDirtAfterSometime: the footprint template (DirtyFoorPrint) or the spawn "
            "points are not set");
        return;
    }
    int drawn = world().random().rangeInclusive(minRandomFootprints, maxRandomFootprints);
    UpdateProgressBar(0, drawn);
    // Spots taken by garbage become free again here, so a footprint may share a spot with a
    // garbage piece.
    usedSpawnPoints.clear();
    int placed = 0;
    for (int i = 0; i < drawn; ++i) {
        engine::Object* spot = GetUnusedSpawnPoint();
        if (!spot) {
            world().log().warning(kNoSpotLeft);
            break;
        }
        usedSpawnPoints.emplace_back(*spot);
        world().instantiate(DirtyFoorPrint, spot->position(), spot->rotation());
        ++totalObjectsSpawned;
        ++placed;
    }
    // The target is what lies on the floor, so the last footprint cleaned can complete it.
    totalFootprintCount = placed;
    footprintsLeft_ += placed;
    footprintsArmed_ = footprintsLeft_ > 0;
    UpdateProgressBar(placed, placed);
    world().log().info("Total Footprint Count: " + std::to_string(totalFootprintCount));
}

// Draws evenly among the points that still exist and are not in use. It does not mark its choice:
// the caller has to add the point to usedSpawnPoints, or the next call may return it again.
engine::Object* PlaceDirtAfterSometime::GetUnusedSpawnPoint() {
    std::vector<engine::Object*> free;
    for (const auto& spot : spawnPoints) {
        engine::Object* s = spot.get();
        // A point listed twice is taken once, so it gets no double chance in the draw.
        if (!s || std::find(free.begin(), free.end(), s) != free.end()) continue;
        bool used = std::any_of(usedSpawnPoints.begin(), usedSpawnPoints.end(),
                                [s](const auto& u) { return u.get() == s; });
        if (!used) free.push_back(s);
    }
    if (free.empty()) return nullptr;
    return free[static_cast<size_t>(world().random().indexBelow(static_cast<int>(free.size())))];
}

void PlaceDirtAfterSometime::UpdateProgressBar(int value, int maxValue) {
    if (!ProgressBar) return;
    // No pieces (a wave that placed nothing) leaves the bar empty.
    float target = maxValue > 0 ? static_cast<float>(value) / static_cast<float>(maxValue) : 0.f;
    animateBarTo(std::clamp(target, 0.f, 1.f));
}

void PlaceDirtAfterSometime::ReduceProgressBar() {
    if (!ProgressBar) return;
    // Before anything was spawned a piece has no weight on the bar (a customer's footprint cleaned first).
    if (totalObjectsSpawned <= 0) return;
    ++cleanedObjectsCount;
    // Each piece comes off where the bar is heading, so pieces cleaned during an animation all count.
    float weight = 1.f / static_cast<float>(totalObjectsSpawned);
    // With four objects spawned each weighs 0.25, so from a full bar the targets run 0.75, 0.5,
    // 0.25 and 0.
    float target = barTarget_ - weight;
    // Rounding leaves a sliver after the last piece: less than half a piece is nothing.
    animateBarTo(target < weight / 2 ? 0.f : std::min(target, 1.f));
}

void PlaceDirtAfterSometime::animateBarTo(float target) {
    barTarget_ = target;
    // One animation at a time: a new target takes over from where the bar is now.
    stopRoutine("FillProgressBarSmoothly");
    startRoutine("FillProgressBarSmoothly", FillProgressBarSmoothly(target));
}

engine::Routine PlaceDirtAfterSometime::FillProgressBarSmoothly(float target) {
    engine::Image* bar = ProgressBar.get();
    if (!bar) co_return;
    float from = bar->fillAmount();
    float timer = 0;
    while (timer < kBarSeconds) {
        // Waiting before the first change means an animation replaced in the same frame has not
        // moved the bar. The handle is tested after each wait because the bar may be gone by then.
        co_await engine::NextFrame{};
        if (!ProgressBar) co_return;
        timer += world().time().deltaTime;
        // Halfway from 0.5 to 0.25 the bar stands at 0.375.
        ProgressBar->setFillAmount(from + std::clamp(timer / kBarSeconds, 0.f, 1.f) * (target - from));
    }
    ProgressBar->setFillAmount(target);
    if (target <= 0) {
        world().log().info("All dirty objects are cleaned. Resetting progress bar to zero.");
        // The answer is kept before the count is reset, so a bar that empties with nothing cleaned
        // does not raise the event.
        bool cleaned = cleanedObjectsCount > 0;
        cleanedObjectsCount = 0;
        if (DirtLevelBg) DirtLevelBg->setActive(false);
        // The event comes after the reset, so its listeners find the count at zero and the
        // background hidden.
        if (cleaned) AllCleaned.invoke();
    } else if (DirtLevelBg) {
        DirtLevelBg->setActive(true);
    }
}

// Returns true once for each arming, on the call that brings the count to zero: with two pieces
// left the calls give false, true and then false. Calls with nothing left change nothing, so the
// count cannot go below zero.
bool PlaceDirtAfterSometime::GarbageCleaned() {
    if (garbageLeft_ <= 0) return false;
    --garbageLeft_;
    if (garbageLeft_ > 0 || !garbageArmed_) return false;
    garbageArmed_ = false;
    return true;
}

// Follows the same steps as the garbage count but with its own counter and flag, so finishing one
// kind never completes the other.
bool PlaceDirtAfterSometime::FootprintCleaned() {
    if (footprintsLeft_ <= 0) return false;
    --footprintsLeft_;
    if (footprintsLeft_ > 0 || !footprintsArmed_) return false;
    footprintsArmed_ = false;
    return true;
}

}  // namespace game
