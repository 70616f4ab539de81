// The street scene behind the menu, watched as a player waiting in the menu sees it: the parachute
// load coming down over the lawn and its crates, the camera's three paths, and the drop starting over.
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/testing/test_world.h"
#include "scenes/scenes.h"

namespace {

struct MenuBackdrop : ::testing::Test {
    engine::testing::World w;
    MenuBackdrop() {
        scenes::registerAll(w.world());
        w->loadScene("UiScreens");
        w.step();
    }
    engine::Object& load() {
        engine::Object* found = nullptr;
        for (engine::Object* r : w->roots())
            if (r->name() == "ParachuteLoad" && !r->destroyed()) found = r;
        EXPECT_NE(found, nullptr);
        return *found;
    }
    std::vector<engine::Object*> crates() {
        std::vector<engine::Object*> out;
        w->forEachObject([&](engine::Object& o) {
            if (o.name() == "WoodenBox(Clone)" && !o.destroyed()) out.push_back(&o);
        });
        return out;
    }
    std::set<std::tuple<float, float>> cratePlaces() {
        std::set<std::tuple<float, float>> out;
        for (engine::Object* c : crates()) out.insert({c->position().x, c->position().z});
        return out;
    }
    // The camera path the main camera shows: the live virtual camera's object.
    std::string liveView() {
        auto* v = w->service<engine::CameraBrain>().liveCamera();
        return v ? v->object().name() : "";
    }
};

TEST_F(MenuBackdrop, TheLoadDropsCratesOnTheLawnAndTheTourStartsItOverOnItsThirdPath) {
    EXPECT_EQ(liveView(), "CameraPath1");
    ASSERT_TRUE(load().activeSelf());
    float high = load().position().y;
    w.run(3);
    EXPECT_TRUE(load().activeSelf());
    EXPECT_LT(load().position().y, high) << "coming down";
    EXPECT_TRUE(crates().empty());
    w.run(3.5f);
    EXPECT_FALSE(load().activeSelf()) << "landed";
    size_t first = crates().size();
    EXPECT_GE(first, 5u);
    EXPECT_LE(first, 14u);
    EXPECT_EQ(cratePlaces().size(), first) << "one crate per spot";

    w.run(16);  // 22.5 s in
    EXPECT_EQ(liveView(), "CameraPath2");
    EXPECT_EQ(crates().size(), first) << "the crates lie there meanwhile";
    w.run(21);  // 43.5 s in: the third path switched the drop on again
    EXPECT_EQ(liveView(), "CameraPath3");
    EXPECT_TRUE(load().activeSelf());
    EXPECT_TRUE(crates().empty()) << "the last drop's crates are cleared";
    w.run(6);
    EXPECT_FALSE(load().activeSelf());
    EXPECT_GE(crates().size(), 5u);
    EXPECT_EQ(cratePlaces().size(), crates().size());
    w.run(17);  // 66.5 s in: round again
    EXPECT_EQ(liveView(), "CameraPath1");
    EXPECT_FALSE(w.log().contains(engine::LogLevel::Error, ""));
}

}  // namespace
