#pragma once
// The objective list: a checklist per stage (the saved "Level"); when every objective of stages 1 to 3
// is done, the level-complete panel follows.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/ui/widgets.h"

namespace game {

struct LevelObjectives {
    std::string levelName;
    std::vector<std::string> objectives;
    std::vector<bool> completedObjectives;  ///< same length as objectives
    ENGINE_RECORD(levelName, objectives, completedObjectives)
};

class ObjectiveManager : public engine::Component {
public:
    engine::Handle<engine::Button> ObjectiveBtn;
    engine::Handle<engine::Object> ObjectivePanel;     ///< the sliding panel
    std::vector<LevelObjectives> levelObjectivesList;  ///< indexed by stage
    int currentLevelIndex = 0;
    engine::Handle<engine::Text> objectivesText;
    engine::Color completedObjectiveColor = engine::Color::green();
    int ClickValue = 0;  ///< 1 while the panel is open

    ENGINE_INSPECT(ObjectiveManager, ObjectiveBtn, ObjectivePanel, levelObjectivesList, currentLevelIndex,
                   objectivesText, completedObjectiveColor, ClickValue)
    ENGINE_METHODS(ObjectiveManager, DisplayAllObjectives, CompleteObjective, ObjectiveBtnFun)

    void DisplayAllObjectives();
    void CompleteObjective(int index);
    void ObjectiveBtnFun();

    /// The checklist text of a stage's entry.
    static std::string objectivesTextOf(const LevelObjectives& stage, engine::Color done);

protected:
    void start() override;

private:
    LevelObjectives* currentStage();
    void checkCompletion();
    engine::Routine showTextSoon();
};

}  // namespace game
