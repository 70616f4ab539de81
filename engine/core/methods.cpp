/*
 * Builds the BadArguments errors for arguments that do not fit a bound operation.
 */
#include "engine/core/methods.h"

#include "engine/core/object.h"

namespace engine::bound {

void fail(size_t index, std::string_view what) {
    // Indexes count from zero, messages from one: index 0 reads "argument 1".
    throw BadArguments("argument " + std::to_string(index + 1) + " " + std::string(what));
}

Component* componentOn(Object* object, size_t index, std::string_view type, Component* found) {
    if (!found)
        fail(index,
             "must name an object with a " + std::string(type) + " ('" + object->name() + "' has none)");
    return found;
}

}  // namespace engine::bound
