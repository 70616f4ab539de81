#pragma once
// The mess spawner on the game controller's GarbagePlaner: on request a wave of garbage scattered
// around the middle of the floor with a small push, more garbage on fixed spots, and footprints on
// fixed spots; and the dirt bar on the HUD that fills with each wave and shrinks with each piece cleaned.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/ui/widgets.h"

namespace game {

class PlaceDirtAfterSometime : public engine::Component {
public:
    engine::Handle<engine::Object> DirtLevelBg;  ///< the dirt panel, shown while the bar is above 0
    engine::Handle<engine::Image> ProgressBar;   ///< the dirt bar, fill 0..1
    std::vector<engine::Template> GarbagePrefabs;
    engine::Handle<engine::Object> GarbagePlaner;  ///< the floor plane: the centre of the scatter
    float spawnHeight = 0.5f;
    float forceMagnitude = 5;
    float delayBeforeSpawn = 2;  ///< seconds from the request to the wave
    float minSpawnRange = 1, maxSpawnRange = 5;
    std::vector<engine::Handle<engine::Object>> spawnPoints;  ///< fixed spots for garbage and footprints
    engine::Template DirtyFoorPrint;
    int minRandomFootprints = 1, maxRandomFootprints = 5;  ///< both included
    int minRandomGarbage = 5, maxRandomGarbage = 10;       ///< both included
    std::vector<engine::Handle<engine::Object>> usedSpawnPoints;
    std::vector<engine::Handle<engine::Object>> cachedSpawnPoints;
    int cleanedObjectsCount = 0;  ///< pieces cleaned since the bar last reached 0
    int totalObjectsSpawned = 0;  ///< every piece spawned, never reset
    int TotalGarbageCount = 0;    ///< pieces the next wave places on spots; after a wave, the pieces so far
    int totalFootprintCount = 0;  ///< footprints placed by the last wave
    /// Invoked when the bar empties because the last piece was cleaned.
    engine::Event<> AllCleaned;

    ENGINE_INSPECT(PlaceDirtAfterSometime, DirtLevelBg, ProgressBar, GarbagePrefabs, GarbagePlaner,
                   spawnHeight, forceMagnitude, delayBeforeSpawn, minSpawnRange, maxSpawnRange, spawnPoints,
                   DirtyFoorPrint, minRandomFootprints, maxRandomFootprints, minRandomGarbage,
                   maxRandomGarbage, usedSpawnPoints, cachedSpawnPoints, cleanedObjectsCount,
                   totalObjectsSpawned, TotalGarbageCount, totalFootprintCount, garbageLeft_, footprintsLeft_,
                   barTarget_)
    ENGINE_METHODS(PlaceDirtAfterSometime, OnBtn, ReduceProgressBar, UpdateProgressBar,
                   InstantiateDirtyFoorPrint, GarbageCleaned, FootprintCleaned)

    /// Starts one wave, delayBeforeSpawn seconds from now.
    void OnBtn();
    /// One piece was cleaned: the bar shrinks by one piece's weight.
    void ReduceProgressBar();
    /// Animates the bar to value / maxValue.
    void UpdateProgressBar(int value, int maxValue);
    void InstantiateDirtyFoorPrint();

    /// Counts a cleaned garbage piece; true exactly once per wave, for its last garbage piece.
    bool GarbageCleaned();
    /// Counts a cleaned footprint; true exactly once per wave, for its last footprint.
    bool FootprintCleaned();

    static constexpr float kBarSeconds = 1;

protected:
    void start() override;

private:
    engine::Routine SpawnGarbageAfterDelay();
    engine::Routine FillProgressBarSmoothly(float target);
    engine::Object* GetUnusedSpawnPoint();
    engine::Object& spawnGarbage(engine::Vec3 position);
    void animateBarTo(float target);

    int garbageLeft_ = 0;     ///< garbage of the waves not yet cleaned
    int footprintsLeft_ = 0;  ///< footprints of the waves not yet cleaned
    bool garbageArmed_ = false, footprintsArmed_ = false;
    float barTarget_ = 0;  ///< where the bar is heading: the running animation's target
};

}  // namespace game
