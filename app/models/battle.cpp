// The wheel battle's units: monsters as round horned beasts that grow fiercer with their level (more
// spikes, a tail, clawed arms, a crown at the top), and archers in a helmet with a bow and a quiver
// (a plume, then a gold helmet, at higher levels). Skin and tunic take the figure's colour, so one
// model serves the player's level colours and the enemy's red.
#include <cmath>
#include <string>

#include "app/models/library.h"
#include "app/models/part_builder.h"

namespace client::models {

namespace {

constexpr Vec3 kTinted = rgb(255, 255, 255);  // times the shape's colour
constexpr Vec3 kEye = rgb(20, 20, 24);
constexpr Vec3 kWhite = rgb(245, 245, 240);
constexpr Vec3 kHorn = rgb(245, 230, 190);
constexpr Vec3 kBelly = rgb(250, 238, 210);
constexpr Vec3 kGold = rgb(240, 195, 50);
constexpr Vec3 kWood = rgb(140, 90, 45);
constexpr Vec3 kLeather = rgb(95, 60, 35);
constexpr Vec3 kSkin = rgb(240, 200, 165);
constexpr Vec3 kSteel = rgb(165, 170, 180);

void addEyes(PartBuilder& b, Vec3 at, float apart, float size) {
    for (float side : {-1.f, 1.f}) {
        Vec3 eye = at + Vec3{side * apart / 2, 0, 0};
        b.ball(eye, {size, size, size * 0.6f}, kWhite);
        b.ball(eye + Vec3{0, 0, size * 0.28f}, {size * 0.45f, size * 0.45f, size * 0.2f}, kEye);
    }
}

Model monster(int level) {
    Model m{"BattleMonster" + std::to_string(level), {}, Idle::Breathe, {}, {}};
    auto lv = static_cast<float>(level);
    PartBuilder body;
    body.ball({0, 0.5f, 0}, {0.9f, 0.82f, 0.84f}, kTinted);
    addPart(m, body.part({}, Motion::Fixed, 1, true));

    PartBuilder face;  // belly, eyes, mouth, horns and back spikes keep their own colours
    face.ball({0, 0.42f, 0.2f}, {0.58f, 0.52f, 0.46f}, kBelly);
    addEyes(face, {0, 0.66f, 0.36f}, 0.34f, 0.2f);
    face.box({0, 0.48f, 0.41f}, {0.3f, 0.05f, 0.04f}, kEye);
    for (float side : {-1.f, 1.f}) {
        face.cone({side * 0.09f, 0.475f, 0.42f}, 0.06f, 0.07f, kWhite, pitch(180));
        face.cone({side * 0.24f, 0.84f, 0.02f}, 0.11f + 0.008f * lv, 0.2f + 0.025f * lv, kHorn,
                  roll(-side * 28));
    }
    int spikes = 1 + level / 2;
    for (int i = 0; i < spikes; ++i) {
        float t = spikes == 1 ? 0.f : static_cast<float>(i) / static_cast<float>(spikes - 1);
        float angle = 20 + 70 * t;  // over the top and down the back
        float rad = angle * 3.14159265f / 180;
        face.cone({0, 0.5f + 0.4f * std::cos(rad), -0.4f * std::sin(rad)}, 0.1f, 0.13f + 0.01f * lv, kHorn,
                  pitch(-angle));
    }
    if (level >= 10) {
        face.cylinder({0, 0.93f, 0}, {0.3f, 0.08f, 0.3f}, kGold);
        for (int i = 0; i < 5; ++i) {
            float a = static_cast<float>(i) * 72 * 3.14159265f / 180;
            face.cone({0.12f * std::sin(a), 0.97f, 0.12f * std::cos(a)}, 0.06f, 0.1f, kGold);
        }
    }
    addPart(m, face.part());

    for (float side : {-1.f, 1.f}) {
        PartBuilder foot;
        foot.ball({side * 0.22f, 0.08f, 0.08f}, {0.24f, 0.16f, 0.32f}, kTinted);
        addPart(m, foot.part({side * 0.22f, 0.22f, 0}, Motion::Leg, side, true));
        if (level >= 4) {
            PartBuilder arm;
            arm.capsule({side * 0.48f, 0.46f, 0.08f}, 0.14f, 0.34f, kTinted, roll(side * 35));
            arm.cone({side * 0.56f, 0.3f, 0.12f}, 0.05f, 0.08f, kHorn, roll(side * 160));
            addPart(m, arm.part({side * 0.4f, 0.58f, 0.05f}, Motion::Arm, side, true));
        }
    }
    if (level >= 3) {
        PartBuilder tail;
        tail.cone({0, 0.25f, -0.36f}, 0.16f, 0.34f + 0.02f * lv, kTinted, pitch(-110));
        addPart(m, tail.part({0, 0.25f, -0.34f}, Motion::Wag, 1, true));
    }
    return m;
}

Model archer(int level) {
    Model m{"BattleArcher" + std::to_string(level), {}, Idle::Sway, {}, {}};
    Vec3 helmet = level >= 5 ? kGold : kSteel;
    PartBuilder torso;
    torso.box({0, 0.53f, 0}, {0.34f, 0.34f, 0.22f}, kTinted);
    torso.box({0, 0.4f, 0}, {0.36f, 0.1f, 0.24f}, kTinted);  // the skirt of the tunic
    addPart(m, torso.part({}, Motion::Fixed, 1, true));

    PartBuilder gear;  // belt, bow and quiver
    gear.box({0, 0.43f, 0}, {0.35f, 0.05f, 0.23f}, kLeather);
    gear.box({0, 0.43f, 0.118f}, {0.06f, 0.05f, 0.01f}, kGold);
    gear.cylinder({-0.08f, 0.6f, -0.15f}, {0.1f, 0.34f, 0.1f}, kLeather, roll(15));
    for (float dx : {-0.025f, 0.f, 0.025f})
        gear.box({-0.12f + dx, 0.8f, -0.15f}, {0.02f, 0.06f, 0.05f}, kWhite);
    gear.capsule({0.26f, 0.56f, 0.22f}, 0.035f, 0.26f, kWood);
    gear.capsule({0.26f, 0.74f, 0.18f}, 0.03f, 0.18f, kWood, pitch(-30));
    gear.capsule({0.26f, 0.38f, 0.18f}, 0.03f, 0.18f, kWood, pitch(30));
    gear.box({0.26f, 0.56f, 0.13f}, {0.008f, 0.5f, 0.008f}, kWhite);  // the string

    PartBuilder head;
    head.ball({0, 0.83f, 0}, {0.27f, 0.29f, 0.27f}, kSkin);
    addEyes(head, {0, 0.85f, 0.115f}, 0.1f, 0.06f);
    head.ball({0, 0.93f, -0.005f}, {0.3f, 0.2f, 0.3f}, helmet);
    head.cylinder({0, 0.9f, 0}, {0.32f, 0.03f, 0.32f}, helmet);
    if (level >= 3) head.box({0, 1.05f, -0.04f}, {0.04f, 0.1f, 0.2f}, level >= 7 ? kGold : rgb(200, 40, 40));
    if (level >= 7)
        for (float side : {-1.f, 1.f}) head.box({side * 0.14f, 0.8f, 0.02f}, {0.03f, 0.12f, 0.12f}, helmet);
    addPart(m, head.part({0, 0.7f, 0}, Motion::Nod));

    for (float side : {-1.f, 1.f}) {
        PartBuilder leg;
        leg.box({side * 0.08f, 0.2f, 0}, {0.12f, 0.34f, 0.14f}, kLeather);
        leg.box({side * 0.08f, 0.03f, 0.03f}, {0.13f, 0.06f, 0.2f}, rgb(40, 30, 25));
        addPart(m, leg.part({side * 0.08f, 0.37f, 0}, Motion::Leg, side));
        PartBuilder arm;
        float x = side * 0.22f;
        // The bow arm (right, where the arrows leave) is held out to the front, the other draws the string.
        arm.box({x, 0.58f, side > 0 ? 0.1f : 0.05f}, {0.09f, 0.09f, 0.26f}, kTinted);
        addPart(m, arm.part({x, 0.62f, 0}, Motion::Fixed, side, true));
        gear.ball({x, 0.58f, side > 0 ? 0.22f : 0.17f}, {0.08f, 0.08f, 0.08f}, kSkin);
    }
    addPart(m, gear.part());
    return m;
}

}  // namespace

void addBattleUnits(std::vector<Model>& out) {
    for (int level = 1; level <= 10; ++level) out.push_back(monster(level));
    for (int level = 1; level <= 9; ++level) out.push_back(archer(level));
}

}  // namespace client::models
