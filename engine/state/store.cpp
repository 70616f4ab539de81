/*
 * Places the saved state's file in the world's configured data folder.
 */
#include "engine/state/store.h"

#include <system_error>

#include "engine/core/world.h"

namespace engine {

namespace {
std::filesystem::path storeFile(World& world) {
    std::error_code ec;
    // SQLite creates a missing file but not its folder; an existing folder is no error.
    std::filesystem::create_directories(world.config().dataDir, ec);
    if (ec)
        world.log().error("cannot create the data folder '" + world.config().dataDir.string() +
                          "': " + ec.message());
    return world.config().dataDir / SavedState::fileName;
}
}  // namespace

// storeFile runs before the base constructor, which opens the file.
Store::Store(World& world) : SavedState(storeFile(world), world.log()) {}

}  // namespace engine
