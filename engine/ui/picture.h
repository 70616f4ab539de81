#pragma once
// Named pictures (sprites): the client draws them (placeholder art with the name is fine); the game
// only compares names and reads native sizes.
#include <string>

#include "engine/core/inspect.h"
#include "engine/core/math.h"

namespace engine {

struct Picture {
    std::string name;    ///< empty: no picture
    Vec2 nativeSize{64, 64};  ///< pixels
    explicit operator bool() const { return !name.empty(); }
    friend bool operator==(const Picture& a, const Picture& b) { return a.name == b.name; }
};

inline void inspectValue(Inspector& in, const Picture& p) { in.value(std::string_view(p.name)); }

}  // namespace engine
