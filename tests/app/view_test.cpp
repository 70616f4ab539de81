/*
 * Checks the window's camera mathematics by projecting known points and comparing where they land.
 * It covers the view and projection matrices, the winding seen on screen, normals under uneven
 * scale, and the size of a pixel at a distance. The last test ties these matrices to the engine
 * camera, whose pointer rays have to hit the same pixels.
 */
#include "app/view.h"

#include <gtest/gtest.h>

#include "app/mesh.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace {

using client::Mat4;
using engine::Quat;
using engine::Vec3;

Mat4 viewProjection(Vec3 eye, Quat turn) {
    return client::perspective(60, 16.f / 9, 0.3f, 100) * client::viewFrom(eye, turn);
}

TEST(View, PointsLandOnScreenWhereTheCameraSeesThem) {
    Vec3 eye{2, 1.6f, -3};
    Quat turn = Quat::euler({0, 90, 0});  // looking along +x
    Mat4 vp = viewProjection(eye, turn);
    Vec3 ahead = client::projectPoint(vp, eye + turn * Vec3{0, 0, 5});
    EXPECT_NEAR(ahead.x, 0, 1e-5f);
    EXPECT_NEAR(ahead.y, 0, 1e-5f);
    EXPECT_GT(ahead.z, -1);
    EXPECT_LT(ahead.z, 1);
    EXPECT_GT(client::projectPoint(vp, eye + turn * Vec3{1, 0, 5}).x, 0)
        << "the camera's right shows on the right";
    EXPECT_GT(client::projectPoint(vp, eye + turn * Vec3{0, 1, 5}).y, 0) << "up shows up";
    // Depth runs from -1 at the near plane to 1 at the far plane.
    EXPECT_NEAR(client::projectPoint(vp, eye + turn * Vec3{0, 0, 0.3f}).z, -1, 1e-4f);
    EXPECT_NEAR(client::projectPoint(vp, eye + turn * Vec3{0, 0, 100}).z, 1, 1e-4f);
    // The top edge of the view is half the field of view up.
    Vec3 top = client::projectPoint(vp, eye + turn * Vec3{0, 5 * std::tan(0.5235988f), 5});
    // 0.5235988 is 30 degrees in radians, half of the 60 degree field, so the point lies about
    // 2.89 up at depth 5.
    EXPECT_NEAR(top.y, 1, 1e-4f);
}

// The renderer culls with clockwise front faces; a box's faces towards the camera must agree.
TEST(View, FacesTowardsTheCameraWindClockwiseOnScreen) {
    client::Mesh box = client::makeBox();
    Vec3 eye{0.3f, 1.2f, -4};
    Mat4 vp = viewProjection(eye, Quat::lookRotation(Vec3{0, 0, 0} - eye));
    Mat4 model = client::modelOf({}, Quat::euler({10, 35, 0}), {1, 2, 0.5f});
    int front = 0;
    for (size_t t = 0; t < box.indices.size(); t += 3) {
        Vec3 p[3], world[3];
        for (int k = 0; k < 3; ++k) {
            world[k] = client::projectPoint(model, box.vertices[box.indices[t + k]].position);
            p[k] = client::projectPoint(vp, world[k]);
        }
        // Taken from the winding in world space, so it tells which side the triangle shows without
        // using the stored normals.
        Vec3 normal = engine::cross(world[1] - world[0], world[2] - world[0]);
        bool facesEye = engine::dot(normal, eye - world[0]) > 0;
        // Twice the area on screen, negative for clockwise with y up: (0,0), (0,1), (1,0) gives 0
        // - 1 = -1.
        float signedArea = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        EXPECT_EQ(facesEye, signedArea < 0) << "triangle " << t / 3;
        front += facesEye;
    }
    // Without this, a view in which no face turned to the eye could still pass.
    EXPECT_GT(front, 0);
}

TEST(View, NormalsStayPerpendicularToSurfacesUnderUnevenScale) {
    Quat turn = Quat::euler({20, 40, 0});
    Vec3 scale{3, 0.5f, 1};
    Mat4 model = client::modelOf({1, 2, 3}, turn, scale);
    client::Mat3 n = client::normalMatrixOf(turn, scale);
    // A slanted surface: the tangent (1, -1, 0) with object normal (1, 1, 0).
    Vec3 tangent = client::projectPoint(model, {1, -1, 0}) - client::projectPoint(model, {0, 0, 0});
    Vec3 objNormal{1, 1, 0};
    // The matrix is stored by columns, so m[0], m[3] and m[6] make up x. Before the turn, the
    // tangent scales to (3, -0.5, 0) and the normal by the inverse to (1/3, 2, 0), whose product
    // is 1 - 1 = 0. Scaling the normal like the tangent would give 8.75.
    Vec3 worldNormal{n.m[0] * objNormal.x + n.m[3] * objNormal.y + n.m[6] * objNormal.z,
                     n.m[1] * objNormal.x + n.m[4] * objNormal.y + n.m[7] * objNormal.z,
                     n.m[2] * objNormal.x + n.m[5] * objNormal.y + n.m[8] * objNormal.z};
    EXPECT_NEAR(engine::dot(tangent, worldNormal), 0, 1e-4f);
}

TEST(View, PixelSizeGrowsWithDistance) {
    // At 90 degrees the view is twice as high as it is far: 20 units over 1000 pixels is 0.02
    // each.
    EXPECT_NEAR(client::worldUnitsPerPixel(10, 90, 1000), 0.02f, 1e-6f);
    EXPECT_NEAR(client::worldUnitsPerPixel(20, 90, 1000), 0.04f, 1e-6f);
    // A window without height gives 0 instead of a division by zero.
    EXPECT_EQ(client::worldUnitsPerPixel(10, 60, 0), 0);
}

// Game code casts the pointer ray with the engine camera; the window draws with its own matrices.
// Both must agree: a point along the ray through a pixel is drawn on that pixel.
TEST(View, TheEngineCamerasPointerRayMeetsThePixelTheWindowDraws) {
    engine::World w;
    auto& cam = w.spawn<engine::Camera>("Main Camera");
    cam.fieldOfView = 50;
    cam.object().setPosition({1, 1.6f, -2});
    cam.object().setEulerAngles({15, -30, 0});
    // Wide and square windows are both tried, since the aspect ratio enters the ray and the matrix
    // separately.
    for (engine::Vec2 screen : {engine::Vec2{1920, 1080}, engine::Vec2{1280, 720}, engine::Vec2{800, 800}}) {
        Mat4 vp = client::perspective(cam.fieldOfView, screen.x / screen.y, cam.nearClip, cam.farClip) *
                  client::viewFrom(cam.object().position(), cam.object().rotation());
        for (engine::Vec2 pixel :
             {engine::Vec2{0, 0}, screen * 0.5f, engine::Vec2{screen.x * 0.8f, screen.y * 0.1f}}) {
            auto ray = cam.screenPointToRay(pixel, screen);
            // The distance 7 is arbitrary: each point along the ray in front of the camera falls
            // on the same pixel.
            Vec3 ndc = client::projectPoint(vp, ray.origin + ray.direction * 7);
            // Maps -1..1 to 0..width, so pixel (0, 0) is the bottom left corner.
            EXPECT_NEAR((ndc.x + 1) / 2 * screen.x, pixel.x, 0.05f) << screen.x << "x" << screen.y;
            EXPECT_NEAR((ndc.y + 1) / 2 * screen.y, pixel.y, 0.05f) << screen.x << "x" << screen.y;
        }
    }
}

}  // namespace
