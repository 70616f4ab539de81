#include "engine/core/world.h"

#include <algorithm>
#include <cmath>

namespace engine {

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {
    time_.fixedDeltaTime = config_.fixedDeltaTime;
}

World::~World() {
    // Objects go first (their components may still talk to services), then services.
    inFrame_ = false;
    while (!roots_.empty()) destroyNow(*roots_.back());
    while (!services_.empty()) services_.pop_back();
    slots_->releaseAll();
}

void World::setTimeScale(float scale) { time_.timeScale = std::max(0.f, scale); }

// ---- frame ---------------------------------------------------------------------------------

void World::step(float dt) {
    // Destroys asked while waking outside a frame happen before this frame's updates.
    destroyQueued();
    inFrame_ = true;
    dt = std::max(0.f, dt);
    float scaled = dt * time_.timeScale;
    time_.unscaledDeltaTime = dt;
    time_.deltaTime = scaled;
    time_.time += scaled;
    time_.unscaledTime += dt;
    ++time_.frameCount;
    clock_ = {time_.time, time_.unscaledTime, time_.frameCount};

    runFixedSteps(scaled);
    runStarts();  // components switched on during the fixed steps, or in a frame without any
    runHook(0);
    scheduler_.resumeDue();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->advance(scaled);
    runHook(2);
    flushDestroyed();
    advanceLoads();
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->endFrame(dt);
    inFrame_ = false;
}

void World::runFixedSteps(float scaledDt) {
    double step = config_.fixedDeltaTime;
    fixedAccumulator_ += scaledDt;
    int steps = 0;
    while (fixedAccumulator_ + 1e-7 >= step && steps < config_.maxFixedSteps) {
        // Start comes before a component's first fixedUpdate and physics callback, also for one
        // switched on by the previous step's callbacks.
        runStarts();
        time_.inFixedStep = true;
        time_.deltaTime = config_.fixedDeltaTime;
        runHook(1);
        for (size_t i = 0; i < services_.size(); ++i) services_[i].second->fixedStep(config_.fixedDeltaTime);
        time_.inFixedStep = false;
        time_.deltaTime = scaledDt;
        fixedAccumulator_ -= step;
        ++steps;
    }
    // Past the catch-up cap the backlog is dropped rather than carried into later frames.
    if (fixedAccumulator_ >= step) fixedAccumulator_ = std::fmod(fixedAccumulator_, step);
}

void World::runStarts() {
    // Only components enabled since the last pass wait here (enableComponent queues them); one that
    // was switched off again before its turn is queued anew by its next onEnable. Starts may enable
    // more; they join this pass.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->awoken_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        RunningScope running(*this, c);
        c->start();
    }
    startQueue_.clear();
}

// ---- objects and components ----------------------------------------------------------------

Object& World::create(std::string name, Object* parent) {
    auto owned = std::make_unique<Object>(*this, std::move(name));
    Object& o = *owned;
    o.storageIndex_ = objects_.size();
    objects_.push_back(std::move(owned));
    registerObject(o);
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        o.sceneId_ = activeSceneId_;
        addRoot(o);
    }
    return o;
}

void World::registerObject(Object& o) {
    uint32_t index = slots_->acquire(&o);
    o.slot_ = {slots_, index, slots_->generation(index)};
}

void World::registerComponent(Component& c) {
    uint32_t index = slots_->acquire(static_cast<Component*>(&c));
    c.slot_ = {slots_, index, slots_->generation(index)};
    components_.push_back(&c);
    for (auto& list : hookLists_) list.push_back(&c);
    if (!c.object_->activeInHierarchy_) return;
    if (buildDepth_ > 0) {
        wakeQueue_.push_back(&c);
    } else {
        wake(c);
    }
}

void World::endBuild(size_t mark) {
    if (--buildDepth_ > 0) return;
    // A template made in awake wakes its own entries (from its mark) before that awake returns;
    // the outer pass goes on with the rest.
    for (size_t i = mark; i < wakeQueue_.size(); ++i) {
        if (Component* c = wakeQueue_[i]) wake(*c);
    }
    wakeQueue_.resize(mark);
}

