#pragma once
// The world: every object, the frame loop, timed routines, scenes and services.
//
// World::step(dt), in this order:
//  1. scaled dt = dt x time scale; game time advances by it;
//  2. fixed steps of 0.02 s of scaled time, as many as have accumulated (at most maxFixedSteps),
//     each: start for every active, enabled component that has not started, then fixedUpdate on
//     every started one, then each service's fixedStep (physics and its trigger and contact
//     callbacks, which reach started components only);
//  3. start for components switched on meanwhile (or all of them in a frame without fixed steps);
//  4. update on every active, enabled component, in creation order;
//  5. timed routines whose wait is over resume;
//  6. services advance (animation, tweens, navigation agents);
//  7. lateUpdate;
//  8. objects and components destroyed during the frame are removed;
//  9. a scene load that has finished switches scenes.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/service.h"
#include "engine/core/template.h"
#include "engine/log/log.h"

namespace engine {

struct WorldConfig {
    std::filesystem::path dataDir = ".";  ///< where saved state and data files live
    uint64_t seed = 1;
    float fixedDeltaTime = 0.02f;  ///< seconds of scaled time per fixed step
    int maxFixedSteps = 8;         ///< catch-up cap; time beyond it is dropped
    int sceneLoadFrames = 3;       ///< frames an asynchronous load takes before it switches
};

struct Time {
    float deltaTime = 0;          ///< scaled seconds of this frame (the fixed step inside fixedUpdate)
    float unscaledDeltaTime = 0;  ///< real seconds of this frame
    double time = 0;              ///< scaled seconds since the world began
    double unscaledTime = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

/// Progress of an asynchronous scene load, read by loading screens each frame.
struct SceneLoad {
    std::string scene;
    float progress = 0;  ///< 0..0.9 while loading, 0.9 for at least one frame, 1 once switched
    bool isDone = false;
    int framesLeft = 0;
};

class World {
public:
    using SceneBuilder = std::function<void(World&)>;

