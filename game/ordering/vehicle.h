#pragma once
// A vehicle by the shop: `CarEnter` offers its enter button while the player stands by it and fires
// the enter and exit events the scene binds (seating the player and letting them out); `CarLoader`
// hands out its load spots one by one and takes them back in reverse order.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/ui/widgets.h"

namespace game {

class CarEnter : public engine::Component {
public:
    engine::Handle<engine::Button> CarEnter_btn;
    engine::Handle<engine::Button> CarExit_btn;  ///< bound by the scene to CarExiting
    engine::Event<> Car_Enter;
    engine::Event<> Car_Exit;
    engine::Event<> Car_Exit_Delay;  ///< kExitDelay seconds after an exit, unless the player got back in

    ENGINE_INSPECT(CarEnter, CarEnter_btn, CarExit_btn)
    ENGINE_METHODS(CarEnter, CarEntering, CarExiting)

    void CarEntering();
    void CarExiting(engine::Object& Player);

    static constexpr float kExitDelay = 0.5f;

protected:
    void start() override;
    void onTriggerEnter(engine::Object& other) override;
    void onTriggerExit(engine::Object& other) override;

private:
    engine::Routine Delay();
    void showEnter(bool shown);
};

class CarLoader : public engine::Component {
public:
    int index = 0;                                             ///< load spots in use
    std::vector<engine::Handle<engine::Object>> loadPosition;  ///< in filling order

    ENGINE_INSPECT(CarLoader, index, loadPosition)
    ENGINE_METHODS(CarLoader, GivePositionAdd, RemovePositionMinus)

    /// The next free load spot, now taken; null when every spot is in use.
    engine::Object* GivePositionAdd();
    /// Gives back the last spot taken and returns what lies on it (its first child); null when no
    /// spot is in use or nothing lies on it.
    engine::Object* RemovePositionMinus();
};

}  // namespace game
