#pragma once
// Objects: a name, a tag, a layer, an own active flag, a parent with ordered children, a transform
// and components. The world owns every object; the hierarchy links are plain observers.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class World;

class Object {
public:
    using SlotBase = Object;

    Object(World& world, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    World& world() const { return world_; }
    const SlotRef& slotRef() const { return slot_; }

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    /// Layer 0..31; values outside are clamped.
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    /// Active when it and all its ancestors are.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    /// Marked to be destroyed at the end of the frame.
    bool destroyed() const { return destroyed_; }

    // Hierarchy
    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Object* child(int index) const;
    /// Direct child by name, or by a "/"-separated path of names below this object.
    Object* find(std::string_view path) const;
    /// Creates a new child object (a scene-building convenience).
    Object& createChild(std::string name);
    /// Moves under a new parent (null: to the scene root). keepWorldPose keeps the world position,
    /// rotation and (approximately) scale; otherwise the local values stay.
    void setParent(Object* parent, bool keepWorldPose = true);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    bool isChildOf(const Object& ancestor) const;
    /// Scene path from the root, "/"-separated.
    std::string path() const;

    // Transform
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p) {
        localPosition_ = p;
        moved();
    }
    Quat localRotation() const { return localRotation_; }
    void setLocalRotation(Quat q) {
        localRotation_ = q.normalized();
        moved();
    }
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s) {
        localScale_ = s;
        moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }
    void translate(Vec3 worldOffset) { setPosition(position() + worldOffset); }
    /// Rotates about its own axes by Euler degrees.
    void rotate(Vec3 degrees) { setLocalRotation(localRotation_ * Quat::euler(degrees)); }
    void lookAt(Vec3 target, Vec3 up = Vec3::up());

    // Components
    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    std::vector<T*> getAll() const;
    /// First T on this object or its descendants, in hierarchy order (this object first).
    template <class T>
    T* getInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getAllInChildren(bool includeInactive = false) const;
    /// First T on this object or its ancestors.
    template <class T>
    T* getInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* componentByType(std::string_view typeName) const;

private:
    friend class World;

    template <class F>
    void visit(bool includeInactive, F&& f) const;
    /// Tells the world that some transform changed (physics re-syncs before its next query).
    void moved();
    Component& attach(std::unique_ptr<Component> c);
    void detachFromParent();

    World& world_;
    SlotRef slot_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyed_ = false;
    bool persistent_ = false;
    uint32_t sceneId_ = 0;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_ = Vec3::one();
    size_t storageIndex_ = 0;
};

template <class T, class... Args>
T& Object::add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
}

template <class T>
T* Object::get() const {
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::getAll() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void Object::visit(bool includeInactive, F&& f) const {
    if (!includeInactive && !activeInHierarchy_) return;
    f(*this);
    for (Object* c : children_) c->visit(includeInactive, f);
}

template <class T>
T* Object::getInChildren(bool includeInactive) const {
    T* found = nullptr;
    visit(includeInactive, [&](const Object& o) {
        if (!found) found = o.get<T>();
    });
    return found;
}

template <class T>
std::vector<T*> Object::getAllInChildren(bool includeInactive) const {
    std::vector<T*> out;
    visit(includeInactive, [&](const Object& o) {
        for (auto& c : o.components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    });
    return out;
}

template <class T>
T* Object::getInParent() const {
    for (const Object* o = this; o; o = o->parent_)
        if (T* t = o->get<T>()) return t;
    return nullptr;
}

}  // namespace engine
