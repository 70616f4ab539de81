// People: customers and passers-by, a body of a dozen solids with legs and arms that swing from hip
// and shoulder. Looks vary by variant: skin, hair style and colour, trousers, shoes.
#include "app/models/library.h"
#include "app/models/part_builder.h"

namespace client::models {

namespace {

constexpr Vec3 kSkins[] = {rgb(245, 210, 180), rgb(225, 175, 135), rgb(175, 120, 80), rgb(120, 80, 55)};
constexpr Vec3 kHair[] = {rgb(40, 30, 25), rgb(120, 75, 40), rgb(220, 185, 110), rgb(160, 60, 30),
                          rgb(200, 200, 200)};
constexpr Vec3 kTrousers[] = {rgb(45, 60, 110), rgb(60, 60, 65), rgb(150, 130, 100), rgb(90, 50, 40),
                              rgb(30, 30, 35)};
constexpr Vec3 kShoes[] = {rgb(30, 30, 30), rgb(240, 240, 240), rgb(110, 70, 40)};
constexpr int kStyles = 3;  // short, long, bun
// Twelve is the least common multiple of the four skins and three hair styles, so each variant has
// its own pairing of the two; index 12 would repeat the pairing of index 0.
constexpr int kVariants = 12;

}  // namespace

int peopleVariants() { return kVariants; }

Model person(int variant) {
    // Wraps the variant into 0..11, negatives included. The % operator keeps the sign, so -1 stays
    // -1, plus 12 makes 11; without that step a negative variant would index outside the tables.
    auto v = static_cast<unsigned>(variant % kVariants + kVariants) % kVariants;
    Vec3 skin = kSkins[v % std::size(kSkins)];
    // The multipliers 3 and 2 share no factor with the five entries, so both tables are walked in
    // full in different orders: for v = 0..4 hair takes 1, 4, 2, 0, 3 and trousers take 1, 3, 0,
    // 2, 4.
    Vec3 hair = kHair[(v * 3 + 1) % std::size(kHair)];
    Vec3 trousers = kTrousers[(v * 2 + 1) % std::size(kTrousers)];
    Vec3 shoes = kShoes[v % std::size(kShoes)];
    int style = static_cast<int>(v % kStyles);
    const Vec3 shirt = rgb(255, 255, 255);  // tinted by the shape's colour

    Model m{"Customer", {}, Idle::Sway, {}, {}};
    PartBuilder torso;
    torso.box({0, 1.2f, 0}, {0.4f, 0.56f, 0.22f}, shirt);
    torso.box({0, 0.93f, 0}, {0.38f, 0.12f, 0.21f}, trousers);  // hips
    addPart(m, torso.part({}, Motion::Fixed, 1, true));
    PartBuilder head;
    head.cylinder({0, 1.52f, 0}, {0.1f, 0.1f, 0.1f}, skin);  // neck
    head.ball({0, 1.64f, 0.01f}, {0.21f, 0.25f, 0.23f}, skin);
    head.ball({0.045f, 1.66f, 0.115f}, {0.03f, 0.035f, 0.02f}, rgb(30, 30, 35));
    head.ball({-0.045f, 1.66f, 0.115f}, {0.03f, 0.035f, 0.02f}, rgb(30, 30, 35));
    head.ball({0, 1.62f, 0.125f}, {0.035f, 0.05f, 0.04f}, skin * 0.92f);
    head.ball({0, 1.71f, -0.01f}, {0.225f, 0.15f, 0.24f}, hair);  // the cap of hair
    if (style == 1) head.box({0, 1.55f, -0.09f}, {0.22f, 0.3f, 0.07f}, hair);
    if (style == 2) head.ball({0, 1.74f, -0.13f}, {0.1f, 0.1f, 0.1f}, hair);
    addPart(m, head.part({0, 1.5f, 0}, Motion::Nod));
    for (float side : {1.f, -1.f}) {
        float x = side * 0.1f;
        PartBuilder leg;
        leg.box({x, 0.47f, 0}, {0.15f, 0.84f, 0.17f}, trousers);
        leg.box({x, 0.04f, 0.04f}, {0.14f, 0.08f, 0.26f}, shoes);
        // The trouser box ends at y = 0.89, just under this hip pivot, and the shoe's sole lies on
        // y = 0, so the leg swings from its top.
        addPart(m, leg.part({x, 0.9f, 0}, Motion::Leg, side));
        // Tint applies to a whole part, so the sleeve and the bare forearm have to be two parts.
        // Both use the same shoulder pivot, motion and side, which gives them the same turn and
        // keeps the arm in one piece.
        PartBuilder arm;
        float ax = side * 0.26f;
        arm.box({ax, 1.3f, 0}, {0.11f, 0.26f, 0.13f}, shirt);
        addPart(m, arm.part({ax, 1.44f, 0}, Motion::Arm, side, true));
        PartBuilder forearm;
        forearm.box({ax, 1.03f, 0}, {0.09f, 0.3f, 0.1f}, skin);
        forearm.ball({ax, 0.86f, 0}, {0.1f, 0.11f, 0.1f}, skin);
        addPart(m, forearm.part({ax, 1.44f, 0}, Motion::Arm, side));
    }
    return m;
}

}  // namespace client::models
