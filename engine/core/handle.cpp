/*
 * Hands out slots for handles, reusing the most recently released index before growing the table.
 */
#include "engine/core/handle.h"

namespace engine {

uint32_t SlotTable::acquire(void* ptr) {
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(slots_.size());
        slots_.push_back({});
    }
    slots_[index].ptr = ptr;
    return index;
}

void SlotTable::release(uint32_t index) {
    Slot& s = slots_[index];
    s.ptr = nullptr;
    // A handle holding generation 1 misses once this is 2, even after the index is reused.
    ++s.generation;
    free_.push_back(index);
}

void SlotTable::releaseAll() {
    for (auto& s : slots_) {
        if (s.ptr) ++s.generation;
        s.ptr = nullptr;
    }
}

}  // namespace engine
