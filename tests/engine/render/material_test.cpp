/*
 * Checks materials as stores of named colours, floats and texture offsets, and how renderers hold
 * them. The tests write through one path and read through another: a setter and then its getter, a
 * shared pointer held by two renderers, or the sky service fetched a second time. What matters is
 * who sees a change, which depends on whether a renderer still points at the shared material or
 * has taken its own copy.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/render/sky.h"

namespace {

using engine::Color;
using engine::Material;
using engine::Vec2;

TEST(Material, PropertiesRoundTripByNameAndMissingOnesReadAsZero) {
    Material m("Belt");
    m.setColor("_Color", {1, 0, 0, 0.6f});
    m.setColor("_Tint", Color::white());
    m.setColor("_Tint", {0.2f, 0.3f, 0.4f, 1});  // overwrites
    m.setFloat("_Exposure", 0.54f);
    m.setFloat("_Rotation", 12.5f);
    m.setTextureOffset("_MainTex", {0.25f, -1.5f});
    EXPECT_EQ(m.color(), (Color{1, 0, 0, 0.6f}));
    EXPECT_EQ(m.getColor("_Tint"), (Color{0.2f, 0.3f, 0.4f, 1}));
    EXPECT_EQ(m.getFloat("_Exposure"), 0.54f);
    EXPECT_EQ(m.getFloat("_Rotation"), 12.5f);
    EXPECT_EQ(m.getTextureOffset("_MainTex"), (Vec2{0.25f, -1.5f}));
    EXPECT_FALSE(m.hasColor("_color")) << "names are case-sensitive";
    EXPECT_EQ(m.getColor("_color"), Color::clear());
    EXPECT_EQ(m.getFloat("_Glossiness"), 0.f);
    EXPECT_EQ(m.getTextureOffset("_BumpMap"), (Vec2{0, 0}));
}

TEST(Renderer, SharedMaterialsChangeForAllAndOwnCopiesForOne) {
    engine::World w;
    engine::CaptureSink log(w.log());
    auto ghost = std::make_shared<Material>("Ghost");
    auto& a = w.create("SpaceA").add<engine::Renderer>();
    auto& b = w.create("SpaceB").add<engine::Renderer>();
    a.sharedMaterials = {ghost};
    b.sharedMaterials = {ghost};
    // Set before a takes its copy, so the copy starts out red as well.
    ghost->setColor({1, 0, 0, 0.6f});
    EXPECT_EQ(b.sharedMaterial()->color(), (Color{1, 0, 0, 0.6f}));

    a.material().setTextureOffset("_MainTex", {0.5f, 0});  // a's own copy from now on
    EXPECT_EQ(a.material().name(), "Ghost (Instance)");
    // The copy has replaced ghost in a's own list, so sharedMaterial() returns it too, while ghost
    // keeps a zero offset.
    EXPECT_EQ(a.sharedMaterial()->getTextureOffset("_MainTex"), (Vec2{0.5f, 0}));
    EXPECT_EQ(ghost->getTextureOffset("_MainTex"), (Vec2{0, 0}));
    ghost->setColor(Color::green());
    EXPECT_EQ(a.material().color(), (Color{1, 0, 0, 0.6f}));
    EXPECT_EQ(b.sharedMaterial()->color(), Color::green());

    // The list holds one material, so index 1 is past its end: the result is null and an error
    // names the object.
    EXPECT_EQ(a.materialAt(1), nullptr);
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "renderer on 'SpaceA' has no material 1"));
}

TEST(Sky, StartsWithASkyMaterialThatTheDayCycleDrives) {
    engine::World w;
    auto& sky = w.service<engine::Sky>();
    ASSERT_TRUE(sky.material);
    EXPECT_TRUE(sky.material->hasColor("_Tint"));
    EXPECT_TRUE(sky.material->hasFloat("_Exposure"));
    EXPECT_TRUE(sky.material->hasFloat("_Rotation"));
    sky.material->setFloat("_Rotation", 0.7f * 3);
    // 0.7f * 3 need not be the exact float 2.1f, hence the tolerant comparison.
    EXPECT_FLOAT_EQ(w.service<engine::Sky>().material->getFloat("_Rotation"), 2.1f);
}

}  // namespace
