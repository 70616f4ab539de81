#include "sim/player_eye.h"

#include <algorithm>

namespace sim {

std::optional<PlayerEye> findPlayerEye(engine::World& world) {
    std::optional<PlayerEye> found;
    world.forEachObject(
        [&](engine::Object& o) {
            if (found) return;
            for (auto& c : o.components()) {
                if (!c->enabled() ||
                    std::ranges::find(kPlayerEyeComponents, c->typeName()) == std::end(kPlayerEyeComponents))
                    continue;
                engine::Object* eye = &o;
                found = PlayerEye{eye, [eye](engine::Vec3 target) { eye->lookAt(target); }};
                return;
            }
        },
        /*includeInactive=*/false);
    return found;
}

}  // namespace sim