World::CallbackScope::~CallbackScope() {
    if (--w_.callbackDepth_ == 0 && flush_ && !w_.inFrame_) w_.destroyQueued();
}

void World::wake(Component& c) {
    if (c.destroying_ || !c.object_->activeInHierarchy_) return;
    CallbackScope scope(*this, false);
    RunningScope running(*this, &c);
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    enableComponent(c);
}

void World::enableComponent(Component& c) {
    if (!c.awoken_ || c.destroying_ || !c.enabled_ || c.enabledCalled_ || !c.object_->activeInHierarchy_)
        return;
    CallbackScope scope(*this, false);
    c.enabledCalled_ = true;
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
    RunningScope running(*this, &c);
    c.onEnable();
}

void World::disableComponent(Component& c) {
    if (!c.enabledCalled_) return;
    CallbackScope scope(*this, false);
    c.enabledCalled_ = false;
    c.onDisable();
}

namespace {

// Sets the in-hierarchy flag of o and of the descendants that follow it, collecting them in
// hierarchy order. Both passes below flag the whole subtree before any callback runs, so every
// awake, onEnable and onDisable sees the tree as it now is.
template <class Flag, class Follows>
void markSubtree(Object& o, Flag flag, Follows follows, std::vector<Object*>& out) {
    flag(o);
    out.push_back(&o);
    for (Object* k : o.children())
        if (follows(*k)) markSubtree(*k, flag, follows, out);
}

}  // namespace

void World::activate(Object& o) {
    CallbackScope scope(*this, false);
    std::vector<Object*> changed;
    markSubtree(
        o, [](Object& x) { x.activeInHierarchy_ = true; },
        [](const Object& k) { return k.activeSelf_ && !k.activeInHierarchy_; }, changed);
    for (Object* x : changed) {
        // Copies: a callback may add components (they wake themselves) or switch objects off again
        // (wake skips what is no longer active).
        std::vector<Component*> comps;
        for (auto& c : x->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            if (buildDepth_ > 0) {
                wakeQueue_.push_back(c);
            } else {
                wake(*c);
            }
        }
    }
}

void World::deactivate(Object& o) {
    CallbackScope scope(*this, false);
    std::vector<Object*> changed;
    markSubtree(
        o, [](Object& x) { x.activeInHierarchy_ = false; },
        [](const Object& k) { return k.activeInHierarchy_; }, changed);
    for (Object* x : changed) {
        if (x->activeInHierarchy_) continue;  // switched on again by an earlier onDisable
        std::vector<Component*> comps;
        for (auto& c : x->components_) comps.push_back(c.get());
        for (Component* c : comps) {
            disableComponent(*c);
            scheduler_.stopAll(c);
        }
    }
}

void World::destroy(Object& o) {
    if (!inFrame_ && callbackDepth_ == 0) {
        destroyNow(o);
        return;
    }
    if (o.destroyed_) return;
    o.destroyed_ = true;
    destroyQueue_.push_back(&o);
}

void World::destroy(Component& c) {
    if (!inFrame_ && callbackDepth_ == 0) {
        destroyComponentNow(c);
        return;
    }
    if (c.destroying_) return;
    c.destroying_ = true;
    componentDestroyQueue_.push_back(&c);
}

void World::destroyNow(Object& o) {
    // Destroys asked by the callbacks below wait in the queue, so nothing here is freed under us.
    CallbackScope scope(*this, true);
    auto kids = o.children_;
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if ((*it)->parent_ == &o) destroyNow(**it);
    std::vector<Component*> comps;
    for (auto& c : o.components_) comps.push_back(c.get());
    for (Component* c : comps) {
        disableComponent(*c);
        scheduler_.stopAll(c);
    }
    for (Component* c : comps) {
        c->destroying_ = true;
        if (c->awoken_) {
            c->awoken_ = false;
            c->onDestroy();
        }
    }
    // A callback may have added children meanwhile; they go too.
    while (!o.children_.empty()) destroyNow(*o.children_.back());
    for (auto& c : o.components_) {
        scheduler_.stopAll(c.get());
        slots_->release(c->slot_.index);
        forget(c.get());
    }
    std::replace(destroyQueue_.begin(), destroyQueue_.end(), &o, static_cast<Object*>(nullptr));
    o.detachFromParent();
    slots_->release(o.slot_.index);
    size_t idx = o.storageIndex_;
    std::swap(objects_[idx], objects_.back());
    objects_[idx]->storageIndex_ = idx;
    objects_.pop_back();  // deletes o
}

