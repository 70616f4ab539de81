// The set-up task panel: one row per task of tasks.json (label, count, tick), with the buttons for the
// set-up purchase and for naming the shop.
#include <algorithm>

#include "engine/format/format.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {
void showOn(engine::Event<>& event, engine::Object& what, bool shown) {
    engine::Handle<engine::Object> h(what);
    event.addListener([h, shown] {
        if (h) h->setActive(shown);
    });
}
}  // namespace

void buildSetupTasks(Shop& shop) {
    game::LogoNameHandler& setup = shop.setup;
    engine::Handle<game::LogoNameHandler> handler(setup);
    data::Json table = data::table("tasks.json", shop.world.log());
    data::Json tasks = table.value("setup", data::Json::array());

    float height = 130 + 90 * static_cast<float>(tasks.size());
    auto& panel = ui::image(shop.panels, "SetupTasks", {ui::kRight, {-30, 0}, {640, height}, {1, 0.5f}},
                            ui::kPanelColour);
    panel.object().setActive(false);
    // The list stays up beside the panels it opens (the name panel reaches under it): they lie on top.
    panel.object().setSiblingIndex(0);
    setup.TaskPanel = panel.object();
    ui::text(panel.object(), "Title", {ui::kTop, {0, -45}, {600, 60}}, "Set up your shop", 40);

    float y = -120;
    int index = 0;
    for (const auto& t : tasks) {
        int need = std::max(1, data::integer(t, "count", 1));
        auto& row = ui::rect(panel.object(), "Task" + std::to_string(index),
                             {ui::kTop, {0, y}, {600, 80}, {0.5f, 1}});
        setup.Tasks_txt.push_back(ui::text(row, "Label", {ui::kLeft, {20, 0}, {360, 70}, {0, 0.5f}},
                                           data::text(t, "text"), 32, engine::TextAlign::Left));
        setup.Current.push_back(ui::text(row, "Count", {ui::kRight, {-110, 0}, {60, 70}}, "0", 32));
        ui::text(row, "Need", {ui::kRight, {-60, 0}, {60, 70}}, "/" + engine::format::integer(need), 32);
        auto& tick =
            ui::image(row, "Tick", {ui::kRight, {-20, 0}, {50, 50}, {1, 0.5f}}, engine::Color::green());
        tick.object().setActive(false);
        setup.ticks.push_back(tick.object());
        setup.maxTasks.push_back(need);
        setup.currentTasks.push_back(0);
        if (index == game::LogoNameHandler::kPurchaseTask) {
            auto& buy = ui::button(row, "Buy", {ui::kRight, {-170, 0}, {120, 60}, {1, 0.5f}}, "$1000");
            buy.onClick.addListener(handler, &game::LogoNameHandler::Purchase);
            showOn(setup.Purchased, buy.object(), false);
        } else if (index == game::LogoNameHandler::kNameTask) {
            auto& name = ui::button(row, "Name", {ui::kRight, {-170, 0}, {120, 60}, {1, 0.5f}}, "Name");
            name.onClick.addListener(handler, &game::LogoNameHandler::ChangeName);
        }
        y -= 90;
        ++index;
    }

    showOn(setup.TasksStart, panel.object(), true);
    showOn(setup.FinishTask, panel.object(), false);
    // Two seconds after the tutorial ends, its task panel goes.
    if (shop.lm.TutorialPanel) showOn(setup.tutorialh, *shop.lm.TutorialPanel, false);
}

}  // namespace scenes::pet_shop
