// Trigger, contact and 2D pairs: found after each step, diffed against the last step's, delivered.
#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/backend.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace engine::physics_internal {

namespace {

// Puts the smaller id first, so a pair has one key whichever side is named first: 7 and 3 give {3,
// 7}.
PairKey pairOf(uint32_t a, uint32_t b) { return a < b ? PairKey{a, b} : PairKey{b, a}; }

// The object of the collider of a proxy that touched: a compound body's child `index`.
Object* partOf(const Proxy& p, int index) {
    // The index is used only when the body has several colliders; with one, that collider is the
    // answer whatever Bullet reports.
    if (p.colliders.size() > 1 && index >= 0 && index < static_cast<int>(p.colliders.size()))
        return &p.colliders[static_cast<size_t>(index)]->object();
    return p.colliders.empty() ? p.object : &p.colliders.front()->object();
}

// Physics callbacks reach a component once it has started; a disabled one on an active object
// hears them too, so that it can switch itself on in answer.
bool hears(const Component& c) { return c.object().activeInHierarchy() && (!c.enabled() || c.hasStarted()); }

struct ByKey {
    bool operator()(const auto& x, const auto& y) const { return x.key < y.key; }
};
constexpr ByKey byKey;

// A 2D shape in canvas units: centre, unit axes, half extents or radius.
struct Shape2D {
    // Boxes use half and circles use r; overlaps() relies on ax and ay being unit length and at
    // right angles.
    bool circle = false;
    Vec2 c, ax{1, 0}, ay{0, 1}, half;
    float r = 0;
};

float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// A shape on a UI piece, in its root canvas's units: placed on the rectangle as it is drawn, the
// offset taken from the rectangle's pivot and the sizes in the rectangle's own units.
Shape2D shapeOnRect(const Collider2D& col, const UiBox& box, float pixelsPerUnit) {
    const Affine2& m = box.toScreen;
    // Turns screen pixels into canvas units: at 2 pixels per unit, 300 pixels become 150 units.
    const float k = pixelsPerUnit > 0 ? 1 / pixelsPerUnit : 1;
    Vec2 x{m.a * k, m.b * k}, y{m.c * k, m.d * k};
    float lx = std::sqrt(dot2(x, x)), ly = std::sqrt(dot2(y, y));
    Shape2D sh;
    if (lx > 1e-6f) sh.ax = x * (1 / lx);
    // Taken from ax rather than from the y column, so the axes stay perpendicular even if the
    // rectangle is skewed. A mirrored rectangle loses nothing, as a box is symmetric about its
    // centre.
    sh.ay = {-sh.ax.y, sh.ax.x};
    sh.c = m.apply(col.offset) * k;
    if (col.shape() == Collider2DShape::Circle) {
        sh.circle = true;
        sh.r = static_cast<const CircleCollider2D&>(col).radius * std::max(lx, ly);
    } else {
        Vec2 size = static_cast<const BoxCollider2D&>(col).size;
        sh.half = {std::fabs(size.x) * lx * 0.5f, std::fabs(size.y) * ly * 0.5f};
    }
    return sh;
}

// Prefers the drawn rectangle; an object without a root canvas or without a box falls back to its
// world transform.
Shape2D shapeOf(const Collider2D& col, Vec2 screenSize) {
    const Object& o = col.object();
    if (Canvas* canvas = rootCanvasOf(o))
        if (auto box = boxOf(o, screenSize))
            return shapeOnRect(col, *box, canvasScale(canvas->referenceSize, screenSize));
    Vec3 p = o.position(), s = o.lossyScale(), rx = o.rotation() * Vec3::right();
    Shape2D sh;
    // Only the part of the right vector in the x-y plane counts. If it points straight along z,
    // the default axis stays and nothing is divided by zero.
    float len = std::sqrt(rx.x * rx.x + rx.y * rx.y);
    if (len > 1e-6f) sh.ax = {rx.x / len, rx.y / len};
    sh.ay = {-sh.ax.y, sh.ax.x};
    // The offset keeps the sign of the scale, so mirroring moves the shape to the other side,
    // while the sizes below drop it.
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

// Half the length of the box's shadow on a unit axis: half extents 2 and 1 seen along the box's
// own diagonal direction (0.707, 0.707) give about 2.12.
float extentAlong(const Shape2D& b, Vec2 axis) {
    return b.half.x * std::fabs(dot2(b.ax, axis)) + b.half.y * std::fabs(dot2(b.ay, axis));
}

bool boxCircle(const Shape2D& box, const Shape2D& circle) {
    Vec2 d = circle.c - box.c;
    // Clamping the centre's offset in box axes yields the nearest point of the box; a circle
    // centre inside the box is its own nearest point, with gap 0.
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
    // Two rectangles are apart exactly when their shadows are apart on one of their four axes. The
    // comparison is strict, so shapes that just touch count as overlapping, as with circles.
    Vec2 d = b.c - a.c;
    for (Vec2 axis : {a.ax, a.ay, b.ax, b.ay})
        if (std::fabs(dot2(d, axis)) > extentAlong(a, axis) + extentAlong(b, axis)) return false;
    return true;
}

}  // namespace

// Open addressing with linear probing: the search runs from the key's home slot until it meets the
// key or an empty slot. key.a of 0 marks an empty slot, so ids in use must not be 0. The mask
// needs a power-of-two table size, and insert() keeps half the table empty, which ends the loop.
uint32_t PairIndex::find(PairKey k) const {
    if (table_.empty()) return kNone;
    for (size_t i = home(k);; i = (i + 1) & (table_.size() - 1)) {
        if (table_[i].key == k) return table_[i].slot;
        if (table_[i].key.a == 0) return kNone;
    }
}

// Does not look for an existing key, so the caller has to call find() first.
void PairIndex::insert(PairKey k, uint32_t slot) {
    // Keeps the table at most half full: with 64 slots the 33rd entry makes 66 > 64 and doubles
    // it. Homes depend on the table size, so the old entries are inserted again.
    if (2 * (count_ + 1) > table_.size()) {
        std::vector<Entry> old = std::move(table_);
        table_.assign(std::max<size_t>(64, old.size() * 2), Entry{});
        count_ = 0;
        for (const Entry& e : old)
            if (e.key.a) insert(e.key, e.slot);
    }
    size_t i = home(k);
    while (table_[i].key.a) i = (i + 1) & (table_.size() - 1);
    table_[i] = {k, slot};
    ++count_;
}

void PairIndex::erase(PairKey k) {
    if (table_.empty()) return;
    const size_t mask = table_.size() - 1;
    size_t i = home(k);
    while (!(table_[i].key == k)) {
        if (table_[i].key.a == 0) return;
        i = (i + 1) & mask;
    }
    // Backward shift: pull later entries of the run into the hole so lookups never stop early.
    for (size_t j = (i + 1) & mask; table_[j].key.a; j = (j + 1) & mask) {
        size_t h = home(table_[j].key);
        // An entry may stay if its home lies after the hole i and no later than j, counted around
        // the end of the table. With the hole at 5 and an entry at 7, home 6 stays and home 5
        // moves; the second form handles j having wrapped past 0.
        bool stays = i <= j ? (i < h && h <= j) : (i < h || h <= j);
        if (stays) continue;
        table_[i] = table_[j];
        i = j;
    }
    table_[i] = Entry{};
    --count_;
}

// Stores the proxies in key order, whichever way round they came. Slots are reused, so a
// remembered slot number holds only while its key still matches, and growth of pairs_ can
// invalidate references into it.
uint32_t Backend::addPair(PairKey key, const Proxy* a, const Proxy* b, bool trigger) {
    uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    pairs_[slot] = {key, a->id == key.a ? a : b, a->id == key.a ? b : a, 0, trigger};
    pairIndex_.insert(key, slot);
    return slot;
}

void Backend::dropPair(uint32_t slot) {
    // The index needs the key, so it comes first; the reset then sets key.a to 0, which marks the
    // slot as free.
    pairIndex_.erase(pairs_[slot].key);
    pairs_[slot] = PairState{};
    freeSlots_.push_back(slot);
}

// Matches Bullet's manifolds against the known pairs. Each pair found gets this scan's number in
// seen, new ones queue enter or collision events, and pairs left with an older number have ended.
// Events are only queued here; deliverAll() runs the callbacks.
void Backend::scanPairs() {
    const int n = dispatcher_.getNumManifolds();
    if (static_cast<int>(manifoldCache_.size()) < n) manifoldCache_.resize(n);
    const uint64_t scan = ++scans_;
    std::vector<Event> enters;
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
        CachedManifold& c = manifoldCache_[i];
        const btCollisionObject *b0 = m->getBody0(), *b1 = m->getBody1();
        // Bullet leaves a manifold alone while both of its objects sleep: last scan's answer holds.
        const bool frozen =
            c.manifold == m && c.body0 == b0 && c.body1 == b1 && !b0->isActive() && !b1->isActive();
        // The pair may have been dropped and its slot reused since the last scan, so the key is
        // compared too.
        if (frozen && c.slot != PairIndex::kNone && c.slot < pairs_.size() && pairs_[c.slot].key == c.key) {
            pairs_[c.slot].seen = scan;
            continue;
        }
        c.manifold = m;
        c.body0 = b0;
        c.body1 = b1;
        c.best = nullptr;
        for (int j = 0; j < m->getNumContacts(); ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            // Bullet also keeps points that are close but not yet touching, with a positive
            // distance. Only touching ones count, and the deepest is reported.
            if (pt.getDistance() <= 0 && (!c.best || pt.getDistance() < c.best->getDistance())) c.best = &pt;
        }
        c.a = proxyOf(b0);
        c.b = proxyOf(b1);
        c.slot = PairIndex::kNone;
        const Proxy *a = c.a, *b = c.b;
        if (!c.best || !a || !b) continue;
        const bool trigger = a->trigger || b->trigger;
        // Without a trigger a pair needs at least one dynamic side, so a kinematic body against
        // scenery reports nothing.
        if (!trigger && a->kind != ProxyKind::Dynamic && b->kind != ProxyKind::Dynamic) continue;
        c.key = pairOf(a->id, b->id);
        uint32_t slot = pairIndex_.find(c.key);
        if (slot == PairIndex::kNone) {
            // New this step (in Bullet's order, which is deterministic).
            slot = addPair(c.key, a, b, trigger);
            Handle<Object> ha(partOf(*a, c.best->m_index0)), hb(partOf(*b, c.best->m_index1));
            const bool aFirst = a->id == c.key.a;
            pairs_[slot].partA = aFirst ? ha : hb;
            pairs_[slot].partB = aFirst ? hb : ha;
            if (trigger) {
                // A side that leaves before hearing its enter hears neither, nor does its partner.
                pairs_[slot].unheard = 3;
                // Bit 1 stands for the side with the smaller id and bit 2 for the other, so 3 -
                // sideA is the opposite side.
                const uint8_t sideA = aFirst ? 1 : 2;
                enters.push_back(sideEvent(enterOf(Event::Kind::TriggerEnter, ha, hb, c.key, sideA), *a, *b));
                enters.push_back(
                    sideEvent(enterOf(Event::Kind::TriggerEnter, hb, ha, c.key, 3 - sideA), *b, *a));
            } else {
                // Scenery has no velocity pointer and counts as still. Each side gets its own
                // velocity minus the other's, and the normal is flipped for the second, since
                // Bullet's points from b towards a.
                Vec3 va = a->velocity ? fromBt(*a->velocity) : Vec3{};
                Vec3 vb = b->velocity ? fromBt(*b->velocity) : Vec3{};
                Vec3 point = fromBt(c.best->getPositionWorldOnB()), normal = fromBt(c.best->m_normalWorldOnB);
                enters.push_back(
                    sideEvent(note(Event::Kind::Collision, ha, hb, point, normal, va - vb), *a, *b));
                enters.push_back(
                    sideEvent(note(Event::Kind::Collision, hb, ha, point, -normal, vb - va), *b, *a));
            }
        }
        pairs_[slot].seen = scan;  // a compound body's other manifolds find it again
        c.slot = slot;
    }
    // Exits first, so a body that left one volume and entered another hears them in that order.
    for (uint32_t slot = 0; slot < pairs_.size(); ++slot) {
        const PairState& p = pairs_[slot];
        if (!p.key.a || p.seen == scan) continue;
        // Ended collision pairs are dropped without an event; only triggers report an exit.
        if (p.trigger) {
            events_.push_back(sideEvent(note(Event::Kind::TriggerExit, p.partA, p.partB), *p.a, *p.b));
            events_.push_back(sideEvent(note(Event::Kind::TriggerExit, p.partB, p.partA), *p.b, *p.a));
        }
        dropPair(slot);
    }
    events_.insert(events_.end(), enters.begin(), enters.end());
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
    // Needs the id, so it runs before the erase; callbacks wait until the list is settled.
    auto exits = takePairs(it->id, true);
    colliders2D_.erase(it);
    deliverEach(exits);
}

