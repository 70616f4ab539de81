/*
 * Checks the triangle soup that the physics world exports from its colliders. The test first mixes
 * a static box with a trigger, two rigid bodies and a disabled collider, and expects only the
 * static box. It then adds a mesh and a plane and exports again, relying on their triangles
 * following the box's in creation order. Two helpers turn a triangle number into a normal and a
 * centroid.
 */
#include <gtest/gtest.h>

#include "engine/testing/test_world.h"
#include "physics_scene.h"

namespace {

using namespace phystest;

// The cross product is not normalised: its direction follows the winding and its length is twice
// the triangle's area.
Vec3 normalOf(const engine::StaticGeometry& g, size_t tri) {
    Vec3 a = g.vertices[g.indices[tri * 3]], b = g.vertices[g.indices[tri * 3 + 1]],
         c = g.vertices[g.indices[tri * 3 + 2]];
    return engine::cross(b - a, c - a);
}

Vec3 centroidOf(const engine::StaticGeometry& g, size_t tri) {
    Vec3 sum;
    for (int k = 0; k < 3; ++k) sum += g.vertices[g.indices[tri * 3 + k]];
    return sum / 3;
}

TEST(StaticGeometry, HoldsStaticCollidersOnlyWithFacesWoundOutward) {
    engine::testing::World w;
    auto& rack = box(w.world(), "Rack", {2, 1, 0}, {1, 2, 3});
    rack.setEulerAngles({0, 30, 0});
    rack.setLocalScale({2, 1, 1});
    box(w.world(), "Zone", {0, 0, 5}, {2, 2, 2}, true);
    body(w.world(), "Crate", {0, 3, 0});
    auto& kinematic = body(w.world(), "Cart", {0, 6, 0});
    rb(kinematic).isKinematic = true;
    auto& off = box(w.world(), "Off", {9, 0, 0});
    off.get<engine::BoxCollider>()->setEnabled(false);

    engine::StaticGeometry g = physics(w.world()).staticGeometry();
    ASSERT_EQ(g.indices.size(), 36u) << "only the rack: 12 triangles";
    for (size_t t = 0; t < 12; ++t) {
        // The box is convex and centred on the object, so the way from its centre to a face's
        // centroid points outward.
        Vec3 outward = centroidOf(g, t) - rack.position();
        EXPECT_GT(engine::dot(normalOf(g, t), outward), 0) << "triangle " << t;
    }
    float top = -1e9f;
    for (Vec3 v : g.vertices) top = std::max(top, v.y);
    // The centre at y = 1 plus half the height of 2 gives 2; turning about y leaves heights alone.
    EXPECT_NEAR(top, 2, 1e-5f);

    auto& mesh = w->create("Ramp").add<engine::MeshCollider>();
    mesh.setMesh({{0, 0, 0}, {0, 1, 1}, {1, 0, 0}}, {0, 1, 2});
    auto& plane = w->create("Floor").add<engine::PlaneCollider>();
    plane.size = {4, 6};
    g = physics(w.world()).staticGeometry();
    ASSERT_EQ(g.indices.size(), 36u + 3 + 6);
    EXPECT_GT(normalOf(g, 12).y, 0) << "the mesh keeps its winding";
    EXPECT_GT(normalOf(g, 13).y, 0) << "the plane faces up";
    // Index 39 starts the plane's first triangle, after 36 for the box and 3 for the mesh. Two
    // edges of half a rectangle span its full area, 24.
    EXPECT_NEAR(engine::cross(g.vertices[g.indices[40]] - g.vertices[g.indices[39]],
                              g.vertices[g.indices[41]] - g.vertices[g.indices[39]])
                    .length(),
                4 * 6, 1e-4f);
}

}  // namespace
