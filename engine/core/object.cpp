/*
 * Implements a node of the scene tree. Only the local pose is stored; world position, rotation and
 * scale are worked out on demand by walking up the parents, and the world-space setters convert
 * into the parent's space before storing. Changes to roots, effective activity and components are
 * passed on to the world, which also holds the epoch counters raised here when the tree or a pose
 * changes.
 */
#include "engine/core/object.h"

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/world.h"

namespace engine {

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)) {}

Object::~Object() = default;

void Object::setLayer(int layer) { layer_ = std::clamp(layer, 0, 31); }

void Object::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // An object is effectively active only if its parent is too. Switching on a child of an
    // inactive parent just records activeSelf_, and the world is not called.
    bool now = active && (!parent_ || parent_->activeInHierarchy_);
    if (now == activeInHierarchy_) return;
    if (now) {
        world_.activate(*this);
    } else {
        world_.deactivate(*this);
    }
}

Object* Object::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Walks one path segment per level through direct children; among equal names the first sibling
// wins. A missing segment or an empty path gives null, and a trailing slash is ignored.
Object* Object::find(std::string_view path) const {
    const Object* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Object* next = nullptr;
        for (Object* c : at->children_) {
            if (c->name_ == part) {
                next = c;
                break;
            }
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Object*>(at);
}

Object& Object::createChild(std::string name) { return world_.create(std::move(name), this); }

void Object::detachFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        world_.removeRoot(*this);
    }
}

void Object::setParent(Object* parent, bool keepWorldPose) {
    // Moving an object under itself or one of its descendants would close a loop and make every
    // walk up the parents endless, so such calls do nothing.
    if (parent == parent_ || parent == this || (parent && parent->isChildOf(*this))) return;
    // The world pose must be read before detaching, because these getters go through the old
    // parent.
    Vec3 pos = position();
    Quat rot = rotation();
    Vec3 scl = lossyScale();
    // A root taken into another tree, or a child made a root, keeps the scene of its old tree.
    const Object* oldRoot = this;
    while (oldRoot->parent_) oldRoot = oldRoot->parent_;
    uint32_t scene = oldRoot->sceneId_;
    bool persistent = oldRoot->persistent_;
    ++world_.hierarchyEpoch_;
    detachFromParent();
    if (parent) {
        parent_ = parent;
        parent->children_.push_back(this);
    } else {
        sceneId_ = scene;
        persistent_ = persistent;
        world_.addRoot(*this);
    }
    // Without keepWorldPose the local values stay as they are, so the object shifts with its new
    // parent.
    if (keepWorldPose) {
        setPosition(pos);
        setRotation(rot);
        Vec3 ps = parent ? parent->lossyScale() : Vec3::one();
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        // A world scale of 2 under a parent scaled by 4 gives a local scale of 0.5; on an axis
        // where the parent's scale is 0, the world scale is kept as the local one.
        localScale_ = {div(scl.x, ps.x), div(scl.y, ps.y), div(scl.z, ps.z)};
    }
    // Needed even when the local pose is untouched, since the new parent changes the world pose.
    moved();
    // activeSelf_ survives the move; only the effective state is brought in line with the new
    // parent.
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    if (now && !activeInHierarchy_) world_.activate(*this);
    if (!now && activeInHierarchy_) world_.deactivate(*this);
}

int Object::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : world_.roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void Object::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : world_.roots_;
    std::erase(list, this);
    // The index counts positions after removal: moving a to 2 in [a, b, c] gives [b, c, a].
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

bool Object::isChildOf(const Object& ancestor) const {
    for (const Object* o = parent_; o; o = o->parent_)
        if (o == &ancestor) return true;
    return false;
}

std::string Object::path() const {
    std::string p = name_;
    for (const Object* o = parent_; o; o = o->parent_) p = o->name_ + "/" + p;
    return p;
}

Vec3 Object::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Object::moved() { ++world_.transformEpoch_; }

void Object::setPosition(Vec3 p) { setLocalPosition(parent_ ? parent_->inverseTransformPoint(p) : p); }

Quat Object::rotation() const {
    return parent_ ? (parent_->rotation() * localRotation_).normalized() : localRotation_;
}

void Object::setRotation(Quat q) { setLocalRotation(parent_ ? parent_->rotation().inverse() * q : q); }

// Multiplies axis by axis and ignores rotation, so a rotated child of an unevenly scaled parent
// gets only an approximation.
Vec3 Object::lossyScale() const { return parent_ ? scale(parent_->lossyScale(), localScale_) : localScale_; }

Vec3 Object::transformPoint(Vec3 local) const {
    Vec3 p = localPosition_ + localRotation_ * scale(localScale_, local);
    return parent_ ? parent_->transformPoint(p) : p;
}

Vec3 Object::inverseTransformPoint(Vec3 world) const {
    // Undoes transformPoint in reverse: ancestors first, then this object's translation, rotation
    // and scale. An axis scaled to 0 cannot be inverted and yields 0.
    Vec3 p = parent_ ? parent_->inverseTransformPoint(world) : world;
    p = localRotation_.inverse() * (p - localPosition_);
    auto div = [](float a, float b) { return b != 0 ? a / b : 0.f; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

void Object::lookAt(Vec3 target, Vec3 up) {
    Vec3 d = target - position();
    // A target at the object's own position gives no direction, so the rotation is left alone.
    if (d.sqrLength() > 1e-12f) setRotation(Quat::lookRotation(d, up));
}

Component& Object::attach(std::unique_ptr<Component> c) {
    // The owner is set before registerComponent so that the world receives a component that
    // already knows its object. The reference is taken before the move empties c, and stays valid
    // as components_ grows because the vector holds pointers.
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_.registerComponent(ref);
    return ref;
}

Component* Object::componentByType(std::string_view typeName) const {
    for (auto& c : components_)
        if (c->typeName() == typeName) return c.get();
    return nullptr;
}

}  // namespace engine
