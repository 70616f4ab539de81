/*
 * Forwards to the shared definition; without one, the name is a static string and nothing is
 * built.
 */
#include "engine/core/template.h"

namespace engine {

const std::string& Template::name() const {
    static const std::string empty;
    return def_ ? def_->name : empty;
}

void Template::build(Object& root) const {
    if (def_ && def_->build) def_->build(root);
}

}  // namespace engine
