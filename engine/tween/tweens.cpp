/*
 * Creates tweens, keeps them in one list and moves them on each frame. A creating method builds a
 * state whose apply closure writes the blended value and, unless the start value is passed in, a
 * begin closure that captures it when the delay is over. The make variants decide whose
 * destruction ends the tween. The list holds the states strongly while handles hold them weakly.
 * kill only marks states as done; advance is what removes them.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/world.h"

namespace engine {

namespace {

// Unclamped (Back and Elastic overshoot) and exact at both ends.
float mix(float a, float b, float e) {
    // The ends are returned as they are because a + (b - a) can miss b by a rounding error.
    if (e == 0) return a;
    if (e == 1) return b;
    return a + (b - a) * e;
}

Vec3 mix(Vec3 a, Vec3 b, float e) { return {mix(a.x, b.x, e), mix(a.y, b.y, e), mix(a.z, b.z, e)}; }

Color mix(Color a, Color b, float e) {
    return {mix(a.r, b.r, e), mix(a.g, b.g, e), mix(a.b, b.b, e), mix(a.a, b.a, e)};
}

Quat mix(Quat a, Quat b, float e) {
    if (e == 0) return a;
    if (e == 1) return b;
    // slerp clamps; overshooting eases extrapolate the same great circle instead.
    if (e > 0 && e < 1) return slerp(a, b, e);
    // delta is the turn that leads from a to b, measured in a's own frame, which is why it is
    // multiplied on the right of a below.
    Quat delta = (a.inverse() * b).normalized();
    // A quaternion and its negative are the same rotation; the one with w at or above 0 turns by
    // at most 180 degrees.
    if (delta.w < 0) delta = {-delta.x, -delta.y, -delta.z, -delta.w};
    float half = std::acos(std::clamp(delta.w, -1.f, 1.f));
    float s = std::sin(half);
    // With almost no turn there is no usable axis, and dividing by s would blow up.
    if (s < 1e-6f) return a;
    Vec3 axis{delta.x / s, delta.y / s, delta.z / s};
    // acos gave half the angle, hence the factor 2. For a 90 degree turn, e = 1.1 yields 99
    // degrees, 9 past the target.
    float degrees = 2 * half * e * 180.f / std::numbers::pi_v<float>;
    return (a * Quat::angleAxis(degrees, axis)).normalized();
}

// Draws points in a cube and keeps those inside the unit ball, so that directions do not crowd
// towards the corners. Very short vectors are rejected because they normalize badly. About half
// the draws pass, so the fixed fallback after 32 misses is very unlikely.
Vec3 randomUnit(Random& r) {
    for (int i = 0; i < 32; ++i) {
        Vec3 v{r.floatInclusive(-1, 1), r.floatInclusive(-1, 1), r.floatInclusive(-1, 1)};
        float len = v.sqrLength();
        if (len > 1e-4f && len <= 1) return v.normalized();
    }
    return Vec3::up();
}

// The next shake direction: opposite the last one, turned by up to `randomness` degrees.
Vec3 nextShakeDirection(Random& r, Vec3 last, float randomness) {
    Vec3 back = -last;
    if (randomness <= 0) return back;
    // The cross product is perpendicular to back, so turning about it by some degrees moves the
    // direction by exactly that angle. If the random vector is nearly parallel to back, there is
    // no axis and the plain reversal is used.
    Vec3 axis = cross(back, randomUnit(r));
    if (axis.sqrLength() < 1e-8f) return back;
    float degrees = r.floatInclusive(0, std::min(randomness, 180.f));
    return (Quat::angleAxis(degrees, axis) * back).normalized();
}

}  // namespace

// A negative duration becomes 0, which completes on the first step that gets past the delay.
std::shared_ptr<Tweens::State> Tweens::make(float duration) {
    auto s = std::make_shared<State>();
    s->duration = std::max(0.f, duration);
    s->ease = defaultEase;
    return s;
}

std::shared_ptr<Tweens::State> Tweens::makeOn(Object& target, float duration) {
    auto s = make(duration);
    s->object = target;
    s->linkedObject = true;
    return s;
}

// When no component is running, the tween gets no owner and lasts until it completes, is killed or
// loses something it was linked to.
std::shared_ptr<Tweens::State> Tweens::makeOwned(float duration) {
    auto s = make(duration);
    if (Component* running = world_.runningComponent()) {
        s->owner = Handle<Component>(*running);
        s->owned = true;
    }
    return s;
}

TweenHandle Tweens::add(std::shared_ptr<State> s) {
    tweens_.push_back(s);
    return TweenHandle(s);
}

TweenHandle Tweens::jump(Object& target, Vec3 to, float power, int count, float duration) {
    auto s = makeOn(target, duration);
    auto from = std::make_shared<Vec3>();
    Handle<Object> h(target);
    count = std::max(1, count);
    s->begin = [h, from] { *from = h->position(); };
    s->apply = [h, from, to, power, count](float e) {
        if (e == 1) {
            h->setPosition(to);
            return;
        }
        Vec3 p = mix(*from, to, e);
        // The arcs ride on the eased progress, so the path in space is the same for every ease.
        float hop = e * static_cast<float>(count);
        // f runs from 0 to 1 within each arc, and 4f(1 - f) peaks at 1 in its middle. With count =
        // 2 and e = 0.25, hop is 0.5 and the point rises by the full power.
        float f = hop - std::floor(hop);
        p.y += power * 4 * f * (1 - f);
        h->setPosition(p);
    };
    return add(std::move(s));
}

TweenHandle Tweens::move(Object& target, Vec3 to, float duration) {
    auto s = makeOn(target, duration);
    auto from = std::make_shared<Vec3>();
    Handle<Object> h(target);
    s->begin = [h, from] { *from = h->position(); };
    s->apply = [h, from, to](float e) { h->setPosition(mix(*from, to, e)); };
    return add(std::move(s));
}

TweenHandle Tweens::moveLocal(Object& target, Vec3 to, float duration) {
    auto s = makeOn(target, duration);
    auto from = std::make_shared<Vec3>();
    Handle<Object> h(target);
    s->begin = [h, from] { *from = h->localPosition(); };
    s->apply = [h, from, to](float e) { h->setLocalPosition(mix(*from, to, e)); };
    return add(std::move(s));
}

TweenHandle Tweens::rotate(Object& target, Quat to, float duration) {
    auto s = makeOn(target, duration);
    auto from = std::make_shared<Quat>();
    Handle<Object> h(target);
    // mix hands this value back unchanged at e = 1, so a quaternion that is not unit length would
    // otherwise reach the object.
    to = to.normalized();
    s->begin = [h, from] { *from = h->rotation(); };
    s->apply = [h, from, to](float e) { h->setRotation(mix(*from, to, e)); };
    return add(std::move(s));
}

TweenHandle Tweens::rotate(Object& target, Vec3 eulerDegrees, float duration) {
    return rotate(target, Quat::euler(eulerDegrees), duration);
}

TweenHandle Tweens::scale(Object& target, Vec3 to, float duration) {
    auto s = makeOn(target, duration);
    auto from = std::make_shared<Vec3>();
    Handle<Object> h(target);
    s->begin = [h, from] { *from = h->localScale(); };
    s->apply = [h, from, to](float e) { h->setLocalScale(mix(*from, to, e)); };
    return add(std::move(s));
}

TweenHandle Tweens::scale(Object& target, float to, float duration) {
    return scale(target, Vec3{to, to, to}, duration);
}

TweenHandle Tweens::color(Component& owner, Color& field, Color to, float duration) {
    auto s = make(duration);
    s->component = Handle<Component>(owner);
    s->linkedComponent = true;
    auto from = std::make_shared<Color>();
    Color* target = &field;  // lives as long as its component, which the tween is linked to
    s->begin = [target, from] { *from = *target; };
    s->apply = [target, from, to](float e) { *target = mix(*from, to, e); };
    return add(std::move(s));
}

TweenHandle Tweens::color(std::function<Color()> get, std::function<void(Color)> set, Color to,
                          float duration) {
    auto s = makeOwned(duration);
    auto from = std::make_shared<Color>();
    // The getter runs when the delay is over and not at creation, so a colour changed in the
    // meantime is the one blended from.
    s->begin = [get = std::move(get), from] { *from = get(); };
    s->apply = [set = std::move(set), from, to](float e) { set(mix(*from, to, e)); };
    return add(std::move(s));
}

TweenHandle Tweens::number(float from, float to, float duration, std::function<void(float)> set) {
    auto s = makeOwned(duration);
    // The start value is given, so no begin is needed. The setter is not called until the delay is
    // over.
    s->apply = [set = std::move(set), from, to](float e) { set(mix(from, to, e)); };
    return add(std::move(s));
}

TweenHandle Tweens::shakePosition(Object& target, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return shake(target, duration, strength, vibrato, randomness, fadeOut, false);
}

TweenHandle Tweens::shakePosition(Object& target, float duration, float strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return shake(target, duration, {strength, strength, strength}, vibrato, randomness, fadeOut, false);
}

TweenHandle Tweens::shakeRotation(Object& target, float duration, Vec3 strength, int vibrato,
                                  float randomness, bool fadeOut) {
    return shake(target, duration, strength, vibrato, randomness, fadeOut, true);
}

TweenHandle Tweens::shake(Object& target, float duration, Vec3 strength, int vibrato, float randomness,
                          bool fadeOut, bool rotation) {
    auto s = makeOn(target, duration);
    s->ease = Ease::Linear;  // the fade already shapes a shake
    struct Keys {
        Vec3 startPosition;
        Quat startRotation;
        std::vector<Vec3> offsets;  // first and last are zero
    };
    auto keys = std::make_shared<Keys>();
    Handle<Object> h(target);
    World* w = &world_;
    // A duration of 0.5 with vibrato 10 gives 5 moves and thus 6 keys. The minimum of 2 leaves at
    // least one moving key between the resting ends.
    int moves = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * std::max(0.f, duration))));
    // The keys are drawn once, when the shake starts, so every pass of a looping shake follows the
    // same path.
    s->begin = [h, keys, w, moves, strength, randomness, fadeOut, rotation] {
        keys->startPosition = h->localPosition();
        keys->startRotation = h->localRotation();
        keys->offsets.assign(static_cast<size_t>(moves) + 1, Vec3{});
        Vec3 dir = randomUnit(w->random());
        for (int i = 1; i < moves; ++i) {
            // With 5 moves the fading amplitudes are 0.8, 0.6, 0.4 and 0.2; the last key stays at
            // zero.
            float amplitude = fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(moves) : 1;
            // The namespace is spelled out because a plain scale would find the member functions
            // of Tweens instead.
            keys->offsets[static_cast<size_t>(i)] = engine::scale(dir, strength) * amplitude;
            dir = nextShakeDirection(w->random(), dir, randomness);
        }
    };
    s->apply = [h, keys, rotation](float e) {
        Vec3 off;
        // At either end, and where another ease overshoots, the offset stays zero and the object
        // is at rest. In between, e = 0.5 over 5 moves gives at = 2.5, halfway between keys 2 and
        // 3.
        if (e > 0 && e < 1) {
            float at = e * static_cast<float>(keys->offsets.size() - 1);
            size_t i = static_cast<size_t>(at);
            off = lerp(keys->offsets[i], keys->offsets[i + 1], at - static_cast<float>(i));
        }
        if (rotation) {
            h->setLocalRotation(e > 0 && e < 1 ? keys->startRotation * Quat::euler(off)
                                               : keys->startRotation);
        } else {
            h->setLocalPosition(keys->startPosition + off);
        }
    };
    return add(std::move(s));
}

// Looks only at object handles, so a tween tied just to a component is not matched. The result
// counts the tweens stopped by this loop; one that an earlier callback already ended is skipped.
int Tweens::kill(Object& target, bool complete) {
    int n = 0;
    auto list = tweens_;  // onComplete calls may start new tweens
    for (auto& s : list) {
        bool on = s->linkedObject && s->object.get() == &target;
        bool linked = s->linked && s->link.get() == &target;
        if (s->done || !(on || linked)) continue;
        TweenHandle(s).kill(complete);
        ++n;
    }
    return n;
}

void Tweens::killAll(bool complete) {
    // Looping over a copy lets callbacks add to tweens_. Tweens they start are not in the copy and
    // so survive this call.
    auto list = tweens_;
    for (auto& s : list) TweenHandle(s).kill(complete);
}

int Tweens::activeCount() const {
    // Killed tweens stay in the list until the next advance, so its size alone would count too
    // many.
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [](auto& s) { return !s->done && s->targetAlive(); }));
}

void Tweens::advance(float scaledDt) {
    float unscaledDt = world_.time().unscaledDeltaTime;
    // By index: completion callbacks may add tweens, which then start next frame.
    size_t count = tweens_.size();
    for (size_t i = 0; i < count; ++i) {
        // The copied pointer keeps the state valid when a callback adds tweens and the vector
        // moves its storage.
        std::shared_ptr<State> s = tweens_[i];
        if (s->done) continue;
        if (!s->targetAlive()) {
            s->done = true;
            continue;
        }
        float dt = s->unscaled ? unscaledDt : scaledDt;
        // While time stands still a tween does not even begin, and one of zero duration waits too.
        // The target check above still runs, so dead tweens are dropped during a pause.
        if (dt <= 0) continue;
        if (s->advance(dt)) s->finish();
    }
    // Removal waits until the loop is over because erasing earlier would shift the indexes.
    std::erase_if(tweens_, [](const std::shared_ptr<State>& s) { return s->done; });
}

}  // namespace engine
