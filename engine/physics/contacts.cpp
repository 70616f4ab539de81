// Trigger, contact and 2D pairs: found after each step, diffed against the last step's, delivered.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine::physics_internal {

namespace {

PairKey pairOf(uint32_t a, uint32_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

struct ByKey {
    bool operator()(const auto& x, const auto& y) const { return x.key < y.key; }
};
constexpr ByKey byKey;

// A 2D shape in canvas units: centre, unit axes, half extents or radius.
struct Shape2D {
    bool circle = false;
    Vec2 c, ax{1, 0}, ay{0, 1}, half;
    float r = 0;
};

float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Shape2D shapeOf(const Collider2D& col) {
    const Object& o = col.object();
    Vec3 p = o.position(), s = o.lossyScale(), rx = o.rotation() * Vec3::right();
    Shape2D sh;
    float len = std::sqrt(rx.x * rx.x + rx.y * rx.y);
    if (len > 1e-6f) sh.ax = {rx.x / len, rx.y / len};
    sh.ay = {-sh.ax.y, sh.ax.x};
    Vec2 off{col.offset.x * s.x, col.offset.y * s.y};
    sh.c = Vec2{p.x, p.y} + sh.ax * off.x + sh.ay * off.y;
    if (col.shape() == Collider2DShape::Circle) {
        sh.circle = true;
        sh.r = static_cast<const CircleCollider2D&>(col).radius * std::max(std::fabs(s.x), std::fabs(s.y));
    } else {
        Vec2 size = static_cast<const BoxCollider2D&>(col).size;
        sh.half = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    }
    return sh;
}

float extentAlong(const Shape2D& b, Vec2 axis) {
    return b.half.x * std::fabs(dot2(b.ax, axis)) + b.half.y * std::fabs(dot2(b.ay, axis));
}

bool boxCircle(const Shape2D& box, const Shape2D& circle) {
    Vec2 d = circle.c - box.c;
    float lx = std::clamp(dot2(d, box.ax), -box.half.x, box.half.x);
    float ly = std::clamp(dot2(d, box.ay), -box.half.y, box.half.y);
    Vec2 closest = box.c + box.ax * lx + box.ay * ly;
    Vec2 gap = circle.c - closest;
    return dot2(gap, gap) <= circle.r * circle.r;
}

bool overlaps(const Shape2D& a, const Shape2D& b) {
    if (a.circle && b.circle) {
        Vec2 d = a.c - b.c;
        return dot2(d, d) <= (a.r + b.r) * (a.r + b.r);
    }
    if (a.circle) return boxCircle(b, a);
    if (b.circle) return boxCircle(a, b);
    Vec2 d = b.c - a.c;
    for (Vec2 axis : {a.ax, a.ay, b.ax, b.ay})
        if (std::fabs(dot2(d, axis)) > extentAlong(a, axis) + extentAlong(b, axis)) return false;
    return true;
}

}  // namespace

void Backend::scanPairs() {
    const int n = dispatcher_.getNumManifolds();
    if (static_cast<int>(manifoldCache_.size()) < n) manifoldCache_.resize(n);
    nextTriggerSet_.reset(n);
    nextContactSet_.reset(n);
    nextTriggers_.clear();
    nextContacts_.clear();
    std::vector<Event> enters;
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        CachedManifold& c = manifoldCache_[i];
        // Bullet leaves a manifold alone while both of its objects sleep: last step's answer holds.
        if (c.manifold != m || m->getBody0()->isActive() || m->getBody1()->isActive()) {
            c.manifold = m;
            c.best = nullptr;
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& pt = m->getContactPoint(j);
                if (pt.getDistance() <= 0 && (!c.best || pt.getDistance() < c.best->getDistance()))
                    c.best = &pt;
            }
            c.a = proxyOf(m->getBody0());
            c.b = proxyOf(m->getBody1());
        }
        if (!c.best || !c.a || !c.b) continue;
        const Proxy *a = c.a, *b = c.b;
        const PairKey key = pairOf(a->id, b->id);
        const LivePair p{key, a->id == key.a ? a : b, a->id == key.a ? b : a};
        // In Bullet's order, which is deterministic; a compound body brings one manifold per child,
        // so a pair already listed this step is skipped.
        if (a->trigger || b->trigger) {
            if (!nextTriggerSet_.insert(key)) continue;
            nextTriggers_.push_back(p);
            if (!triggerSet_.contains(key)) {
                Handle<Object> ha(a->object), hb(b->object);
                enters.push_back(note(Event::Kind::TriggerEnter, ha, hb));
                enters.push_back(note(Event::Kind::TriggerEnter, hb, ha));
            }
        } else if (a->kind == ProxyKind::Dynamic || b->kind == ProxyKind::Dynamic) {
            if (!nextContactSet_.insert(key)) continue;
            nextContacts_.push_back(p);
            if (!contactSet_.contains(key)) {
                Handle<Object> ha(a->object), hb(b->object);
                Vec3 va = a->velocity ? fromBt(*a->velocity) : Vec3{};
                Vec3 vb = b->velocity ? fromBt(*b->velocity) : Vec3{};
                Vec3 point = fromBt(c.best->getPositionWorldOnB()), normal = fromBt(c.best->m_normalWorldOnB);
                enters.push_back(note(Event::Kind::Collision, ha, hb, point, normal, va - vb));
                enters.push_back(note(Event::Kind::Collision, hb, ha, point, -normal, vb - va));
            }
        }
    }
    // Exits first, so a body that left one volume and entered another hears them in that order.
    for (const LivePair& p : triggerPairs_)
        if (!nextTriggerSet_.contains(p.key)) {
            events_.push_back(
                note(Event::Kind::TriggerExit, Handle<Object>(p.a->object), Handle<Object>(p.b->object)));
            events_.push_back(
                note(Event::Kind::TriggerExit, Handle<Object>(p.b->object), Handle<Object>(p.a->object)));
        }
    events_.insert(events_.end(), enters.begin(), enters.end());
    std::swap(triggerPairs_, nextTriggers_);
    std::swap(contactPairs_, nextContacts_);
    std::swap(triggerSet_, nextTriggerSet_);
    std::swap(contactSet_, nextContactSet_);
}

