/*
 * Tests procedural models from their smallest solids up to their use: winding of the builder's
 * solids, bounds of the library's models, fitting into a box, posing of limbs, and the surface
 * images laid over shapes. The geometry tests recompute positions from the returned vertices,
 * scales and matrices and compare those, so they hold for any tessellation. The library tests go
 * through names and variant numbers, and an unknown name must give an empty result.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/models/model.h"
#include "app/models/part_builder.h"
#include "app/textures.h"

namespace {

using client::models::Model;
using client::models::ModelPart;
using client::models::Pose;
using engine::Vec3;

Vec3 apply(const client::Mat4& m, Vec3 p) { return client::projectPoint(m, p); }

// Each solid of a part is closed and convex, so every triangle faces away from the solid's middle.
TEST(ModelParts, EverySolidWindsOutwardWhereverItIsPutAndTurned) {
    using namespace client::models;
    struct Case {
        const char* name;
        // Adds one solid whose middle lies at the given point, turned by the quaternion.
        std::function<void(PartBuilder&, Vec3, engine::Quat)> add;
    };
    const Case cases[] = {
        {"box",
         [](PartBuilder& b, Vec3 c, engine::Quat q) {
             b.box(c, {0.3f, 0.1f, 0.2f}, {}, q);
         }},
        {"ball",
         [](PartBuilder& b, Vec3 c, engine::Quat q) {
             b.ball(c, {0.2f, 0.4f, 0.1f}, {}, q);
         }},
        {"cylinder",
         [](PartBuilder& b, Vec3 c, engine::Quat q) {
             b.cylinder(c, {0.1f, 0.5f, 0.1f}, {}, q);
         }},
        // A cone's middle is a quarter of its height above its base.
        {"cone",
         [](PartBuilder& b, Vec3 c, engine::Quat q) {
             // The height is 0.4, so the base sits 0.1 below the middle. Turning that offset by q
             // as well keeps the middle at c for every rotation.
             b.cone(c - q * Vec3{0, 0.1f, 0}, 0.2f, 0.4f, {}, q);
         }},
    };
    for (const Case& c : cases) {
        for (engine::Quat turn : {engine::Quat{}, pitch(90), engine::Quat::euler({30, 60, -20})}) {
            PartBuilder b;
            // Away from the origin, so the outward test has to measure from where the solid was
            // put.
            Vec3 middle{1, 2, -3};
            c.add(b, middle, turn);
            ModelPart part = b.part();
            ASSERT_FALSE(part.indices.empty()) << c.name;
            for (size_t t = 0; t < part.indices.size(); t += 3) {
                Vec3 a = part.vertices[part.indices[t]].position,
                     p = part.vertices[part.indices[t + 1]].position,
                     q = part.vertices[part.indices[t + 2]].position;
                Vec3 face = engine::cross(p - a, q - a);
                // The cross product is twice the triangle's area; where corners coincide it is
                // nearly zero and has no usable direction.
                if (face.length() < 1e-9f) continue;  // a pole's sliver
                EXPECT_GT(engine::dot(face, (a + p + q) * (1.f / 3) - middle), 0)
                    << c.name << " triangle " << t;
            }
        }
    }
}

TEST(ModelLibrary, EveryModelIsMadeOfPartsWithinItsBounds) {
    for (const std::string& name : client::models::modelNames()) {
        // Variants are numbered from 0, and each number below the count must give a model.
        for (int v = 0; v < client::models::variantCount(name); ++v) {
            const Model* m = client::models::findModel(name, v);
            ASSERT_NE(m, nullptr) << name;
            ASSERT_FALSE(m->parts.empty()) << name;
            Vec3 extent = m->boundsMax - m->boundsMin;
            EXPECT_GT(extent.x, 0) << name;
            EXPECT_GT(extent.y, 0) << name;
            EXPECT_GT(extent.z, 0) << name;
            for (const ModelPart& part : m->parts) EXPECT_EQ(part.indices.size() % 3, 0u) << name;
        }
    }
    // An unknown name gives null, not a substitute model.
    EXPECT_EQ(client::models::findModel("Unicorn"), nullptr);
}

TEST(ModelFit, AModelFillsItsShapesBoxKeepingItsProportionsAndStandsOnItsBottom) {
    const Model& puppy = *client::models::findModel("Puppy");
    // The boxes differ in proportion, one low and wide and one tall and narrow, so that different
    // sides can limit the scale.
    for (Vec3 box : {Vec3{0.3f, 0.28f, 0.3f}, Vec3{2, 0.5f, 2}, Vec3{0.1f, 3, 0.1f}}) {
        client::models::Fit fit = client::models::fitInto(puppy, box);
        // Scale comes before offset: the offset is in the box's units, not the model's.
        Vec3 low = puppy.boundsMin * fit.scale + fit.offset, high = puppy.boundsMax * fit.scale + fit.offset;
        EXPECT_NEAR(low.y, -box.y / 2, 1e-5f);
        // The box is centred on the origin, so each axis may run from minus half to plus half its
        // size.
        for (auto [lo, hi, half] :
             {std::tuple{low.x, high.x, box.x / 2}, {low.y, high.y, box.y / 2}, {low.z, high.z, box.z / 2}}) {
            EXPECT_GE(lo, -half - 1e-5f);
            EXPECT_LE(hi, half + 1e-5f);
        }
        // One side touches the box: the largest model that fits.
        Vec3 size = high - low;
        // A ratio of 1 means that side is full. A size of (1, 0.5, 0.5) in a box of (2, 0.5, 2)
        // gives 0.5, 1 and 0.25, so the height sets the limit.
        float tightest = std::max({size.x / box.x, size.y / box.y, size.z / box.z});
        EXPECT_NEAR(tightest, 1, 1e-4f);
    }
}

/// Where the end of the part's geometry farthest from its pivot goes in the pose.
Vec3 tipOf(const Model& m, const ModelPart& part, const Pose& pose) {
    // Starting at the pivot, distance 0, lets any vertex away from it take over; a part without
    // vertices returns the posed pivot. The search uses the unposed geometry, so the same vertex
    // is followed in every pose.
    Vec3 tip = part.pivot;
    for (const auto& v : part.vertices)
        if ((v.position - part.pivot).length() > (tip - part.pivot).length()) tip = v.position;
    return apply(client::models::posePart(m, part, pose), tip);
}

TEST(ModelPose, ACustomerReachesForwardToPayAndWalksWithOpposedLimbs) {
    const Model& person = *client::models::findModel("Customer", 3);
    const ModelPart* rightArm = nullptr;
    const ModelPart *leftLeg = nullptr, *rightLeg = nullptr;
    for (const ModelPart& p : person.parts) {
        // A positive side is the right. Tinted arm parts are passed over, and if several parts
        // match, the last one is kept.
        if (p.motion == client::models::Motion::Arm && p.side > 0 && !p.tinted) rightArm = &p;
        if (p.motion == client::models::Motion::Leg) (p.side > 0 ? rightLeg : leftLeg) = &p;
    }
    ASSERT_TRUE(rightArm && leftLeg && rightLeg);

    Pose standing{0, 0, 0, 0, 0};
    Pose paying = standing;
    paying.give = 1;
    // Comparing with the standing pose cancels out where the arm hangs at rest.
    EXPECT_GT(tipOf(person, *rightArm, paying).z, tipOf(person, *rightArm, standing).z + 0.3f)
        << "the hand with the cash goes out in front (+z)";

    // A quarter stride in, the legs are apart: one ahead, one behind.
    Pose walking{0, 1.4f, 1.3f / 4, 0, 0};
    float right = tipOf(person, *rightLeg, walking).z, left = tipOf(person, *leftLeg, walking).z;
    EXPECT_GT(std::abs(right - left), 0.3f);
    // The product is negative only when the two feet lie on opposite sides of z = 0.
    EXPECT_LT(right * left, 0) << "one foot forward, the other back";
    // The same point of the gait at a standstill: feet together.
    Pose still{0, 0, 1.3f / 4, 0, 0};
    EXPECT_NEAR(tipOf(person, *rightLeg, still).z, tipOf(person, *leftLeg, still).z, 0.05f);
}

// Treats the image as a 64 x 64 tile and compares brightness steps across its wrap with the steps
// inside it.
TEST(Surfaces, EveryRecipeTilesWithoutASeamAndKeepsTheShapesColour) {
    for (std::string_view name : client::surfaceNames()) {
        client::SurfaceImage image = client::makeSurfaceImage(name, 64);
        // A glowing surface must return an empty image, so there are no pixels to measure.
        if (client::surfaceLayout(name).glows) {
            EXPECT_EQ(image.size, 0) << name << " glows: no image";
            continue;
        }
        ASSERT_EQ(image.size, 64) << name;
        // Reads one channel as 0 to 1 and wraps the coordinates, so x = 64 reads column 0 and the
        // loops below need no special case at the last row or column.
        auto at = [&](int x, int y, int c) {
            return static_cast<float>(image.rgb[static_cast<size_t>(((y % 64) * 64 + (x % 64)) * 3 + c)]) /
                   255.f;
        };
        // Inside gathers two steps per pixel and channel, 24576 in all; across gathers only the
        // steps over the wrap, 384 in all. Each is divided by its own number before they are
        // compared: an average inner step of 0.02 allows a wrap step of 0.035. The fixed 0.005
        // leaves some slack for nearly flat surfaces, whose inner steps are close to zero.
        double sum = 0, across = 0, inside = 0;
        for (int y = 0; y < 64; ++y) {
            for (int x = 0; x < 64; ++x) {
                for (int c = 0; c < 3; ++c) {
                    sum += at(x, y, c);
                    inside +=
                        std::abs(at(x, y, c) - at(x + 1, y, c)) + std::abs(at(x, y, c) - at(x, y + 1, c));
                }
            }
            for (int c = 0; c < 3; ++c)
                across += std::abs(at(63, y, c) - at(0, y, c)) + std::abs(at(y, 63, c) - at(y, 0, c));
        }
        double mean = sum / (64 * 64 * 3);
        EXPECT_GT(mean, 0.55) << name << " would darken its shape";
        EXPECT_LT(mean, 0.95) << name << " leaves no room for its light parts";
        // The step across the wrap is no bigger than an ordinary step between neighbours.
        EXPECT_LE(across / (64 * 2 * 3), 1.5 * inside / (64 * 64 * 2 * 3) + 0.005) << name << " shows a seam";
    }
    // An unknown surface name also gives an empty image.
    EXPECT_EQ(client::makeSurfaceImage("velvet").size, 0);
}

}  // namespace
