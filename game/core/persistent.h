#pragma once
// Managers that live for the whole run keep the first copy and drop every later one (a scene loaded
// again builds its own copy).
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace game {

/// Asks `keeper` to destroy `copy` on the next frame. The copy is switched off at once: destroying an
/// object from inside its own awake would pull it from under the world's wake pass.
void dropDuplicate(engine::Component& copy, engine::Component& keeper);

/// Makes `self` the instance and keeps it across scene loads when `instance` is empty; otherwise drops
/// self's object. Returns whether self is the instance.
template <class T>
bool keepFirstInstance(T& self, engine::Handle<T>& instance) {
    if (T* live = instance.get(); live && live != &self) {
        dropDuplicate(self, *live);
        return false;
    }
    instance = engine::Handle<T>(self);
    self.world().dontDestroyOnLoad(self.object());
    return true;
}

}  // namespace game
