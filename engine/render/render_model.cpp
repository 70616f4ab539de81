/*
 * Builds a frame description by walking the active objects depth first, parents before children,
 * then adding the main camera and the sky. Nothing in the world is changed. Items keep plain
 * pointers to their objects, so a frame must not be used after those objects are gone.
 */
#include "engine/render/render_model.h"

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/sky.h"

namespace engine {

namespace {

Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Tests only the component's own switch; the walk has already left out inactive objects.
bool drawn(const Component& c) { return c.enabled(); }

// A shape shows one surface; whichever of its materials slides the texture slides it.
Vec2 textureOffset(const Renderer& r) {
    for (const auto& m : r.sharedMaterials)
        if (m && m->hasTextureOffset("_MainTex")) return m->getTextureOffset("_MainTex");
    return {};
}

// The outline comes from the nearest ancestor that has an enabled one. It is looked for before any
// shape is added, so the order of components does not matter; with several on one object, the last
// enabled one wins.
void addShapes(const Object& o, const Outline* outline, RenderFrame& frame) {
    for (auto& c : o.components()) {
        if (auto* ol = dynamic_cast<const Outline*>(c.get()); ol && drawn(*ol)) outline = ol;
    }
    const Renderer* renderer = o.get<Renderer>();
    // An object without a renderer still draws its shapes in their plain colours. A disabled
    // renderer hides this object's shapes, but not its lights, effects or children.
    bool rendered = !renderer || renderer->enabled();
    for (auto& c : o.components()) {
        if (auto* light = dynamic_cast<const DirectionalLight*>(c.get()); light && drawn(*light))
            frame.lights.push_back({light->direction(), light->color, light->intensity});
        if (auto* fx = dynamic_cast<const ParticleEffect*>(c.get()); fx && fx->isPlaying())
            frame.effects.push_back({&o, o.position(), fx->time()});
        auto* shape = dynamic_cast<const Shape*>(c.get());
        if (!shape || !drawn(*shape) || !shape->visible || !rendered) continue;
        DrawItem item;
        item.object = &o;
        item.kind = shape->kind;
        item.position = o.position();
        item.rotation = o.rotation();
        item.size = scale(shape->size, o.lossyScale());
        item.color = shape->color;
        if (renderer && !renderer->sharedMaterials.empty() && renderer->sharedMaterials.front()) {
            const Material& m = *renderer->sharedMaterials.front();
            // Without this test a missing "_Color" would read as clear and multiply the shape's
            // colour to nothing.
            if (m.hasColor("_Color")) item.color = multiply(item.color, m.color());
            item.textureOffset = textureOffset(*renderer);
        }
        if (outline) {
            item.outlined = true;
            item.outlineColor = outline->outlineColor;
            item.outlineWidth = outline->outlineWidth;
            item.outlineQuality = outline->quality;
        }
        frame.items.push_back(item);
    }
    // An inactive child is skipped together with everything below it.
    for (const Object* child : o.children())
        if (child->activeInHierarchy()) addShapes(*child, outline, frame);
}

}  // namespace

RenderFrame collectRenderFrame(const World& world) {
    RenderFrame frame;
    for (const Object* root : world.roots())
        if (root->activeInHierarchy()) addShapes(*root, nullptr, frame);
    // Without a brain or a main camera, the view keeps its defaults and present stays false.
    if (auto* brain = world.findService<CameraBrain>()) {
        if (const Camera* cam = brain->mainCamera()) {
            frame.camera = {true,
                            cam->object().position(),
                            cam->object().rotation(),
                            cam->fieldOfView,
                            cam->nearClip,
                            cam->farClip,
                            cam->clearColor};
        }
    }
    // Without a sky or its material the SkyView defaults stand, but a material lacking "_Exposure"
    // gives 0, not the default 1.
    if (auto* sky = world.findService<Sky>(); sky && sky->material) {
        frame.sky.tint = sky->material->getColor("_Tint");
        frame.sky.exposure = sky->material->getFloat("_Exposure");
        frame.sky.rotation = sky->material->getFloat("_Rotation");
        frame.sky.environmentVersion = sky->environmentVersion();
    }
    return frame;
}

}  // namespace engine
