#pragma once
// Relays of scene events to calls configured in the scene: each invokes its list when its moment
// comes. The trigger relays answer only the player's body (tagged "Player").
#include "engine/core/component.h"
#include "engine/core/event.h"

namespace engine {
class Button;
}

namespace game {

/// Invokes `triggerInvoke` when the player walks into its volume.
class OnTriggerInvoke : public engine::Component {
public:
    engine::Event<> triggerInvoke;
    ENGINE_TYPE(OnTriggerInvoke)

protected:
    void onTriggerEnter(engine::Object& other) override;
};

/// Invokes `eve` when the player walks into its volume.
class OnTriggerForSale : public engine::Component {
public:
    engine::Event<> eve;
    ENGINE_TYPE(OnTriggerForSale)

protected:
    void onTriggerEnter(engine::Object& other) override;
};

/// Invokes `OnEnter` / `OnExit` when the player walks into / out of its volume.
class ColliderTriggerEvents : public engine::Component {
public:
    engine::Event<> OnEnter, OnExit;
    ENGINE_TYPE(ColliderTriggerEvents)

protected:
    void onTriggerEnter(engine::Object& other) override;
    void onTriggerExit(engine::Object& other) override;
};

/// Shows its purchase button while the player stands in its volume.
class Triggers : public engine::Component {
public:
    engine::Handle<engine::Object> Purchase_btn;
    ENGINE_INSPECT(Triggers, Purchase_btn)

protected:
    void onTriggerEnter(engine::Object& other) override;
    void onTriggerExit(engine::Object& other) override;
};

/// Invokes `enable` / `disable` each time its object is enabled / disabled.
class Activation : public engine::Component {
public:
    engine::Event<> enable, disable;
    ENGINE_TYPE(Activation)

protected:
    void onEnable() override { enable.invoke(); }
    void onDisable() override { disable.invoke(); }
};

/// Invokes `enabled` on its first frame.
class FirstFrameRelay : public engine::Component {
public:
    engine::Event<> enabled;
    ENGINE_TYPE(FirstFrameRelay)

protected:
    void start() override { enabled.invoke(); }
};

/// Invokes `Enable` each time its object is enabled.
class Onenabling : public engine::Component {
public:
    engine::Event<> Enable;
    ENGINE_TYPE(Onenabling)

protected:
    void onEnable() override { Enable.invoke(); }
};

/// Invokes `onButtonPressed` / `onButtonReleased` when a finger goes down / up on the button of its
/// object.
class ButtonEvents : public engine::Component {
public:
    engine::Event<> onButtonPressed, onButtonReleased;
    ENGINE_TYPE(ButtonEvents)

protected:
    void awake() override;
};

/// Invokes `onComplete` when the timeline player on its object stops.
class DirectorTimeTracker : public engine::Component {
public:
    engine::Event<> onComplete;
    ENGINE_TYPE(DirectorTimeTracker)

    static constexpr const char* kCompletedLog = "Director time completed! Calling a function...";

protected:
    void awake() override;
};

}  // namespace game
