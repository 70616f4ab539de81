#pragma once
// Digests that tell two runs apart: one of the saved state (every key's type and value, floats by their
// bits, and the data folder's other files, such as the queue of orders) and one of the scene (its
// name and each object's path, active flag and position in millimetres). Independent of the data
// folder's name.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/world.h"
#include "engine/state/store.h"

namespace sim {

struct SceneDigest {
    std::string hex;
    int64_t objects = 0;
};

std::string stateDigest(const engine::Store& store, const std::filesystem::path& dataDir);
SceneDigest sceneDigest(engine::World& world);
/// The state's and the scene's digests as one: the "hash" of the automation protocol.
std::string bothDigests(const std::string& state, const std::string& scene);

}  // namespace sim
