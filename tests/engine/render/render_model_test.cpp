/*
 * Builds small worlds and checks the flat frame that collectRenderFrame() makes of them: shapes
 * with world poses, the camera, lights, sky values and effects. A frame is a snapshot, so the
 * tests collect again after each change to the world. The last test leaves frames aside and drives
 * a particle effect through activation, time steps and looping.
 */
#include "engine/render/render_model.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sky.h"

namespace {

using engine::Color;
using engine::Vec3;

TEST(RenderModel, ListsVisibleShapesWithWorldPosesColoursAndInheritedOutlines) {
    engine::World w;
    auto& rack = w.create("Rack");
    rack.setPosition({2, 0, 0});
    rack.setLocalScale({2, 2, 2});
    auto& frame = rack.add<engine::Shape>();
    frame.size = {1, 0.5f, 1};
    frame.color = {0.5f, 0.5f, 0.5f, 1};
    auto& outline = rack.add<engine::Outline>();
    outline.outlineColor = Color::green();
    auto& shelf = rack.createChild("Shelf");
    // The parent's scale and position apply to this: 2 * 1 + 0 gives y = 2, and x comes from the
    // rack alone, so the shelf ends up at {2, 2, 0}.
    shelf.setLocalPosition({0, 1, 0});
    shelf.add<engine::Shape>().kind = engine::ShapeKind::Plane;
    auto& tinted = shelf.add<engine::Renderer>();
    // This shape sets no colour of its own; the frame must take the red from the renderer's
    // material.
    tinted.material().setColor({1, 0, 0, 0.6f});
    tinted.material().setTextureOffset("_MainTex", {0.3f, 0});

    // Three ways to drop out of the frame: an invisible shape, a disabled renderer beside a shape,
    // and an inactive object. None of them may add to the two items expected below.
    auto& hidden = w.create("Hidden").add<engine::Shape>();
    hidden.visible = false;
    auto& off = w.create("Off");
    off.add<engine::Shape>();
    off.add<engine::Renderer>().setEnabled(false);
    auto& inactive = w.create("Inactive");
    inactive.add<engine::Shape>();
    inactive.setActive(false);

    engine::RenderFrame f = engine::collectRenderFrame(w);
    ASSERT_EQ(f.items.size(), 2u);
    const auto& a = f.items[0];
    EXPECT_EQ(a.object, &rack);
    EXPECT_EQ(a.position, (Vec3{2, 0, 0}));
    // The shape's size times the rack's scale: {1, 0.5, 1} * 2.
    EXPECT_EQ(a.size, (Vec3{2, 1, 2}));
    EXPECT_TRUE(a.outlined);
    EXPECT_EQ(a.outlineColor, Color::green());
    const auto& b = f.items[1];
    EXPECT_EQ(b.kind, engine::ShapeKind::Plane);
    EXPECT_EQ(b.position, (Vec3{2, 2, 0}));
    EXPECT_EQ(b.color, (Color{1, 0, 0, 0.6f}));
    EXPECT_EQ(b.textureOffset.x, 0.3f);
    EXPECT_TRUE(b.outlined) << "an outline covers the shapes below it";

    // The shelf has no outline of its own, so disabling the rack's must clear both items.
    outline.setEnabled(false);
    f = engine::collectRenderFrame(w);
    EXPECT_FALSE(f.items[0].outlined);
    EXPECT_FALSE(f.items[1].outlined);

    // A surface slid on a later material (a belt's run under its trim) slides the shape's surface.
    auto& trimmed = rack.add<engine::Renderer>();
    // The first material has no offset set and reads as zero, so the 0.09 can come only from the
    // second one.
    trimmed.sharedMaterials = {std::make_shared<engine::Material>("Trim"),
                               std::make_shared<engine::Material>("Belt")};
    trimmed.sharedMaterials[1]->setTextureOffset("_MainTex", {0, 0.09f});
    f = engine::collectRenderFrame(w);
    EXPECT_EQ(f.items[0].textureOffset.y, 0.09f);
}

TEST(RenderModel, CarriesTheMainCameraLightsSkyAndPlayingEffects) {
    engine::World w;
    auto& cam = w.spawn<engine::Camera>("Main Camera");
    cam.isMain = true;
    cam.fieldOfView = 50;
    auto& sun = w.spawn<engine::DirectionalLight>("Sun");
    // A quarter turn about x points the light straight down, so y is about -1; the rotation's
    // rounding calls for EXPECT_NEAR.
    sun.object().setEulerAngles({90, 0, 0});
    sun.color = Color::yellow();
    w.service<engine::Sky>().material->setFloat("_Exposure", 0.54f);
    auto& puff = w.spawn<engine::ParticleEffect>("Puff");
    puff.duration = 1;

    engine::RenderFrame f = engine::collectRenderFrame(w);
    EXPECT_TRUE(f.camera.present);
    EXPECT_EQ(f.camera.fieldOfView, 50.f);
    ASSERT_EQ(f.lights.size(), 1u);
    EXPECT_NEAR(f.lights[0].direction.y, -1.f, 1e-5f);
    EXPECT_EQ(f.lights[0].color, Color::yellow());
    EXPECT_FLOAT_EQ(f.sky.exposure, 0.54f);
    EXPECT_EQ(f.effects.size(), 1u);
}

TEST(ParticleEffect, PlaysOnActivationForItsDurationAndStopsWhenHidden) {
    engine::World w;
    auto& cashIn = w.create("CashIn");
    // Deactivated before the effect is added, so that the later setActive(true) is what starts it.
    cashIn.setActive(false);
    auto& fx = cashIn.add<engine::ParticleEffect>();
    fx.duration = 1;
    EXPECT_FALSE(fx.isPlaying());
    cashIn.setActive(true);
    EXPECT_TRUE(fx.isPlaying());
    w.step(0.6f);
    EXPECT_TRUE(fx.isPlaying());
    // 1.2 seconds in total, past the duration of 1.
    w.step(0.6f);
    EXPECT_FALSE(fx.isPlaying());
    fx.loop = true;
    fx.play();
    // Five times the duration: a looping effect ends only by stop() or by being hidden.
    w.step(5.f);
    EXPECT_TRUE(fx.isPlaying());
    cashIn.setActive(false);
    EXPECT_FALSE(fx.isPlaying());
    // Activation starts it again, so the stop() that follows acts on a playing effect.
    cashIn.setActive(true);
    fx.stop();
    EXPECT_FALSE(fx.isPlaying());
}

}  // namespace