void Backend::add(Collider2D& c) {
    if (c.registered_) return;
    c.registered_ = true;
    colliders2D_.push_back({&c, Handle<Object>(c.object()), nextId_++});
}

void Backend::remove(Collider2D& c) {
    if (!c.registered_) return;
    c.registered_ = false;
    auto it =
        std::find_if(colliders2D_.begin(), colliders2D_.end(), [&](auto& e) { return e.collider == &c; });
    if (it == colliders2D_.end()) return;
    auto exits = takePairs(it->id, true);
    colliders2D_.erase(it);
    deliverEach(exits);
}

void Backend::scan2D() {
    if (colliders2D_.empty() && pairs2D_.empty()) return;
    std::vector<Shape2D> shapes;
    shapes.reserve(colliders2D_.size());
    for (const Entry2D& e : colliders2D_) shapes.push_back(shapeOf(*e.collider));
    std::vector<LivePair2D> now;
    for (size_t i = 0; i < colliders2D_.size(); ++i)
        for (size_t j = i + 1; j < colliders2D_.size(); ++j) {
            const Entry2D &a = colliders2D_[i], &b = colliders2D_[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (a.object == b.object || !overlaps(shapes[i], shapes[j])) continue;
            bool aFirst = a.id < b.id;
            now.push_back({pairOf(a.id, b.id), aFirst ? a.object : b.object, aFirst ? b.object : a.object});
        }
    std::sort(now.begin(), now.end(), byKey);
    for (const LivePair2D& p : pairs2D_)
        if (!std::binary_search(now.begin(), now.end(), p, byKey)) {
            events_.push_back(note(Event::Kind::TriggerExit2D, p.a, p.b));
            events_.push_back(note(Event::Kind::TriggerExit2D, p.b, p.a));
        }
    for (const LivePair2D& p : now)
        if (!std::binary_search(pairs2D_.begin(), pairs2D_.end(), p, byKey)) {
            events_.push_back(note(Event::Kind::TriggerEnter2D, p.a, p.b));
            events_.push_back(note(Event::Kind::TriggerEnter2D, p.b, p.a));
        }
    pairs2D_ = std::move(now);
}

std::vector<Backend::Event> Backend::takePairs(uint32_t id, bool is2D) {
    // The removed side hears nothing (it is leaving); the other side hears it go.
    std::vector<Event> exits;
    auto collect = [&](auto& pairs, Event::Kind kind, auto objectOf) {
        for (const auto& p : pairs) {
            if (p.key.a == id) exits.push_back(note(kind, objectOf(p.b), objectOf(p.a)));
            if (p.key.b == id) exits.push_back(note(kind, objectOf(p.a), objectOf(p.b)));
        }
        std::erase_if(pairs, [&](const auto& p) { return p.key.a == id || p.key.b == id; });
    };
    if (is2D) {
        collect(pairs2D_, Event::Kind::TriggerExit2D, [](const Handle<Object>& h) { return h; });
    } else {
        auto objectOf = [](const Proxy* p) { return Handle<Object>(p->object); };
        const size_t had = triggerPairs_.size() + contactPairs_.size();
        collect(triggerPairs_, Event::Kind::TriggerExit, objectOf);
        std::erase_if(contactPairs_, [&](const LivePair& p) { return p.key.a == id || p.key.b == id; });
        if (triggerPairs_.size() + contactPairs_.size() != had) {
            triggerSet_.reset(triggerPairs_.size());
            for (const LivePair& p : triggerPairs_) triggerSet_.insert(p.key);
            contactSet_.reset(contactPairs_.size());
            for (const LivePair& p : contactPairs_) contactSet_.insert(p.key);
        }
    }
    return exits;
}

void Backend::deliverEach(const std::vector<Event>& events) {
    for (const Event& e : events) deliver(e);
}

void Backend::deliver(const Event& e) {
    Object* self = e.self.get();
    Object* other = e.other.get();
    if (!self || !other) return;
    // Handles: a callback may destroy or deactivate either object or add components.
    std::vector<Handle<Component>> targets;
    targets.reserve(self->components().size());
    for (auto& c : self->components()) targets.emplace_back(c.get());
    Contact contact{other, e.point, e.normal, e.relativeVelocity};
    for (auto& h : targets) {
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled() || !(other = e.other.get())) continue;
        switch (e.kind) {
            case Event::Kind::TriggerEnter:
                c->onTriggerEnter(*other);
                break;
            case Event::Kind::TriggerExit:
                c->onTriggerExit(*other);
                break;
            case Event::Kind::Collision:
                c->onCollisionEnter(contact);
                break;
            case Event::Kind::TriggerEnter2D:
                c->onTriggerEnter2D(*other);
                break;
            case Event::Kind::TriggerExit2D:
                c->onTriggerExit2D(*other);
                break;
        }
    }
}

void Backend::deliverAll() {
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) deliver(e);
}

}  // namespace engine::physics_internal