// Tests every two shapes against each other and compares the sorted result with the last step's,
// queueing exits before enters.
void Backend::scan2D() {
    // With no colliders but pairs left over, the scan still has to run to end them.
    if (colliders2D_.empty() && pairs2D_.empty()) return;
    std::vector<Shape2D> shapes;
    shapes.reserve(colliders2D_.size());
    const Vec2 screen = world_.service<Input>().screenSize();  // UI pieces are laid out on it
    for (const Entry2D& e : colliders2D_) shapes.push_back(shapeOf(*e.collider, screen));
    std::vector<LivePair2D> now;
    for (size_t i = 0; i < colliders2D_.size(); ++i)
        for (size_t j = i + 1; j < colliders2D_.size(); ++j) {
            const Entry2D &a = colliders2D_[i], &b = colliders2D_[j];
            if (!a.collider->isTrigger && !b.collider->isTrigger) continue;
            if (a.object == b.object || !overlaps(shapes[i], shapes[j])) continue;
            bool aFirst = a.id < b.id;
            now.push_back({pairOf(a.id, b.id), aFirst ? a.object : b.object, aFirst ? b.object : a.object});
        }
    // Both lists have to be in key order for the binary searches here and in stillPaired();
    // takePairs() only erases, which keeps that order.
    std::sort(now.begin(), now.end(), byKey);
    for (const LivePair2D& p : pairs2D_)
        if (!std::binary_search(now.begin(), now.end(), p, byKey)) {
            events_.push_back(note(Event::Kind::TriggerExit2D, p.a, p.b));
            events_.push_back(note(Event::Kind::TriggerExit2D, p.b, p.a));
        }
    for (LivePair2D& p : now) {
        auto old = std::lower_bound(pairs2D_.begin(), pairs2D_.end(), p, byKey);
        if (old != pairs2D_.end() && old->key == p.key) {
            // Carried over, or a side that has not heard its enter yet would count as having heard
            // it.
            p.unheard = old->unheard;
            continue;
        }
        p.unheard = 3;
        events_.push_back(enterOf(Event::Kind::TriggerEnter2D, p.a, p.b, p.key, 1));
        events_.push_back(enterOf(Event::Kind::TriggerEnter2D, p.b, p.a, p.key, 2));
    }
    pairs2D_ = std::move(now);
}