void World::destroyComponentNow(Component& c) {
    CallbackScope scope(*this, true);
    disableComponent(c);
    scheduler_.stopAll(&c);
    c.destroying_ = true;
    if (c.awoken_) {
        c.awoken_ = false;
        c.onDestroy();
    }
    scheduler_.stopAll(&c);
    slots_->release(c.slot_.index);
    forget(&c);
    auto& list = c.object_->components_;
    std::erase_if(list, [&c](const std::unique_ptr<Component>& p) { return p.get() == &c; });
}

void World::forget(Component* c) {
    auto clear = [c](std::vector<Component*>& list) {
        std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
    };
    clear(components_);
    for (auto& list : hookLists_) clear(list);
    clear(startQueue_);
    clear(wakeQueue_);
    clear(componentDestroyQueue_);
    componentsRemoved_ = true;
}

void World::flushDestroyed() {
    destroyQueued();
    if (componentsRemoved_) {
        std::erase(components_, nullptr);
        for (auto& list : hookLists_) std::erase(list, nullptr);
    }
    componentsRemoved_ = false;
}

void World::runHook(int hook) {
    // Lists keep creation order; components whose callback turned out not to be overridden drop out.
    auto& list = hookLists_[static_cast<size_t>(hook)];
    const uint8_t bit = static_cast<uint8_t>(1u << hook);
    bool dropped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (!c) continue;
        if (!(c->frameHooks_ & bit)) {
            dropped = true;
            continue;
        }
        if (!c->runs(bit)) continue;
        RunningScope running(*this, c);
        if (hook == 0) c->update();
        if (hook == 1) c->fixedUpdate();
        if (hook == 2) c->lateUpdate();
    }
    if (dropped) std::erase_if(list, [bit](Component* c) { return c && !(c->frameHooks_ & bit); });
}

void World::destroyQueued() {
    CallbackScope scope(*this, false);
    // Destroy callbacks may destroy more; keep going until both queues are empty.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        while (!componentDestroyQueue_.empty()) {
            Component* c = componentDestroyQueue_.back();
            componentDestroyQueue_.pop_back();
            if (c) destroyComponentNow(*c);
        }
        while (!destroyQueue_.empty()) {
            Object* o = destroyQueue_.back();
            destroyQueue_.pop_back();
            if (o) destroyNow(*o);
        }
    }
}

void World::addRoot(Object& o) { roots_.push_back(&o); }
void World::removeRoot(Object& o) { std::erase(roots_, &o); }

void World::dontDestroyOnLoad(Object& o) {
    // Only roots are kept. A child is moved to the root first rather than keeping its whole tree:
    // its siblings (another manager under the same parent) would otherwise live on and be built
    // again by the next load.
    if (Object* parent = o.parent_) {
        log_.warning("'" + o.name_ + "' is kept across scene loads: moved out of '" + parent->path() +
                     "' to the scene root");
        o.setParent(nullptr);
    }
    o.persistent_ = true;
}

Object& World::instantiate(const Template& tmpl, Object* parent) {
    BuildScope scope(*this);
    if (!tmpl) log_.error("instantiate called with an empty template");
    Object& root = create(tmpl.name() + "(Clone)", parent);
    tmpl.build(root);
    return root;
}

Object& World::instantiate(const Template& tmpl, Vec3 position, Quat rotation, Object* parent) {
    BuildScope scope(*this);
    Object& root = instantiate(tmpl, parent);
    root.setPosition(position);
    root.setRotation(rotation);
    return root;
}

// ---- lookups -------------------------------------------------------------------------------

void World::forEachObject(const std::function<void(Object&)>& f, bool includeInactive) const {
    auto roots = roots_;
    for (Object* r : roots) r->visit(includeInactive, [&](const Object& o) { f(const_cast<Object&>(o)); });
}

