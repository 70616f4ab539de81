#pragma once
// A stable hash of asset names (FNV-1a), so placeholder pictures and sounds are the same every run.
#include <cstdint>
#include <string_view>

namespace client {

constexpr uint32_t nameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

}  // namespace client
