// Trigger, contact and 2D pairs: found after each step, diffed against the last step's, delivered.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/backend.h"

namespace engine::physics_internal {

namespace {

PairKey pairOf(uint64_t a, uint64_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

bool byKey(const LivePair& x, const LivePair& y) { return x.key < y.key; }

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
    touches_.clear();
    const int n = dispatcher_.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        const Proxy* a = proxyOf(m->getBody0());
        const Proxy* b = proxyOf(m->getBody1());
        if (!a || !b) continue;
        int best = -1;
        for (int j = 0; j < m->getNumContacts(); ++j)
            if (m->getContactPoint(j).getDistance() <= 0 &&
                (best < 0 || m->getContactPoint(j).getDistance() < m->getContactPoint(best).getDistance()))
                best = j;
        if (best < 0) continue;
        const btManifoldPoint& pt = m->getContactPoint(best);
        touches_.push_back(
            {pairOf(a->id, b->id), a, b, fromBt(pt.getPositionWorldOnB()), fromBt(pt.m_normalWorldOnB)});
    }
    // Compound bodies bring one manifold per child: keep the first of each pair.
    std::stable_sort(touches_.begin(), touches_.end(), [](auto& x, auto& y) { return x.key < y.key; });
    touches_.erase(
        std::unique(touches_.begin(), touches_.end(), [](auto& x, auto& y) { return x.key == y.key; }),
        touches_.end());

    std::vector<LivePair> triggers, contacts;
    for (const Touch& t : touches_) {
        LivePair p{t.key, Handle<Object>(t.a->id == t.key.a ? t.a->object : t.b->object),
                   Handle<Object>(t.a->id == t.key.a ? t.b->object : t.a->object)};
        if (t.a->trigger || t.b->trigger) {
            triggers.push_back(p);
            if (!std::binary_search(triggerPairs_.begin(), triggerPairs_.end(), p, byKey)) {
                events_.push_back(note(Event::Kind::TriggerEnter, Handle<Object>(t.a->object),
                                       Handle<Object>(t.b->object)));
                events_.push_back(note(Event::Kind::TriggerEnter, Handle<Object>(t.b->object),
                                       Handle<Object>(t.a->object)));
            }
        } else if (t.a->kind == ProxyKind::Dynamic || t.b->kind == ProxyKind::Dynamic) {
            contacts.push_back(p);
            if (!std::binary_search(contactPairs_.begin(), contactPairs_.end(), p, byKey)) {
                Vec3 va = t.a->velocity ? fromBt(*t.a->velocity) : Vec3{};
                Vec3 vb = t.b->velocity ? fromBt(*t.b->velocity) : Vec3{};
                events_.push_back(note(Event::Kind::Collision, Handle<Object>(t.a->object),
                                       Handle<Object>(t.b->object), t.point, t.normal, va - vb));
                events_.push_back(note(Event::Kind::Collision, Handle<Object>(t.b->object),
                                       Handle<Object>(t.a->object), t.point, -t.normal, vb - va));
            }
        }
    }
    // Exits first, so a body that left one volume and entered another hears them in that order.
    std::vector<Event> exits;
    for (const LivePair& p : triggerPairs_)
        if (!std::binary_search(triggers.begin(), triggers.end(), p, byKey)) {
            exits.push_back(note(Event::Kind::TriggerExit, p.a, p.b));
            exits.push_back(note(Event::Kind::TriggerExit, p.b, p.a));
        }
    events_.insert(events_.begin(), exits.begin(), exits.end());
    triggerPairs_ = std::move(triggers);
    contactPairs_ = std::move(contacts);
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
    uint64_t id = it->id;
    colliders2D_.erase(it);
    dropPairs(id, true);
}

void Backend::scan2D() {
    if (colliders2D_.empty() && pairs2D_.empty()) return;
    std::vector<Shape2D> shapes;
    shapes.reserve(colliders2D_.size());
    for (const Entry2D& e : colliders2D_) shapes.push_back(shapeOf(*e.collider));
    std::vector<LivePair> now;
    for (size_t i = 0; i < colliders2D_.size(); ++i)
        for (size_t j = i + 1; j < colliders2D_.size(); ++j) {
            const Entry2D &a = colliders2D_[i], &b = colliders2D_[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (a.object == b.object || !overlaps(shapes[i], shapes[j])) continue;
            bool aFirst = a.id < b.id;
            now.push_back({pairOf(a.id, b.id), aFirst ? a.object : b.object, aFirst ? b.object : a.object});
        }
    std::sort(now.begin(), now.end(), byKey);
    for (const LivePair& p : pairs2D_)
        if (!std::binary_search(now.begin(), now.end(), p, byKey)) {
            events_.push_back(note(Event::Kind::TriggerExit2D, p.a, p.b));
            events_.push_back(note(Event::Kind::TriggerExit2D, p.b, p.a));
        }
    for (const LivePair& p : now)
        if (!std::binary_search(pairs2D_.begin(), pairs2D_.end(), p, byKey)) {
            events_.push_back(note(Event::Kind::TriggerEnter2D, p.a, p.b));
            events_.push_back(note(Event::Kind::TriggerEnter2D, p.b, p.a));
        }
    pairs2D_ = std::move(now);
}

void Backend::dropPairs(uint64_t id, bool is2D) {
    auto& pairs = is2D ? pairs2D_ : triggerPairs_;
    const Event::Kind kind = is2D ? Event::Kind::TriggerExit2D : Event::Kind::TriggerExit;
    std::vector<Event> exits;
    // The removed side hears nothing (it is leaving); the other side hears it go.
    for (const LivePair& p : pairs) {
        if (p.key.a == id) exits.push_back(note(kind, p.b, p.a));
        if (p.key.b == id) exits.push_back(note(kind, p.a, p.b));
    }
    std::erase_if(pairs, [&](const LivePair& p) { return p.key.a == id || p.key.b == id; });
    if (!is2D)
        std::erase_if(contactPairs_, [&](const LivePair& p) { return p.key.a == id || p.key.b == id; });
    for (const Event& e : exits) deliver(e);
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