// Ends all pairs of one id and returns the exits for the partners without delivering them, so the
// caller can finish its own bookkeeping first. A partner that has not heard its enter gets no
// exit.
std::vector<Backend::Event> Backend::takePairs(uint32_t id, bool is2D) {
    // The removed side hears nothing (it is leaving); the other side hears it go.
    std::vector<Event> exits;
    if (is2D) {
        for (const LivePair2D& p : pairs2D_) {
            if (p.key.a == id && !(p.unheard & 2))
                exits.push_back(note(Event::Kind::TriggerExit2D, p.b, p.a));
            if (p.key.b == id && !(p.unheard & 1))
                exits.push_back(note(Event::Kind::TriggerExit2D, p.a, p.b));
        }
        std::erase_if(pairs2D_, [&](const LivePair2D& p) { return p.key.a == id || p.key.b == id; });
        return exits;
    }
    for (uint32_t slot = 0; slot < pairs_.size(); ++slot) {
        const PairState& p = pairs_[slot];
        if (!p.key.a || (p.key.a != id && p.key.b != id)) continue;
        // The bit of the partner: if the removed id is key.a, the partner is side 2.
        const uint8_t otherSide = p.key.a == id ? 2 : 1;
        if (p.trigger && !(p.unheard & otherSide)) {
            const bool goneIsA = p.key.a == id;
            const Proxy* other = goneIsA ? p.b : p.a;
            const Proxy* gone = goneIsA ? p.a : p.b;
            exits.push_back(sideEvent(
                note(Event::Kind::TriggerExit, goneIsA ? p.partB : p.partA, goneIsA ? p.partA : p.partB),
                *other, *gone));
        }
        dropPair(slot);
    }
    return exits;
}

