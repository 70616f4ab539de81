#pragma once
// Low-poly models built in code from simple solids: the shop's pets, goods and people, and whatever
// else is dressed with an engine::Appearance. A model is a few rigid parts, each with a pivot and a
// motion, posed each frame from the model's time, walking speed and gesture; the renderer draws the
// parts, the battle's units use the same builders.
#include <string>
#include <string_view>
#include <vector>

#include "app/view.h"
#include "engine/core/math.h"

namespace client::models {

struct ModelVertex {
    engine::Vec3 position;
    engine::Vec3 normal;
    engine::Vec3 colour;
};

/// How a part moves about its pivot.
enum class Motion {
    Fixed,
    Wag,   ///< swings side to side (tails)
    Nod,   ///< tilts up and down a little (heads)
    Flap,  ///< rolls about the body's long axis, mirrored by side (wings, fins)
    Leg,   ///< swings forwards and back with the gait, opposite sides opposite
    Arm,   ///< swings against the legs while walking; reaches forward when picking or paying
};

/// How the whole model moves while it stands on its spot.
enum class Idle {
    Still,
    Breathe,  ///< a slow swell (mammals, reptiles)
    Bob,      ///< small hops and a nod (birds)
    Swim,     ///< sways and glides back and forth (fish)
    Sway,     ///< shifts its weight (people)
};

struct ModelPart {
    std::vector<ModelVertex> vertices;
    std::vector<uint32_t> indices;  ///< three per triangle, wound outward
    engine::Vec3 pivot;             ///< in model space
    Motion motion = Motion::Fixed;
    float side = 1;       ///< +1 right, -1 left: mirrors flaps and opposes gaits
    bool tinted = false;  ///< takes the shape's colour (a shirt, a food bag) times its own
};

/// Modelled facing +z (the object's forward) and standing on y = 0, in metres.
struct Model {
    std::string name;
    std::vector<ModelPart> parts;
    Idle idle = Idle::Still;
    engine::Vec3 boundsMin, boundsMax;  ///< over every part, at rest
};

/// What a model is doing this frame.
struct Pose {
    float time = 0;    ///< seconds, with a per-object offset so neighbours do not move in step
    float speed = 0;   ///< metres per second the object walks
    float walked = 0;  ///< metres walked so far: the gait's phase, so steps match the speed
    float reach = 0;   ///< 0..1: arms out (picking from a rack)
    float give = 0;    ///< 0..1: the right arm held out (handing over cash or a card)
};

/// The part's placement in model space for the pose.
Mat4 posePart(const Model& model, const ModelPart& part, const Pose& pose);

/// Uniform scale and offset that fit the model into a box of that size centred on the origin,
/// standing on the box's bottom: model point p lands at p * scale + offset.
struct Fit {
    float scale = 1;
    engine::Vec3 offset;
};
Fit fitInto(const Model& model, engine::Vec3 boxSize);

/// The model library: every model there is, by name. Unknown names give nullptr.
const Model* findModel(std::string_view name, int variant = 0);
/// The names of every model, in a stable order.
std::vector<std::string> modelNames();
/// How many looks a model has (customers have several); at least 1.
int variantCount(std::string_view name);

}  // namespace client::models
