#include "engine/platform/platform.h"

#include "engine/core/world.h"

namespace engine {

Platform::Platform(World& world) : services_(world.log(), world.config().dataDir) {}

}  // namespace engine
