#pragma once
// Generation-counted handles. Every object and component owns a slot in its world's table; a handle
// remembers the slot and its generation and reads as empty once the slot's owner is destroyed (or the
// world is gone), so references between objects never dangle.
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

class SlotTable {
public:
    struct Slot {
        void* ptr = nullptr;
        uint32_t generation = 1;
    };

    uint32_t acquire(void* ptr);
    void release(uint32_t index);
    /// The pointer held at index when the generation still matches, else null.
    void* lookup(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size()) return nullptr;
        const Slot& s = slots_[index];
        return s.generation == generation ? s.ptr : nullptr;
    }
    uint32_t generation(uint32_t index) const { return slots_[index].generation; }
    /// Empties every slot; used when the world goes away.
    void releaseAll();

private:
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

/// What an object or component knows of its own slot.
struct SlotRef {
    std::shared_ptr<SlotTable> table;
    uint32_t index = 0;
    uint32_t generation = 0;
};

/// A non-owning reference that reads as null once its target is destroyed. T is engine::Object or a
/// class derived from engine::Component; both expose slotRef().
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) set(target->slotRef());
    }
    Handle(T& target) { set(target.slotRef()); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
    Handle(const Handle<U>& other) : table_(other.table_), index_(other.index_), generation_(other.generation_) {}

    T* get() const {
        if (!table_) return nullptr;
        void* p = table_->lookup(index_, generation_);
        if (!p) return nullptr;
        // Slots hold the base pointer (Object* or Component*); the handle was made from a T.
        return static_cast<T*>(static_cast<typename T::SlotBase*>(p));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { *this = Handle(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.get() == b; }

private:
    template <class U>
    friend class Handle;

    void set(const SlotRef& ref) {
        table_ = ref.table;
        index_ = ref.index;
        generation_ = ref.generation;
    }

    std::shared_ptr<SlotTable> table_;
    uint32_t index_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