    explicit World(WorldConfig config = {});
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    const WorldConfig& config() const { return config_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    const Time& time() const { return time_; }
    void setTimeScale(float scale);

    /// One frame of dt real seconds.
    void step(float dt);
    bool inFrame() const { return inFrame_; }

    // Objects
    Object& create(std::string name, Object* parent = nullptr);
    /// A copy of a template, named after it followed by "(Clone)", woken after it is built.
    Object& instantiate(const Template& tmpl, Object* parent = nullptr);
    Object& instantiate(const Template& tmpl, Vec3 position, Quat rotation, Object* parent = nullptr);
    /// Removed at the end of the frame (at once when called outside a frame). Asked from inside a
    /// lifecycle callback outside a frame, it waits until the outermost destroy or scene switch ends
    /// (or the next frame end), so no callback is left holding a freed object.
    void destroy(Object& object);
    void destroy(Component& component);
    /// Survives scene loads. Only root objects are kept: a child is first moved to the scene root
    /// (keeping its world pose), with a warning naming it and its old parent.
    void dontDestroyOnLoad(Object& object);

    /// Creates an object with one component (a test and tool convenience).
    template <class T>
    T& spawn(std::string name) {
        return create(std::move(name)).add<T>();
    }

    const std::vector<Object*>& roots() const { return roots_; }
    /// First active object with the tag, in scene order.
    Object* findWithTag(std::string_view tag) const;
    std::vector<Object*> findAllWithTag(std::string_view tag) const;
    /// First active object with the name, or at a "/"-separated path from a root.
    Object* find(std::string_view nameOrPath) const;
    template <class T>
    T* findComponent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findComponents(bool includeInactive = false) const;
    /// Visits objects in scene order (roots in order, depth first).
    void forEachObject(const std::function<void(Object&)>& f, bool includeInactive = true) const;

    /// Defers waking of components added meanwhile until the outermost scope ends, so builders can
    /// wire fields first (as an editor's saved scene would).
    class BuildScope {
    public:
        explicit BuildScope(World& w) : w_(w), mark_(w.wakeQueue_.size()) { ++w_.buildDepth_; }
        ~BuildScope() { w_.endBuild(mark_); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        World& w_;
        size_t mark_;  // wake entries before it belong to an outer pass still running
    };

    // Scenes
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    std::vector<std::string> sceneNames() const;
    /// Switches at the end of the current frame, or at once outside a frame.
    void loadScene(std::string name);
    /// Loads over sceneLoadFrames frames (progress up to 0.9), then switches at the end of the next
    /// frame (progress 1, isDone); the returned progress is updated each frame.
    std::shared_ptr<const SceneLoad> loadSceneAsync(std::string name);
    const std::string& activeScene() const { return activeScene_; }
    /// Inside a scene switch: the old scene going, the new one being built and woken.
    bool switchingScene() const { return switching_; }

    // Services
    template <class T>
    T& service();
    template <class T>
    T* findService() const;

    // Platform notifications
    void setFocus(bool hasFocus);
    bool hasFocus() const { return hasFocus_; }

    // Routines (components start them through their own methods)
    Scheduler& scheduler() { return scheduler_; }

    /// The component whose callback runs now (awake, onEnable, start, a frame hook, a routine's
    /// stretch, a physics message); null between them. Tweens without a target started meanwhile
    /// end with it.
    Component* runningComponent() const { return running_; }
    /// Makes `c` the running component while it lives; the one before comes back after.
    class RunningScope {
    public:
        RunningScope(World& w, Component* c) : w_(w), before_(w.running_) { w_.running_ = c; }
        ~RunningScope() { w_.running_ = before_; }
        RunningScope(const RunningScope&) = delete;
        RunningScope& operator=(const RunningScope&) = delete;

    private:
        World& w_;
        Component* before_;
    };

    size_t objectCount() const { return objects_.size(); }
    /// Grows whenever any object's transform is set; lets physics skip re-syncing unmoved worlds.
    uint64_t transformEpoch() const { return transformEpoch_; }
    /// Grows whenever an object changes parent; lets physics skip re-judging which body owns what.
    uint64_t hierarchyEpoch() const { return hierarchyEpoch_; }

private:
    friend class Object;
    friend class Component;

    void registerObject(Object& o);
    void registerComponent(Component& c);
    void endBuild(size_t mark);
    /// Marks a stretch in which lifecycle callbacks run; out of a frame, destroys asked meanwhile
    /// are queued. A scope that ends a teardown (flush) removes them when the outermost one ends.
    class CallbackScope {
    public:
        CallbackScope(World& w, bool flush) : w_(w), flush_(flush) { ++w_.callbackDepth_; }
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

    private:
        World& w_;
        bool flush_;
    };
    void destroyQueued();
    void wake(Component& c);
    void activate(Object& o);    // after o became active in the hierarchy
    void deactivate(Object& o);  // after o stopped being active in the hierarchy
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void destroyNow(Object& o);
    void destroyComponentNow(Component& c);
    void removeRoot(Object& o);
    void addRoot(Object& o);
    void runFixedSteps(float scaledDt);
    void runStarts();
    void flushDestroyed();
    void forget(Component* c);  // a destroyed component leaves every list
    void runHook(int hook);     // 0 update, 1 fixedUpdate, 2 lateUpdate
    void switchScene(const std::string& name);
    void advanceLoads();

    WorldConfig config_;
    Log log_;
    Random random_;
    Time time_;
    FrameClock clock_;
    Scheduler scheduler_{clock_};
    std::shared_ptr<SlotTable> slots_ = std::make_shared<SlotTable>();

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<Object*> roots_;
    std::vector<Component*> components_;  // creation order; null where removed
    // Components that may override update, fixedUpdate, lateUpdate (in that index order).
    std::vector<Component*> hookLists_[3];
    std::vector<Component*> startQueue_;
    std::vector<Component*> wakeQueue_;
    std::vector<Object*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    uint64_t transformEpoch_ = 0;
    uint64_t hierarchyEpoch_ = 0;
    Component* running_ = nullptr;
    bool switching_ = false;
    bool componentsRemoved_ = false;  // components_ holds nulls to compact at frame end
    int buildDepth_ = 0;
    int callbackDepth_ = 0;
    bool inFrame_ = false;
    bool hasFocus_ = true;
    double fixedAccumulator_ = 0;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    uint32_t activeSceneId_ = 1;
    std::string pendingScene_;
    std::shared_ptr<SceneLoad> asyncLoad_;

    std::vector<std::pair<std::type_index, std::unique_ptr<Service>>> services_;
};

template <class T>
T* World::findComponent(bool includeInactive) const {
    for (Object* r : roots_)
        if (T* t = r->getInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> World::findComponents(bool includeInactive) const {
    std::vector<T*> out;
    for (Object* r : roots_) {
        auto part = r->getAllInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

template <class T>
T& World::service() {
    if (T* s = findService<T>()) return *s;
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    services_.emplace_back(std::type_index(typeid(T)), std::move(s));
    return ref;
}

template <class T>
T* World::findService() const {
    for (auto& [type, s] : services_)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
}

}  // namespace engine
