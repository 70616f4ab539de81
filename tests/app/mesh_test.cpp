/*
 * Checks the generated unit shapes with one parameterised suite. A ShapeCase supplies a factory,
 * the half extent to expect and whether the surface is closed, and each test builds a fresh mesh
 * from it. Two of the tests walk the index buffer in threes, for winding against the stored
 * normals and for edges shared between neighbours; the third scans the vertices for exact size.
 * The plane skips the checks that need an enclosed volume.
 */
#include "app/mesh.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <tuple>

namespace {

using client::Mesh;
using engine::Vec3;

struct ShapeCase {
    std::string name;
    std::function<Mesh()> make;
    // Measured from the origin, where the shapes are centred: the capsule of height 3 expects y to
    // run from -1.5 to 1.5.
    Vec3 halfExtent;
    bool closed;
};

void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

Vec3 at(const Mesh& m, size_t i) { return m.vertices[m.indices[i]].position; }

// Positions rounded to a grid, so split vertices (hard edges) weld back together.
std::tuple<long, long, long> key(Vec3 p) {
    // With 1e4 steps per unit, 0.50001 and 0.49999 both round to 5000 and count as one point.
    return {std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
}

class MeshShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(MeshShapes, TrianglesWindOutwardAlongTheirNormals) {
    Mesh m = GetParam().make();
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        Vec3 a = at(m, t), b = at(m, t + 1), c = at(m, t + 2);
        Vec3 face = engine::cross(b - a, c - a);
        // A triangle without area has no direction, so the dot products below would mean nothing
        // for it.
        ASSERT_GT(face.length(), 1e-7f) << "empty triangle " << t / 3;
        Vec3 normals = m.vertices[m.indices[t]].normal + m.vertices[m.indices[t + 1]].normal +
                       m.vertices[m.indices[t + 2]].normal;
        EXPECT_GT(engine::dot(face, normals), 0) << "triangle " << t / 3 << " winds against its normals";
        Vec3 centre = (a + b + c) / 3;
        // The shapes are convex around the origin, so a triangle's centre also points outwards.
        // The plane passes through the origin, which would make this product 0.
        if (GetParam().closed) {
            EXPECT_GT(engine::dot(face, centre), 0) << "triangle " << t / 3 << " faces inwards";
        }
    }
}

TEST_P(MeshShapes, FillsItsUnitSizeExactly) {
    Mesh m = GetParam().make();
    // The bounds start inside out, so the first vertex replaces both.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const auto& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y), std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y), std::max(hi.z, v.position.z)};
        EXPECT_NEAR(v.normal.length(), 1, 1e-4f);
    }
    Vec3 h = GetParam().halfExtent;
    EXPECT_NEAR(hi.x, h.x, 1e-4f);
    EXPECT_NEAR(hi.y, h.y, 1e-4f);
    EXPECT_NEAR(hi.z, h.z, 1e-4f);
    EXPECT_NEAR(lo.x, -h.x, 1e-4f);
    EXPECT_NEAR(lo.y, -h.y, 1e-4f);
    EXPECT_NEAR(lo.z, -h.z, 1e-4f);
}

// The outline pass draws only back faces: a hole or a flipped triangle would show as a speck.
TEST_P(MeshShapes, NeighbouringTrianglesAgreeAndClosedShapesHaveNoHoles) {
    Mesh m = GetParam().make();
    // Counts edges by direction. Triangle A, B, C adds A-B, B-C and C-A; a neighbour wound the
    // same way adds B-A, while a flipped one adds A-B again and raises the count to 2.
    std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> directed;
    for (size_t t = 0; t < m.indices.size(); t += 3)
        for (int e = 0; e < 3; ++e) ++directed[{key(at(m, t + e)), key(at(m, t + (e + 1) % 3))}];
    for (const auto& [edge, count] : directed) {
        EXPECT_EQ(count, 1) << "an edge is used twice in one direction";
        if (!GetParam().closed) continue;
        auto back = directed.find({edge.second, edge.first});
        EXPECT_TRUE(back != directed.end() && back->second == 1) << "an edge has no opposite neighbour";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, MeshShapes,
    testing::Values(ShapeCase{"Box", client::makeBox, {0.5f, 0.5f, 0.5f}, true},
                    ShapeCase{"Sphere", [] { return client::makeSphere(); }, {0.5f, 0.5f, 0.5f}, true},
                    ShapeCase{"Cylinder", [] { return client::makeCylinder(); }, {0.5f, 0.5f, 0.5f}, true},
                    ShapeCase{"Capsule", [] { return client::makeCapsule(3); }, {0.5f, 1.5f, 0.5f}, true},
                    ShapeCase{"ShortCapsuleIsASphere",
                              [] { return client::makeCapsule(0.4f); },
                              {0.5f, 0.5f, 0.5f},
                              true},
                    ShapeCase{"Plane", client::makePlane, {0.5f, 0, 0.5f}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
