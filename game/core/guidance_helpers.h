#pragma once
// Small guidance helpers: object switches on enable and disable, an objective completed from a scene
// event, stage events, and the holder of the tutorial's hint hands.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"

namespace game {

class ObjectiveManager;

/// Switches objects when it is enabled and disabled, and on request.
class GenericActionScript : public engine::Component {
public:
    std::vector<engine::Handle<engine::Object>> objToDisable, objToEnableOnEnable;
    bool toEnableObjOnDisable = false;
    std::vector<engine::Handle<engine::Object>> objToEnableOnDisable, objToDisableOnDisable;
    std::vector<engine::Handle<engine::Object>> objEventBase;

    ENGINE_INSPECT(GenericActionScript, objToDisable, objToEnableOnEnable, toEnableObjOnDisable,
                   objToEnableOnDisable, objToDisableOnDisable, objEventBase)
    ENGINE_METHODS(GenericActionScript, ToSetEnableObj)

    /// Activates every object of objEventBase.
    void ToSetEnableObj();

protected:
    void onEnable() override;
    void onDisable() override;
};

/// Completes one objective of the objective list from a scene event.
class UpdateObjectiveTrigger : public engine::Component {
public:
    int indexOfMessage = 0;
    engine::Handle<ObjectiveManager> objectiveManager;  ///< found on the first frame
    ENGINE_INSPECT(UpdateObjectiveTrigger, indexOfMessage, objectiveManager)
    ENGINE_METHODS(UpdateObjectiveTrigger, CompleteObjectiveFromExternal)

    void CompleteObjectiveFromExternal();

protected:
    void start() override;
};

/// A stage's events: LevelStart when enabled, LevelComplete on Complete().
class LevelEvents : public engine::Component {
public:
    engine::Event<> LevelStart, LevelComplete;
    ENGINE_TYPE(LevelEvents)
    ENGINE_METHODS(LevelEvents, Complete)

    void Complete() { LevelComplete.invoke(); }

protected:
    void onEnable() override { LevelStart.invoke(); }
};

/// The tutorial's hint hands.
class TutorialManager : public engine::Component {
public:
    inline static engine::Handle<TutorialManager> Instance;
    engine::Handle<engine::Object> Hand1, hand2, hand3;
    ENGINE_INSPECT(TutorialManager, Hand1, hand2, hand3)
    ENGINE_METHODS(TutorialManager, Handing2Off)

    void Handing2Off();

protected:
    void awake() override { Instance = engine::Handle<TutorialManager>(*this); }
};

}  // namespace game
