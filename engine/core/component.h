#pragma once
// Components: behaviour attached to an object. The world calls the lifecycle in this order:
// awake (once, when the object is first active), onEnable, start (before the first update),
// fixedUpdate / update / lateUpdate every frame, onDisable, onDestroy.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/inspect.h"
#include "engine/core/math.h"
#include "engine/core/methods.h"
#include "engine/core/routine.h"

namespace engine {

class Object;
class World;

/// A physics contact as the colliding components see it.
struct Contact {
    Object* other = nullptr;
    Vec3 point;
    Vec3 normal;
    Vec3 relativeVelocity;
};

class Component {
public:
    using SlotBase = Component;

    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    Object& object() const { return *object_; }
    World& world() const;
    const SlotRef& slotRef() const { return slot_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// The object is active in the hierarchy and this component is enabled.
    bool isActiveAndEnabled() const;
    /// Its start has run (every update, fixedUpdate and physics callback of an enabled component
    /// comes after it).
    bool hasStarted() const { return started_; }

    /// Shorthands for the object's lookups.
    template <class T>
    T* get() const;

    /// Starts a timed routine; it ends when this component's object is deactivated or destroyed.
    RoutineId startRoutine(Routine routine);
    RoutineId startRoutine(std::string name, Routine routine);
    void stopRoutine(RoutineId id);
    /// Stops every routine of that name started by this component.
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    virtual std::string_view typeName() const { return "Component"; }
    virtual void inspect(Inspector&) {}
    /// Adds the bound operations (ENGINE_METHODS) that buttons, events and tools may call.
    virtual void methods(BoundMethods&) {}

    // Lifecycle and messages, called by the world. The base per-frame callbacks mark themselves as
    // not overridden the first time they run, so the frame loop skips them from then on (do not call
    // them from an override).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() { frameHooks_ &= ~kUpdateHook; }
    virtual void fixedUpdate() { frameHooks_ &= ~kFixedHook; }
    virtual void lateUpdate() { frameHooks_ &= ~kLateHook; }
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Object& /*other*/) {}
    virtual void onTriggerExit(Object& /*other*/) {}
    virtual void onCollisionEnter(const Contact& /*contact*/) {}
    virtual void onTriggerEnter2D(Object& /*other*/) {}
    virtual void onTriggerExit2D(Object& /*other*/) {}
    virtual void onApplicationFocus(bool /*hasFocus*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

private:
    friend class World;
    friend class Object;

    static constexpr uint8_t kUpdateHook = 1, kFixedHook = 2, kLateHook = 4;
    /// Runs the per-frame callback if it may be overridden and the component is live.
    bool runs(uint8_t hook) const;

    Object* object_ = nullptr;
    SlotRef slot_;
    uint8_t frameHooks_ = kUpdateHook | kFixedHook | kLateHook;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;    // waiting in the world's start queue
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
    bool destroying_ = false;
};

/// Handle to the component itself, typed as its own class.
template <class T>
Handle<T> handleOf(T& component) {
    return Handle<T>(component);
}

}  // namespace engine

#include "engine/core/object.h"

template <class T>
T* engine::Component::get() const {
    return object_->get<T>();
}

inline bool engine::Component::runs(uint8_t hook) const {
    return (frameHooks_ & hook) && started_ && enabled_ && object_->activeInHierarchy();
}
