#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/input/input.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "scenes/scenes.h"

namespace {

// FNV-1a over everything a replay could disagree on: every object's path, flags and pose, and every
// saved key with its value.
struct Hash {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    void text(const std::string& s) { bytes(s.data(), s.size() + 1); }
    void number(float f) { bytes(&f, sizeof f); }
};

uint64_t sceneHash(engine::World& w) {
    Hash h;
    w.forEachObject([&](engine::Object& o) {
        h.text(o.path());
        h.number(o.activeSelf() ? 1.f : 0.f);
        engine::Vec3 p = o.position(), e = o.eulerAngles();
        for (float f : {p.x, p.y, p.z, e.x, e.y, e.z}) h.number(f);
    });
    auto& store = w.service<engine::Store>();
    for (const auto& key : store.keys()) {
        h.text(key);
        h.number(store.getFloat(key));
        h.number(static_cast<float>(store.getInt(key)));
        h.text(store.getString(key));
    }
    return h.h;
}

// A scripted minute in the shop: walk, look around, stand still; the same seed every time.
uint64_t playScriptedMinute(uint64_t seed) {
    engine::testing::World w(seed);
    scenes::registerAll(w.world());
    w->loadScene(scenes::kFirstScene);
    auto& input = w->service<engine::Input>();
    for (int frame = 0; frame < 3600; ++frame) {
        int phase = frame / 600;
        input.setAxis("Vertical", phase % 2 == 0 ? 1.f : 0.f);
        input.setAxis("Horizontal", phase == 3 ? -1.f : 0.f);
        input.setAxis("Mouse X", phase == 1 ? 0.5f : 0.f);
        input.setAxis("Mouse Y", phase == 4 ? -0.3f : 0.f);
        w->step(1.f / 60);
    }
    return sceneHash(w.world());
}

TEST(Determinism, TheSameScriptedMinuteTwiceEndsInTheSameSceneAndState) {
    EXPECT_EQ(playScriptedMinute(7), playScriptedMinute(7));
}

}  // namespace
