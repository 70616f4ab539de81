#pragma once
// What the client draws for an object: a simple shape with a size and a colour, and the scene's
// highlights, lights and effects. Headless, these only keep their state.
#include "engine/core/component.h"

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule, Cylinder, Plane };

/// A shape centred on its object, scaled by the object's scale.
class Shape : public Component {
public:
    ShapeKind kind = ShapeKind::Box;
    Vec3 size = Vec3::one();  ///< metres along the object's axes (a Plane lies in x-z)
    Color color = Color::white();
    bool visible = true;

    ENGINE_INSPECT(Shape, kind, size, color, visible)
};

enum class OutlineQuality { Low, Medium, High };

/// A highlight drawn around the shapes of its object and its children; on while enabled.
class Outline : public Component {
public:
    Color outlineColor = Color::white();
    float outlineWidth = 2;  ///< pixels
    OutlineQuality quality = OutlineQuality::Medium;

    ENGINE_INSPECT(Outline, outlineColor, outlineWidth, quality)
};

/// Light from one direction: the object's forward.
class DirectionalLight : public Component {
public:
    Color color = Color::white();
    float intensity = 1;

    Vec3 direction() const { return object().forward(); }

    ENGINE_INSPECT(DirectionalLight, color, intensity)
};

/// A particle effect: the client emits while it plays. Plays for `duration` seconds of game time
/// (for ever when looping); stops when its object is deactivated.
class ParticleEffect : public Component {
public:
    float duration = 1;  ///< seconds
    bool loop = false;
    bool playOnAwake = true;  ///< plays each time the object becomes active

    void play();
    void stop();
    bool isPlaying() const;
    /// Seconds since play, capped at the duration unless looping.
    float time() const;

    ENGINE_INSPECT(ParticleEffect, duration, loop, playOnAwake)

    void onEnable() override;
    void onDisable() override { playing_ = false; }

private:
    double startedAt_ = 0;  // game time
    bool playing_ = false;
};

}  // namespace engine
