#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/widgets.h"

namespace {

using namespace engine;

void expectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

UiRect& addRect(Object& o, Vec2 anchor, Vec2 pivot, Vec2 size, Vec2 position) {
    auto& r = o.add<UiRect>();
    r.anchor = anchor;
    r.pivot = pivot;
    r.size = size;
    o.setLocalPosition({position.x, position.y, 0});
    return r;
}

// A panel in the top right corner, a badge in the panel's bottom left corner, and a label without
// a rectangle of its own on the badge.
struct Nested {
    World w;
    Object& canvas = w.create("Canvas");
    Object& panel = canvas.createChild("Panel");
    Object& badge = panel.createChild("Badge");
    Object& label = badge.createChild("Label");
    Nested() {
        canvas.add<Canvas>();
        addRect(panel, {1, 1}, {1, 1}, {400, 200}, {-20, -20});
        addRect(badge, {0, 0}, {0, 0}, {100, 50}, {10, 10});
    }
};

TEST(UiLayout, NestedAnchoredRectsFollowTheScreenMatchingHeight) {
    struct Case {
        Vec2 screen;
        Vec2 panelMin, panelMax, badgeMin, badgeMax;
    };
    const Case cases[] = {
        // The reference screen: one pixel per canvas unit.
        {{1920, 1080}, {1500, 860}, {1900, 1060}, {1510, 870}, {1610, 920}},
        // Half the height and wider: half a pixel per unit, and the canvas is 2560 units wide, so
        // the panel still hangs 20 units from the right edge.
        {{1280, 540}, {1070, 430}, {1270, 530}, {1075, 435}, {1125, 460}},
    };
    Nested n;
    for (const auto& c : cases) {
        auto panel = boxOf(n.panel, c.screen);
        auto badge = boxOf(n.badge, c.screen);
        auto label = boxOf(n.label, c.screen);
        ASSERT_TRUE(panel && badge && label);
        expectNear(panel->corners()[0], c.panelMin, "panel bottom left");
        expectNear(panel->corners()[2], c.panelMax, "panel top right");
        expectNear(badge->corners()[0], c.badgeMin, "badge bottom left");
        expectNear(badge->corners()[2], c.badgeMax, "badge top right");
        expectNear(label->corners()[0], c.badgeMin, "label takes its parent's rect");
        expectNear(label->corners()[2], c.badgeMax, "label takes its parent's rect");
    }
}

TEST(UiLayout, ScaleAndZRotationTurnTheRectAboutItsPivot) {
    World w;
    auto& canvas = w.create("Canvas");
    canvas.add<Canvas>();
    auto& needle = canvas.createChild("Needle");
    addRect(needle, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0});
    needle.setLocalScale({2, 2, 1});
    needle.setLocalEulerAngles({0, 0, 90});

    auto box = boxOf(needle, {1920, 1080});
    ASSERT_TRUE(box);
    expectNear(box->center(), {960, 540}, "pivot stays put");
    EXPECT_NEAR(box->rotationDegrees(), 90, 1e-3f);
    // 200 x 100 after scaling, standing upright after the quarter turn.
    expectNear(box->corners()[0], {1010, 440}, "bottom left corner turned");
    EXPECT_TRUE(box->contains({960, 630}));
    EXPECT_FALSE(box->contains({1050, 540}));

    needle.setLocalScale({0, 2, 1});
    EXPECT_FALSE(boxOf(needle, {1920, 1080})->contains({960, 540})) << "a squashed rect has no area";
}

TEST(UiLayout, ObjectsOutsideACanvasHaveNoRect) {
    World w;
    auto& loose = w.create("Loose");
    loose.add<UiRect>();
    EXPECT_FALSE(boxOf(loose, {1920, 1080}));
}

}  // namespace
