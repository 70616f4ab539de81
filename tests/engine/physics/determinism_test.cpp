/*
 * Runs one scripted physics scene twice and demands the same bytes at the end. The script builds a
 * fresh world on each call, drives it for 500 steps and flattens the final poses into a list of
 * floats. The test then compares the two lists, so any state leaking from the first run into the
 * second shows up as a difference.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/character_controller.h"
#include "engine/testing/test_world.h"
#include "physics_scene.h"

namespace {

using namespace phystest;

// A shop floor, a stack of crates that topples, throws at scripted frames and a walking capsule.
std::vector<float> runScriptedScene() {
    engine::testing::World w;
    floor(w.world(), 0);
    box(w.world(), "Zone", {2, 1, 2}, {2, 2, 2}, true);
    std::vector<Object*> crates;
    for (int i = 0; i < 12; ++i) {
        auto& c = body(w.world(), "Crate", {0.3f * (i % 3), 0.5f + i * 1.01f, 0.2f * (i % 2)},
                       {0.8f, 0.8f, 0.8f}, 1 + i % 3);
        c.setEulerAngles({0, 17.f * i, 0});
        crates.push_back(&c);
    }
    auto& player = w->create("Player");
    player.setPosition({-4, 0, -4});
    auto& cc = player.add<engine::CharacterController>();
    float fall = 0;
    for (int frame = 0; frame < 500; ++frame) {  // 10 s
        // Pushes come at frames 30, 90, 150 and so on up to 450, which picks crates 0 to 7 in
        // turn.
        if (frame % 60 == 30) rb(*crates[frame / 60]).addForce({150, 300, 80});
        if (frame == 200) crates[3]->setPosition({-2, 3, 1});
        fall = cc.isGrounded() ? -1 : fall - 9.81f * 0.02f;
        cc.move(Vec3{1.2f, fall, 1.0f} * 0.02f);
        w.step();
    }
    std::vector<float> out;
    for (Object* o : crates) {
        Vec3 p = o->position();
        auto q = o->rotation();
        // Twelve crates give 7 floats each and the player 3, so the list holds 87.
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    Vec3 p = player.position();
    out.insert(out.end(), {p.x, p.y, p.z});
    return out;
}

TEST(Determinism, TheSameScriptedSceneEndsBitwiseIdentical) {
    std::vector<float> first = runScriptedScene();
    std::vector<float> second = runScriptedScene();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes leaves no tolerance: even 0 and -0 would differ.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The first float is the x of crate 0, which starts at exactly 0.
    EXPECT_NE(first[0], 0.f) << "the scene did move";
}

}  // namespace