Object* World::findWithTag(std::string_view tag) const {
    Object* found = nullptr;
    for (Object* r : roots_) {
        r->visit(false, [&](const Object& o) {
            if (!found && o.tag_ == tag) found = const_cast<Object*>(&o);
        });
        if (found) break;
    }
    return found;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    for (Object* r : roots_)
        r->visit(false, [&](const Object& o) {
            if (o.tag_ == tag) out.push_back(const_cast<Object*>(&o));
        });
    return out;
}

Object* World::find(std::string_view nameOrPath) const {
    size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view first = nameOrPath.substr(0, slash);
        for (Object* r : roots_) {
            if (r->name_ != first) continue;
            Object* o = r->find(nameOrPath.substr(slash + 1));
            if (o && o->activeInHierarchy_) return o;
        }
        return nullptr;
    }
    Object* found = nullptr;
    for (Object* r : roots_) {
        r->visit(false, [&](const Object& o) {
            if (!found && o.name_ == nameOrPath) found = const_cast<Object*>(&o);
        });
        if (found) break;
    }
    return found;
}

// ---- scenes --------------------------------------------------------------------------------

void World::registerScene(std::string name, SceneBuilder builder) {
    scenes_[std::move(name)] = std::move(builder);
}

bool World::hasScene(std::string_view name) const { return scenes_.find(name) != scenes_.end(); }

std::vector<std::string> World::sceneNames() const {
    std::vector<std::string> out;
    for (auto& [name, b] : scenes_) out.push_back(name);
    return out;
}

void World::loadScene(std::string name) {
    if (!hasScene(name)) {
        log_.error("no scene named '" + name + "' is registered");
        return;
    }
    // From inside a callback, the caller may be among the objects the switch removes.
    if (inFrame_ || callbackDepth_ > 0) {
        pendingScene_ = std::move(name);
    } else {
        switchScene(name);
    }
}

std::shared_ptr<const SceneLoad> World::loadSceneAsync(std::string name) {
    auto load = std::make_shared<SceneLoad>();
    load->scene = name;
    if (!hasScene(name)) {
        log_.error("no scene named '" + name + "' is registered");
        return load;
    }
    load->framesLeft = std::max(1, config_.sceneLoadFrames);
    asyncLoad_ = load;
    return load;
}

void World::advanceLoads() {
    if (!pendingScene_.empty()) {
        std::string name = std::exchange(pendingScene_, {});
        switchScene(name);
    }
    if (asyncLoad_) {
        auto load = asyncLoad_;
        int total = std::max(1, config_.sceneLoadFrames);
        if (load->framesLeft > 0) {
            // Loading: progress climbs to 0.9, where it stays for a frame before the switch, as
            // loading screens expect.
            --load->framesLeft;
            load->progress = 0.9f * static_cast<float>(total - load->framesLeft) / static_cast<float>(total);
        } else {
            asyncLoad_.reset();
            switchScene(load->scene);
            load->progress = 1.f;
            load->isDone = true;
        }
    }
}

void World::switchScene(const std::string& name) {
    auto it = scenes_.find(name);
    if (it == scenes_.end()) return;
    bool wasInFrame = inFrame_;
    inFrame_ = false;  // the old scene goes at once
    switching_ = true;
    {
        CallbackScope callbacks(*this, true);
        auto roots = roots_;
        for (Object* r : roots)  // a callback may have moved a root under one already gone
            if (std::find(roots_.begin(), roots_.end(), r) != roots_.end() && !r->persistent_) destroyNow(*r);
        activeScene_ = name;
        ++activeSceneId_;
        BuildScope scope(*this);
        it->second(*this);
    }
    switching_ = false;
    inFrame_ = wasInFrame;
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->sceneLoaded();
}

// ---- platform ------------------------------------------------------------------------------

void World::setFocus(bool hasFocus) {
    CallbackScope scope(*this, true);
    hasFocus_ = hasFocus;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) c->onApplicationFocus(hasFocus);
    }
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i];
        if (c && c->isActiveAndEnabled()) c->onApplicationPause(!hasFocus);
    }
    for (size_t i = 0; i < services_.size(); ++i) services_[i].second->focusChanged(hasFocus);
}

}  // namespace engine
