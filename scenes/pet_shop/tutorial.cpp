// Guidance content from tasks.json: the tutorial task chain and each stage's objectives.
#include "game/core/objective_manager.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::pet_shop {

namespace {
// Scene calls a tutorial step may make when it begins, by the name the table uses.
void bindStepCall(Shop& shop, game::Tasks& step, const std::string& call) {
    if (call.empty()) return;
    if (call == "tutorialFinish") {
        step.task_event.addListener(engine::Handle<game::LogoNameHandler>(shop.setup),
                                    &game::LogoNameHandler::tutorialFinish);
        return;
    }
    shop.world.log().error("tasks.json: no scene call named '" + call + "'");
}
}  // namespace

void buildTutorial(Shop& shop) {
    data::Json table = data::table("tasks.json", shop.world.log());
    for (const auto& j : table.value("tutorial", data::Json::array())) {
        game::Tasks step;
        step.Tasks_txt = data::text(j, "text");
        bindStepCall(shop, step, data::text(j, "then"));
        shop.lm.Tasks.push_back(std::move(step));
    }

    auto* list = shop.gm.ObjectivePanel ? shop.gm.ObjectivePanel->get<game::ObjectiveManager>() : nullptr;
    if (!list) return;
    for (const auto& j : table.value("objectives", data::Json::array())) {
        if (!j.is_object()) continue;
        game::LevelObjectives stage;
        stage.levelName = data::text(j, "stage");
        for (const auto& o : j.value("objectives", data::Json::array()))
            if (o.is_string()) stage.objectives.push_back(o.get<std::string>());
        stage.completedObjectives.assign(stage.objectives.size(), false);
        list->levelObjectivesList.push_back(std::move(stage));
    }
}

}  // namespace scenes::pet_shop
