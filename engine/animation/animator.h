#pragma once
// Animation controllers: named states with a length, looping, events at normalised times and a
// root-motion speed; bool, float, int and trigger parameters; transitions on them as scene data.
//
//   auto& anim = customer.add<engine::Animator>();
//   anim.addBool("waiting");
//   auto& pick = anim.addState("Pick", 1.2f);
//   pick.addEvent(0.4f, "PickClothes");
//   anim.addTransition("Idle", "Walk", "walking", true, 0.1f);
//
// The animator enters its default state when it first advances (or is first enabled with states),
// and again, with its parameters reset, each time it is re-enabled.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animated.h"
#include "engine/core/event.h"

namespace engine {

class Animator;

/// What a component implements to receive an animation event by name, as its own method would.
class AnimationMessageReceiver {
public:
    virtual ~AnimationMessageReceiver() = default;
    /// Returns true when the component knows the message.
    virtual bool onAnimationMessage(std::string_view message) = 0;
};

struct AnimationEvent {
    float time = 0;       ///< normalised time in the pass, 0..1
    std::string message;  ///< sent to the object's AnimationMessageReceivers; empty sends nothing
    Event<> call;         ///< invoked too
};

struct AnimatorState {
    std::string name;
    float length = 1;  ///< seconds per pass at speed 1
    bool loop = false;
    float speed = 1;
    float rootMotionSpeed = 0;  ///< metres per second the clip carries its character at speed 1
    std::vector<AnimationEvent> events;
    Event<Animator&> onEnter;  ///< each time the state is entered (a state behaviour)

    AnimationEvent& addEvent(float time, std::string message = {}) {
        events.push_back({time, std::move(message), {}});
        return events.back();
    }
};

/// Leaves `from` for `to` with a cross-fade when the parameter has the value. An empty `from` is any
/// state (never into itself); an empty parameter fires when a non-looping `from` reaches its end.
/// A trigger parameter fires when set and is consumed.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string parameter;
    bool value = true;
    float duration = 0;  ///< seconds of cross-fade
};

class Animator : public AnimatedComponent {
public:
    std::string defaultState;  ///< empty: the first state added
    float speed = 1;
    bool keepStateOnDisable = false;
    std::vector<AnimatorTransition> transitions;

    void addTransition(std::string from, std::string to, std::string parameter, bool value = true,
                       float duration = 0) {
        transitions.push_back({std::move(from), std::move(to), std::move(parameter), value, duration});
    }

    /// Adds a state; the reference stays valid for the animator's life.
    AnimatorState& addState(std::string name, float length = 1, bool loop = false);
    AnimatorState* state(std::string_view name) const;

    void addBool(std::string name, bool initial = false);
    void addFloat(std::string name, float initial = 0);
    void addInt(std::string name, int initial = 0);
    void addTrigger(std::string name);
    bool hasParameter(std::string_view name) const;

    // Setting or reading a parameter the animator does not have logs a warning and does nothing.
    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    void setFloat(std::string_view name, float value);
    float getFloat(std::string_view name) const;
    void setInt(std::string_view name, int value);
    int getInt(std::string_view name) const;
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);

    /// Switches at once. Without a time, playing the current state lets it continue; with one, the
    /// state (re)starts at that normalised time.
    void play(std::string_view state, std::optional<float> normalizedTime = std::nullopt);
    /// Switches to the state from normalizedTime, fading the old one out over `seconds`.
    void crossFade(std::string_view state, float seconds, float normalizedTime = 0);

    /// Name of the state playing (the target of a cross-fade); empty before the first state.
    const std::string& currentState() const;
    bool isInState(std::string_view name) const { return current_ && current_->name == name; }
    /// Progress in the current state: 0..1 in the first pass, counting up by 1 per pass of a loop;
    /// a non-looping state stops at 1.
    float normalizedTime() const { return time_; }
    /// A state is set and it loops or has not reached its end.
    bool isPlaying() const;
    bool isInTransition() const { return fadeFrom_ != nullptr; }
    /// Speed of the character that the current animation carries, blended through a cross-fade.
    float rootMotionSpeed() const;

    ENGINE_TYPE(Animator)
    void inspect(Inspector& in) override;

    void onEnable() override;

protected:
    void animate(float dt) override;

private:
    enum class ParamType { Bool, Float, Int, Trigger };
    struct Parameter {
        std::string name;
        ParamType type;
        float number = 0;  // float value
        int integer = 0;   // int value, and bools and triggers as 0/1
        float initialNumber = 0;
        int initialInteger = 0;
    };

    Parameter* param(std::string_view name, ParamType type, const char* use);
    const Parameter* param(std::string_view name, ParamType type, const char* use) const;
    AnimatorState* findOrWarn(std::string_view name);
    void enter(AnimatorState& s, float normalizedTime);
    void enterDefault();
    bool applyTransitions();
    void fireEvents(float from, float to);
    void send(const AnimationEvent& e);
    float rate(const AnimatorState& s) const;

    std::vector<std::unique_ptr<AnimatorState>> states_;
    std::vector<Parameter> params_;
    AnimatorState* current_ = nullptr;
    AnimatorState* fadeFrom_ = nullptr;
    float time_ = 0;
    float fadeElapsed_ = 0;
    float fadeDuration_ = 0;
    unsigned entries_ = 0;  // counts state entries, so event handlers that switch state are noticed
    bool enabledOnce_ = false;
    bool checkedTransitions_ = false;
};

}  // namespace engine
