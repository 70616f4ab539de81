#pragma once
// World services: subsystems that live as long as the world (physics, navigation, saved state,
// input, UI, audio, ...). A service is made on first use by World::service<T>() from a World&.
namespace engine {

class World;

class Service {
public:
    virtual ~Service() = default;
    /// One fixed step of simulation (after every fixedUpdate), then its callbacks.
    virtual void fixedStep(float /*dt*/) {}
    /// Per-frame advance after routines: animation, tweens, navigation agents.
    virtual void advance(float /*scaledDt*/) {}
    /// At the very end of each frame, after late updates and destruction; gets unscaled dt.
    virtual void endFrame(float /*unscaledDt*/) {}
    /// After a scene's objects were built and woken, before their first start.
    virtual void sceneLoaded() {}
    virtual void focusChanged(bool /*hasFocus*/) {}
};

}  // namespace engine
