// Bodies built from the colliders of their hierarchy: a mess piece's model under its body, a battle
// unit's hit box under its kinematic root.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/testing/test_world.h"
#include "physics_scene.h"

namespace {

using namespace phystest;
using Heard = std::vector<std::string>;

Object& sphereOn(Object& o, float radius, bool trigger = false) {
    auto& s = o.add<engine::SphereCollider>();
    s.radius = radius;
    s.isTrigger = trigger;
    return o;
}

TEST(CompoundBodies, CollidersBelowABodyAreItsShapeDownToTheNextBody) {
    struct Case {
        const char* name;
        // Builds the body (a root with a RigidBody at y = 3) and returns the object that should rest
        // on the floor with its lowest point at y = 0, and that object's half height.
        std::function<Object&(engine::World&, Object& root)> build;
        float halfHeight;
        float rootEndsBelow;  // the root's y after 2 s is below this (NaN: not checked)
    } cases[] = {
        {"a sphere on a child",
         [](engine::World&, Object& root) -> Object& { return sphereOn(root.createChild("Ball"), 0.5f); },
         0.5f, std::nanf("")},
        {"a box on a grandchild, offset and turned",
         [](engine::World&, Object& root) -> Object& {
             auto& mid = root.createChild("Mid");
             mid.setLocalPosition({0, 1, 0});
             auto& part = mid.createChild("Part");
             part.setLocalPosition({1, 0, 0});
             part.setLocalEulerAngles({0, 45, 0});
             part.add<engine::BoxCollider>().size = {1, 0.4f, 1};
             return part;
         },
         0.2f, std::nanf("")},
        {"two children",
         [](engine::World&, Object& root) -> Object& {
             sphereOn(root.createChild("Left"), 0.3f).setLocalPosition({-1, 0, 0});
             auto& right = sphereOn(root.createChild("Right"), 0.3f);
             right.setLocalPosition({1, 0, 0});
             return right;
         },
         0.3f, std::nanf("")},
        {"a child with its own body is not part of the root's",
         [](engine::World&, Object& root) -> Object& {
             auto& crate = root.createChild("Crate");
             crate.add<engine::BoxCollider>();
             crate.add<engine::RigidBody>();
             return crate;
         },
         0.5f, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        floor(w.world(), 0);
        Object* part = nullptr;
        Object* root = nullptr;
        {
            engine::World::BuildScope scope(w.world());
            root = &w->create("Root");
            root->setPosition({0, 3, 0});
            root->add<engine::RigidBody>();
            part = &c.build(w.world(), *root);
        }
        w.run(2);
        EXPECT_NEAR(part->position().y, c.halfHeight, 0.05f) << "rests on the floor";
        if (!std::isnan(c.rootEndsBelow)) {
            EXPECT_LT(root->position().y, c.rootEndsBelow)
                << "a root without a shape of its own falls through";
        }
    }
}

// Who hears what when a body's part touches something: the part's object and the body's object,
// each naming the other side's part.
TEST(CompoundBodies, CallbacksReachThePartAndItsBody) {
    struct Case {
        const char* name;
        bool kinematic;
        bool trigger;  // the part is a trigger
        Heard body, part, wall;
    } cases[] = {
        {"a kinematic unit's hit box walks into a wall",
         true,
         true,
         {"enter Wall"},
         {"enter Wall"},
         {"enter HitBox"}},
        {"a kinematic unit's solid part walks into a trigger zone",
         true,
         false,
         {"enter Wall"},
         {"enter Wall"},
         {"enter HitBox"}},
        {"a falling mess piece lands on the floor", false, false, {"hit Wall"}, {"hit Wall"}, {"hit HitBox"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::testing::World w;
        // For the falling piece the "wall" is the floor; for the others a box (a zone when the part
        // is solid) in the unit's way.
        Object& wall =
            c.kinematic ? box(w.world(), "Wall", {3, 0, 0}, {1, 2, 1}, !c.trigger) : floor(w.world(), 0);
        wall.setName("Wall");
        Object* unit = nullptr;
        {
            engine::World::BuildScope scope(w.world());
            unit = &w->create("Unit");
            unit->setPosition(c.kinematic ? Vec3{0, 0, 0} : Vec3{0, 1, 0});
            unit->add<engine::RigidBody>().isKinematic = c.kinematic;
            auto& hitBox = unit->createChild("HitBox");
            auto& shape = hitBox.add<engine::BoxCollider>();
            shape.size = {0.5f, 0.5f, 0.5f};
            shape.isTrigger = c.trigger;
        }
        auto& bodyEars = unit->add<Recorder>();
        auto& partEars = unit->find("HitBox")->add<Recorder>();
        auto& wallEars = wall.add<Recorder>();
        for (int i = 0; i < 50; ++i) {
            if (c.kinematic) unit->translate({0.05f, 0, 0});
            w.step();
        }
        EXPECT_EQ(bodyEars.heard, c.body);
        EXPECT_EQ(partEars.heard, c.part);
        EXPECT_EQ(wallEars.heard, c.wall);
    }
}

// Parts come and go: a box put into a cart's hierarchy rides with it; taken out, it stays behind.
TEST(CompoundBodies, APartReparentedIntoOrOutOfABodyChangesHands) {
    engine::testing::World w;
    auto& cart = w->create("Cart");
    cart.add<engine::RigidBody>().isKinematic = true;
    cart.add<engine::BoxCollider>();
    auto& crate = box(w.world(), "Crate", {0, 2, 0});
    auto& zone = box(w.world(), "Zone", {5, 2, 0}, {2, 2, 2}, true);
    auto& ears = zone.add<Recorder>();
    w.step();
    crate.setParent(&cart);
    for (int i = 0; i < 50; ++i) {
        cart.translate({0.2f, 0, 0});
        w.step();
    }
    EXPECT_EQ(ears.heard, (Heard{"enter Crate", "exit Crate"}))
        << "the crate went through the zone with the cart";
    EXPECT_EQ(crate.get<engine::BoxCollider>()->attachedRigidBody(), cart.get<engine::RigidBody>());
    auto hit = physics(w.world()).raycast({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &cart) << "a ray names the body's object";
    EXPECT_EQ(hit->collider, crate.get<engine::BoxCollider>()) << "and the part it hit";

    crate.setParent(nullptr);
    cart.translate({-10, 0, 0});
    w.step();
    hit = physics(w.world()).raycast({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &crate) << "left where it was taken out";
    EXPECT_EQ(crate.get<engine::BoxCollider>()->attachedRigidBody(), nullptr);
    hit = physics(w.world()).raycast({0, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &cart);
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f) << "the cart's own box, without the crate";
}

}  // namespace
