// The "hash" command: a digest of the saved state and of the scene, to compare two runs.
#include "engine/state/store.h"
#include "sim/session.h"
#include "sim/state_digest.h"

namespace sim {

Json Session::hash(const Request&) {
    auto& store = world_->service<engine::Store>();
    std::string state = stateDigest(store, options_.dataDir);
    SceneDigest scene = sceneDigest(*world_);
    return {{"hash", bothDigests(state, scene.hex)},
            {"state", state},
            {"scene", scene.hex},
            {"keys", store.keys().size()},
            {"objects", scene.objects}};
}

}  // namespace sim
