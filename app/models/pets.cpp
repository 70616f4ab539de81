// The catalog's pets, each a handful of solids in its animal's colours. Sizes are in metres at a
// pet-shop scale; the renderer fits each into the unit's shape.
#include "app/models/library.h"
#include "app/models/part_builder.h"

namespace client::models {

namespace {

constexpr Vec3 kEye = rgb(20, 20, 24);
constexpr Vec3 kWhite = rgb(245, 245, 240);

/// Four legs under a body, each swinging from its hip; diagonal pairs move together.
void addLegs(Model& m, float halfWidth, float frontZ, float backZ, float hip, float thickness, Vec3 colour) {
    // Expects a positive halfWidth and frontZ > 0 > backZ, because the signs of x and z decide the
    // gait below. `hip` is both the leg's length and its pivot height: the cylinder is centred at
    // hip / 2, so it reaches from the pivot down to y = 0.
    for (float x : {-halfWidth, halfWidth}) {
        for (float z : {frontZ, backZ}) {
            PartBuilder leg;
            leg.cylinder({x, hip / 2, z}, {thickness, hip, thickness}, colour);
            // Equal signs give +1, so front right and back left swing together while the other
            // two, at -1, run half a cycle behind.
            float side = (x > 0) == (z > 0) ? 1.f : -1.f;
            addPart(m, leg.part({x, hip, z}, Motion::Leg, side));
        }
    }
}

// `apart` is measured between the eyes' centres, half of it to each side of `at`. The balls join
// the caller's unfinished part, so the eyes move with whatever that part does.
void addEyes(PartBuilder& b, Vec3 at, float apart, float size) {
    b.ball(at + Vec3{apart / 2, 0, 0}, {size, size, size}, kEye);
    b.ball(at - Vec3{apart / 2, 0, 0}, {size, size, size}, kEye);
}

/// A four-legged animal's body lying along z: a capsule of its coat (`centre`, `width` across,
/// `length` nose to tail) over its belly; the caller adds the markings.
PartBuilder lyingBody(Vec3 centre, float width, float length, Vec3 coat, Vec3 bellyAt, Vec3 bellySize,
                      Vec3 belly) {
    // Returned as an unfinished builder, so the caller still has to call part() and addPart() for
    // the body to reach the model.
    PartBuilder body;
    // A capsule is built along y; the quarter turn lays it along z. With the puppy's width 0.15
    // and length 0.32, the straight section is 0.17 long and the round ends fill the rest.
    body.capsule(centre, width, length, coat, pitch(90));
    body.ball(bellyAt, bellySize, belly);
    return body;
}

// Head, tail and legs are separate parts because each has a motion of its own; ears, muzzle and
// nose belong to the head part and nod with it. The pieces overlap at the joints so that a turning
// part opens no gap.
Model puppy() {
    Model m{"Puppy", {}, Idle::Breathe, {}, {}};
    const Vec3 coat = rgb(200, 145, 85), light = rgb(240, 215, 175), dark = rgb(120, 75, 40);
    PartBuilder body =
        lyingBody({0, 0.16f, 0}, 0.15f, 0.32f, coat, {0, 0.15f, 0.02f}, {0.11f, 0.1f, 0.2f}, light);
    addPart(m, body.part());
    PartBuilder head;
    head.ball({0, 0.27f, 0.17f}, {0.15f, 0.14f, 0.14f}, coat);
    head.ball({0, 0.24f, 0.25f}, {0.08f, 0.065f, 0.09f}, light);
    head.ball({0, 0.255f, 0.295f}, {0.035f, 0.03f, 0.03f}, kEye);
    addEyes(head, {0, 0.295f, 0.235f}, 0.07f, 0.022f);
    head.ball({0.07f, 0.27f, 0.15f}, {0.04f, 0.11f, 0.07f}, dark, roll(-15));
    head.ball({-0.07f, 0.27f, 0.15f}, {0.04f, 0.11f, 0.07f}, dark, roll(15));
    addPart(m, head.part({0, 0.22f, 0.12f}, Motion::Nod));
    PartBuilder tail;
    // Leaning back by 40 degrees puts the capsule's lower end near y = 0.19, z = -0.145, close to
    // the pivot given below, so the tail wags from its root and not about its middle.
    tail.capsule({0, 0.24f, -0.19f}, 0.035f, 0.14f, coat, pitch(-40));
    addPart(m, tail.part({0, 0.2f, -0.15f}, Motion::Wag));
    addLegs(m, 0.045f, 0.09f, -0.09f, 0.11f, 0.045f, coat);
    return m;
}

Model kitten() {
    Model m{"Kitten", {}, Idle::Breathe, {}, {}};
    const Vec3 coat = rgb(235, 160, 80), stripe = rgb(180, 100, 45), light = rgb(250, 235, 210);
    PartBuilder body =
        lyingBody({0, 0.15f, 0}, 0.12f, 0.28f, coat, {0, 0.13f, 0.03f}, {0.09f, 0.08f, 0.16f}, light);
    // The coat's top is at 0.15 + 0.06 = 0.21 and the stripes reach 0.215, so they stand 0.005
    // proud of it. They must stay within the capsule's straight section, z = -0.08..0.08, as the
    // back curves down beyond it.
    for (float z : {-0.06f, 0.f, 0.06f}) body.box({0, 0.205f, z}, {0.09f, 0.02f, 0.025f}, stripe);
    addPart(m, body.part());
    PartBuilder head;
    head.ball({0, 0.25f, 0.15f}, {0.13f, 0.12f, 0.12f}, coat);
    head.ball({0, 0.23f, 0.205f}, {0.06f, 0.045f, 0.04f}, light);
    head.ball({0, 0.24f, 0.215f}, {0.02f, 0.015f, 0.015f}, rgb(230, 120, 130));
    addEyes(head, {0, 0.265f, 0.2f}, 0.055f, 0.02f);
    // A cone is placed by the centre of its base, not by its middle, so the ears begin at y = 0.3
    // inside the head and rise from there. The opposite rolls make them mirror images.
    head.cone({0.04f, 0.3f, 0.14f}, 0.045f, 0.06f, coat, roll(-12));
    head.cone({-0.04f, 0.3f, 0.14f}, 0.045f, 0.06f, coat, roll(12));
    addPart(m, head.part({0, 0.2f, 0.1f}, Motion::Nod));
    PartBuilder tail;
    tail.capsule({0, 0.26f, -0.16f}, 0.03f, 0.2f, stripe, pitch(-20));
    addPart(m, tail.part({0, 0.18f, -0.13f}, Motion::Wag));
    addLegs(m, 0.035f, 0.08f, -0.08f, 0.1f, 0.035f, coat);
    return m;
}

// Shared recipe for birds that differ in colour, size and beak. The five colours have the same
// type, so swapping two at a call compiles without complaint; keep to the order body, belly, wing,
// tail, beak.
Model bird(std::string name, Vec3 body, Vec3 belly, Vec3 wing, Vec3 tailColour, Vec3 beak, float size,
           bool hooked) {
    Model m{std::move(name), {}, Idle::Bob, {}, {}};
    // Scales positions and dimensions alike about the origin, which keeps the feet on y = 0 at
    // every size. Plain float arguments do not pass through it and must be multiplied by `size` by
    // hand, as for the eyes and the cone.
    auto s = [size](Vec3 v) { return v * size; };
    PartBuilder torso;
    torso.ball(s({0, 0.13f, 0}), s({0.1f, 0.15f, 0.11f}), body, pitch(-15));
    torso.ball(s({0, 0.11f, 0.02f}), s({0.08f, 0.11f, 0.08f}), belly, pitch(-15));
    torso.box(s({0, 0.06f, -0.09f}), s({0.05f, 0.015f, 0.13f}), tailColour, pitch(-35));
    // The legs are in the fixed torso part because a bird hops as a whole; they take no part in
    // the walking gait.
    torso.cylinder(s({0.02f, 0.025f, 0.01f}), s({0.01f, 0.05f, 0.01f}), rgb(120, 110, 100));
    torso.cylinder(s({-0.02f, 0.025f, 0.01f}), s({0.01f, 0.05f, 0.01f}), rgb(120, 110, 100));
    addPart(m, torso.part());
    PartBuilder head;
    head.ball(s({0, 0.235f, 0.025f}), s({0.085f, 0.085f, 0.085f}), body);
    addEyes(head, s({0, 0.25f, 0.05f}), 0.065f * size, 0.015f * size);
    if (hooked) {
        head.ball(s({0, 0.225f, 0.075f}), s({0.035f, 0.05f, 0.04f}), beak);
    } else {
        // Pitching by 90 degrees turns the cone's point from up to forward. At size 0.9 the base
        // is at z = 0.054 and the tip at 0.0855.
        head.cone(s({0, 0.232f, 0.06f}), 0.03f * size, 0.035f * size, beak, pitch(90));
    }
    addPart(m, head.part(s({0, 0.2f, 0.02f}), Motion::Nod));
    for (float side : {1.f, -1.f}) {
        PartBuilder w;
        w.ball(s({side * 0.052f, 0.14f, -0.01f}), s({0.02f, 0.1f, 0.09f}), wing, pitch(-20));
        // The pivot is near the wing's upper inner edge, so it opens from the shoulder. `side`
        // must match the sign of x, since the flap's roll is multiplied by it.
        addPart(m, w.part(s({side * 0.045f, 0.18f, 0}), Motion::Flap, side));
    }
    return m;
}

Model fish(std::string name, Vec3 colour, Vec3 fin, bool stripes) {
    Model m{std::move(name), {}, Idle::Swim, {}, {}};
    PartBuilder body;
    body.ball({0, 0.06f, 0}, {0.055f, 0.085f, 0.16f}, colour);
    if (stripes) {
        for (float z : {0.045f, -0.01f, -0.055f}) {
            // Each band is 0.058 wide against the body's widest 0.055, so it shows on the flanks.
            // Its height shrinks away from the middle to follow the taper: at z = 0.045 the factor
            // is 1 - 0.135 = 0.865, giving about 0.071.
            body.ball({0, 0.06f, z}, {0.058f, 0.082f * (1 - std::abs(z) * 3), 0.016f}, kWhite);
        }
    }
    addEyes(body, {0, 0.07f, 0.055f}, 0.05f, 0.014f);
    body.box({0, 0.11f, -0.01f}, {0.008f, 0.035f, 0.07f}, fin, pitch(20));  // dorsal fin
    addPart(m, body.part());
    PartBuilder tail;
    tail.box({0, 0.06f, -0.105f}, {0.008f, 0.07f, 0.05f}, fin);
    // The body ends at z = -0.08, so this hinge lies just inside it and the fin stays attached as
    // it wags.
    addPart(m, tail.part({0, 0.06f, -0.075f}, Motion::Wag));
    for (float side : {1.f, -1.f}) {
        PartBuilder f;
        f.box({side * 0.03f, 0.045f, 0.02f}, {0.025f, 0.006f, 0.03f}, fin, roll(side * 30));
        addPart(m, f.part({side * 0.025f, 0.05f, 0.02f}, Motion::Flap, side));
    }
    return m;
}

Model turtle() {
    Model m{"Turtle", {}, Idle::Breathe, {}, {}};
    const Vec3 shell = rgb(95, 120, 55), plate = rgb(135, 150, 70), skin = rgb(120, 150, 90);
    PartBuilder body;
    body.ball({0, 0.07f, 0}, {0.22f, 0.13f, 0.26f}, shell);
    body.box({0, 0.04f, 0}, {0.2f, 0.03f, 0.24f}, rgb(200, 185, 120));  // the plastron underneath
    for (float z : {-0.06f, 0.f, 0.06f}) body.ball({0, 0.125f, z}, {0.07f, 0.035f, 0.05f}, plate);
    // This little tail is in the body part and so does not wag; the pitch points it backwards,
    // from z = -0.12 to -0.17.
    body.cone({0, 0.04f, -0.12f}, 0.03f, 0.05f, skin, pitch(-90));
    addPart(m, body.part());
    PartBuilder head;
    head.ball({0, 0.06f, 0.16f}, {0.065f, 0.06f, 0.08f}, skin);
    addEyes(head, {0, 0.075f, 0.19f}, 0.05f, 0.014f);
    addPart(m, head.part({0, 0.05f, 0.11f}, Motion::Nod));
    addLegs(m, 0.085f, 0.08f, -0.08f, 0.045f, 0.045f, skin);
    return m;
}

Model iguana() {
    Model m{"Iguana", {}, Idle::Breathe, {}, {}};
    const Vec3 green = rgb(90, 165, 80), dark = rgb(55, 110, 55), belly = rgb(170, 200, 120);
    PartBuilder body =
        lyingBody({0, 0.06f, 0}, 0.075f, 0.24f, green, {0, 0.045f, 0}, {0.06f, 0.04f, 0.18f}, belly);
    // The bases are sunk 0.0075 below the back's top at 0.0975, which hides the flat undersides of
    // the spines.
    for (float z : {0.08f, 0.04f, 0.f, -0.04f, -0.08f}) body.cone({0, 0.09f, z}, 0.02f, 0.03f, dark);
    addPart(m, body.part());
    PartBuilder head;
    head.box({0, 0.075f, 0.16f}, {0.06f, 0.05f, 0.08f}, green, pitch(8));
    head.box({0, 0.06f, 0.2f}, {0.045f, 0.035f, 0.04f}, green);
    head.ball({0, 0.045f, 0.15f}, {0.035f, 0.04f, 0.04f}, belly);  // dewlap
    addEyes(head, {0, 0.088f, 0.175f}, 0.055f, 0.014f);
    addPart(m, head.part({0, 0.065f, 0.12f}, Motion::Nod));
    PartBuilder tail;
    // The cone's base centre is also the part's pivot, and the tip lies 0.3 behind it at z =
    // -0.41. The dark bands are in the same part so that they swing along.
    tail.cone({0, 0.055f, -0.11f}, 0.05f, 0.3f, green, pitch(-90));
    for (float z : {-0.16f, -0.22f, -0.28f}) tail.box({0, 0.05f, z}, {0.048f, 0.012f, 0.02f}, dark);
    addPart(m, tail.part({0, 0.055f, -0.11f}, Motion::Wag));
    // The splayed legs need their own shapes in place of addLegs: the foot is set outwards at 1.3
    // times x and the pivot inwards at half of x, under the body. The diagonal gait rule is the
    // same.
    for (float x : {-0.055f, 0.055f}) {
        for (float z : {0.07f, -0.07f}) {
            PartBuilder leg;
            leg.box({x, 0.025f, z}, {0.05f, 0.02f, 0.02f}, dark, yaw(x > 0 ? -20 : 20));
            leg.box({x * 1.3f, 0.012f, z + 0.01f}, {0.02f, 0.025f, 0.03f}, green);
            addPart(m, leg.part({x * 0.5f, 0.04f, z}, Motion::Leg, (x > 0) == (z > 0) ? 1.f : -1.f));
        }
    }
    return m;
}

}  // namespace

// Appends to `out` and leaves earlier entries in place; each model arrives with its bounds already
// grown by addPart.
void addPets(std::vector<Model>& out) {
    out.push_back(puppy());
    out.push_back(kitten());
    out.push_back(bird("Parrot", rgb(40, 170, 70), rgb(230, 200, 40), rgb(30, 90, 200), rgb(210, 40, 40),
                       rgb(60, 60, 60), 1.3f, true));
    out.push_back(bird("Canary", rgb(250, 215, 40), rgb(255, 235, 110), rgb(220, 180, 30), rgb(200, 165, 30),
                       rgb(240, 140, 50), 0.9f, false));
    out.push_back(fish("Goldfish", rgb(250, 140, 30), rgb(255, 175, 80), false));
    out.push_back(fish("Clownfish", rgb(250, 100, 20), rgb(30, 25, 25), true));
    out.push_back(turtle());
    out.push_back(iguana());
}

}  // namespace client::models
