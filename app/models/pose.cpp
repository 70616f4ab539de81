// Posing: each part turns about its pivot by its motion, and the whole model moves by its idle.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/models/model.h"

namespace client::models {

namespace {

constexpr float kStride = 1.3f;  // metres walked per full gait cycle (two steps) of a person
// Swings reach full size at this speed and stay there above it; 0.7 metres per second gives half.
constexpr float kWalkSpeed = 1.4f;
constexpr float kTwoPi = 6.2831853f;

// The right-hand matrix acts first: it brings the pivot to the origin, then the left one turns and
// moves back. The pivot itself therefore stays where it was.
Mat4 aboutPivot(engine::Vec3 pivot, engine::Quat turn) {
    return modelOf(pivot, turn, engine::Vec3::one()) * modelOf(-pivot, {}, engine::Vec3::one());
}

engine::Quat partTurn(const ModelPart& part, const Pose& pose) {
    float t = pose.time;
    float walking = std::clamp(pose.speed / kWalkSpeed, 0.f, 1.f);
    // Phase comes from distance and not from time, so feet keep pace with the ground: 0.65 metres
    // is half a cycle.
    float gait = pose.walked / kStride * kTwoPi;
    switch (part.motion) {
        case Motion::Fixed:
            return {};
        case Motion::Wag:
            return engine::Quat::euler({0, std::sin(t * 9) * 28, 0});
        case Motion::Nod:
            return engine::Quat::euler({std::sin(t * 1.7f) * 9, std::sin(t * 0.9f) * 12, 0});
        case Motion::Flap: {
            // Short bursts of flapping between rests.
            float burst = std::pow(std::max(0.f, std::sin(t * 1.1f)), 6.f);
            return engine::Quat::euler({0, 0, part.side * (0.5f + 0.5f * std::sin(t * 24)) * 40 * burst});
        }
        case Motion::Leg:
            return engine::Quat::euler(
                {std::sin(gait + (part.side > 0 ? 0 : 3.14159f)) * 30 * walking, 0, 0});
        case Motion::Arm: {
            // Half a cycle away from the leg on the same side.
            float swing = std::sin(gait + (part.side > 0 ? 3.14159f : 0)) * 22 * walking;
            // `give` lifts the right arm alone. With reach and give both at 1 the sum is 155
            // degrees, which the limit below holds at 85.
            float lift = pose.reach * 75 + (part.side > 0 ? pose.give * 80 : 0);
            return engine::Quat::euler({swing - std::min(lift, 85.f), 0, 0});
        }
    }
    return {};
}

Mat4 idleOf(const Model& model, const Pose& pose) {
    float t = pose.time;
    engine::Vec3 centre = (model.boundsMin + model.boundsMax) * 0.5f;
    switch (model.idle) {
        case Idle::Still:
            return {};
        case Idle::Breathe: {
            // Scaling about y = 0 keeps the feet on the ground while the back rises by up to 2.5
            // percent.
            float swell = 1 + 0.025f * std::sin(t * 2.2f);
            return modelOf({0, 0, 0}, {}, {1, swell, 1});
        }
        case Idle::Bob: {
            float hop = std::pow(std::max(0.f, std::sin(t * 3.3f)), 4.f);
            float height = model.boundsMax.y - model.boundsMin.y;
            return modelOf({0, hop * height * 0.08f, 0},
                           engine::Quat::euler({hop * 6, std::sin(t * 0.7f) * 25, 0}), engine::Vec3::one());
        }
        case Idle::Swim: {
            float length = model.boundsMax.z - model.boundsMin.z;
            engine::Vec3 glide{std::sin(t * 0.5f) * length * 0.5f, std::sin(t * 1.3f) * length * 0.06f, 0};
            // Turns about its middle as it glides: the wiggle of swimming plus the turn at each end.
            engine::Quat turn =
                engine::Quat::euler({0, std::sin(t * 2.6f) * 10 + std::cos(t * 0.5f) * 30, 0});
            // The fish turns about its own middle first and is then moved; in the other order the
            // turn would swing the glide's path as well.
            return modelOf(glide, {}, engine::Vec3::one()) * aboutPivot({centre.x, 0, centre.z}, turn);
        }
        case Idle::Sway: {
            float standing = 1 - std::clamp(pose.speed / kWalkSpeed, 0.f, 1.f);
            // The absolute value gives two rises per gait cycle, one for each step, up to 0.03
            // metres at full walking speed.
            float bounce = std::abs(std::sin(pose.walked / kStride * kTwoPi)) * 0.03f * (1 - standing);
            return modelOf({0, bounce, 0}, engine::Quat::euler({0, 0, std::sin(t * 0.8f) * 1.5f * standing}),
                           engine::Vec3::one());
        }
    }
    return {};
}

}  // namespace

Mat4 posePart(const Model& model, const ModelPart& part, const Pose& pose) {
    Mat4 idle = idleOf(model, pose);
    if (part.motion == Motion::Fixed) return idle;
    // The part turns in model space first, then the idle moves the result, so all parts stay
    // joined as the body moves.
    return idle * aboutPivot(part.pivot, partTurn(part, pose));
}

// Takes the smallest ratio of box to model, so no side overflows: extents 0.2, 0.3, 0.4 in a unit
// box give 5, 3.33 and 2.5, hence 2.5. Axes with almost no extent are skipped to avoid dividing by
// zero, and if all are, the scale is 1. Bounds are at rest, so a moving part can leave the box.
Fit fitInto(const Model& model, engine::Vec3 box) {
    engine::Vec3 extent = model.boundsMax - model.boundsMin;
    float scale = std::numeric_limits<float>::max();
    for (auto [have, want] : {std::pair{extent.x, box.x}, {extent.y, box.y}, {extent.z, box.z}})
        if (have > 1e-5f) scale = std::min(scale, want / have);
    if (scale == std::numeric_limits<float>::max()) scale = 1;
    engine::Vec3 centre = (model.boundsMin + model.boundsMax) * 0.5f;
    return {scale, {-centre.x * scale, -box.y / 2 - model.boundsMin.y * scale, -centre.z * scale}};
}

}  // namespace client::models