void Backend::deliverEach(const std::vector<Event>& events) {
    for (const Event& e : events) deliver(e);
}

// Besides answering, it marks the enter as heard by clearing the side's bit: 3 becomes 2 once side
// 1 is told. This happens before the callbacks, so a pair ended by one of them still sends that
// side its exit.
bool Backend::stillPaired(const Event& e) {
    if (e.kind == Event::Kind::TriggerEnter) {
        uint32_t slot = pairIndex_.find(e.pair);
        if (slot == PairIndex::kNone) return false;
        pairs_[slot].unheard &= ~e.side;
        return true;
    }
    LivePair2D probe{e.pair, {}, {}};
    auto it = std::lower_bound(pairs2D_.begin(), pairs2D_.end(), probe, byKey);
    if (it == pairs2D_.end() || !(it->key == e.pair)) return false;
    it->unheard &= ~e.side;
    return true;
}

void Backend::deliver(const Event& e) {
    // An enter whose pair ended before its turn (a callback switched a party off) is not news.
    if (e.side && !stillPaired(e)) return;
    // The part that touched, or its body's object once the part is gone.
    auto otherNow = [&e] {
        Object* o = e.other.get();
        return o ? o : e.otherBody.get();
    };
    Object* self = e.self.get();
    Object* body = e.selfBody.get();
    Object* other = otherNow();
    if ((!self && !body) || !other) return;
    // Handles: a callback may destroy or deactivate either object or add components.
    std::vector<Handle<Component>> targets;
    // Both the touched part and its body's object hear the event; when they are the same object it
    // is listed once.
    for (Object* receiver : {self, body == self ? nullptr : body})
        if (receiver)
            for (auto& c : receiver->components()) targets.emplace_back(c.get());
    Contact contact{other, e.point, e.normal, e.relativeVelocity};
    for (auto& h : targets) {
        Component* c = h.get();
        // Checked again for each target, because an earlier callback may have destroyed the
        // component or the other object, or switched off the receiver.
        if (!c || !hears(*c) || !(other = otherNow())) continue;
        contact.other = other;
        World::RunningScope running(world_, c);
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
    // The queue is moved out first, so events queued by a callback go into a fresh list for the
    // next call and cannot disturb this loop.
    std::vector<Event> events = std::move(events_);
    events_.clear();
    for (const Event& e : events) deliver(e);
}

}  // namespace engine::physics_internal
