#pragma once
// A parachute load flies from a start point to an end point and drops a random number of wooden
// crates on free spots, one crate per spot. Each time it is enabled it starts over: the last drop's
// crates are cleared and the load flies again from the start.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/template.h"

namespace game {

class ParachuteOnMain : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> woodenBoxSpawnPoints;  ///< each used at most once per drop
    engine::Handle<engine::Object> startingPoint;
    engine::Handle<engine::Object> endingPoint;
    engine::Handle<engine::Object> objectToMove;  ///< the load that flies
    engine::Template woodenBoxPrefab;
    float moveDuration = 3;  ///< seconds of flight
    std::vector<int> usedSpawnPointIndices;
    std::vector<engine::Handle<engine::Object>> instantiatedWoodenBoxes;

    ENGINE_INSPECT(ParachuteOnMain, woodenBoxSpawnPoints, startingPoint, endingPoint, objectToMove,
                   woodenBoxPrefab, moveDuration, usedSpawnPointIndices, instantiatedWoodenBoxes)
    ENGINE_METHODS(ParachuteOnMain, RestartMovement)

    void RestartMovement();

    static constexpr int kMinBoxes = 5;
    static constexpr int kMaxBoxes = 14;
    static constexpr const char* kLandedLog = "Object reached the end point.";

protected:
    void onEnable() override { RestartMovement(); }

private:
    engine::Routine MoveObject();
    void InstantiateWoodenBoxes(int numberOfWoodenBoxes);
    int GetUnusedSpawnPointIndex();

    engine::RoutineId flight_{};
};

}  // namespace game
