// The HUD along the top of the screen: cash and wallet, level with its bar, weekday, the task panel,
// the objective list, the notices, and the action buttons bottom right.
#include "game/core/currency_manager.h"
#include "game/core/objective_manager.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

using ui::Place;

namespace {
engine::Object& hiddenNotice(engine::Object& hud, std::string name, std::string text) {
    auto& t = ui::text(hud, std::move(name), {ui::kCentre, {0, 160}, {900, 70}}, std::move(text), 40);
    t.color = engine::Color::yellow();
    t.object().setActive(false);
    return t.object();
}
}  // namespace

void buildHud(Shop& shop) {
    engine::Object& hud = shop.hud;
    game::LevelManager& lm = shop.lm;

    auto& cashBack = ui::image(hud, "CashPanel", {ui::kTopLeft, {30, -20}, {300, 80}, {0, 1}}, ui::kBarBack);
    auto& cash = ui::text(cashBack.object(), "Cash", {ui::kCentre, {0, 0}, {280, 70}}, "$0", 48);
    cash.color = engine::Color::green();
    lm.Cash = cash;

    auto& walletBack =
        ui::image(hud, "WalletPanel", {ui::kTopLeft, {350, -20}, {220, 80}, {0, 1}}, ui::kBarBack);
    auto& wallet = walletBack.object().add<game::CurrencyTextUpdater>();
    wallet.currencyText = ui::text(walletBack.object(), "Wallet", {ui::kCentre, {0, 0}, {200, 70}}, "$0", 40);

    auto& level = ui::rect(hud, "Level", {ui::kTop, {-120, -20}, {520, 80}, {0.5f, 1}});
    lm.level_txt = ui::text(level, "LevelText", {ui::kLeft, {40, 0}, {80, 80}}, "1", 48);
    ui::image(level, "BarBack", {ui::kLeft, {100, 0}, {400, 30}, {0, 0.5f}}, ui::kBarBack);
    auto& bar = ui::image(level, "LevelBar", {ui::kLeft, {100, 0}, {400, 30}, {0, 0.5f}}, {0.3f, 0.8f, 1, 1});
    bar.filled = true;
    bar.setFillAmount(0);
    lm.level_fillbar = bar;

    lm.day_txt = ui::text(hud, "Day", {ui::kTop, {300, -20}, {260, 80}, {0.5f, 1}}, "Monday", 44);

    auto& pause = ui::button(hud, "PauseButton", {ui::kTopRight, {-30, -20}, {90, 90}, {1, 1}}, "II");
    pause.onClick.addListener(engine::Handle<game::GameManager>(shop.gm), &game::GameManager::PauseBtn);

    // The tutorial's task panel: shown again at every step.
    auto& tasks =
        ui::image(hud, "TaskPanel", {ui::kTopLeft, {30, -120}, {620, 100}, {0, 1}}, ui::kPanelColour);
    lm.task_txt = ui::text(tasks.object(), "TaskText", {ui::kCentre, {0, 0}, {590, 90}}, "", 32,
                           engine::TextAlign::Left);
    // It only tells: taps go through it to what lies under it (the counter's products in its view).
    tasks.raycastTarget = false;
    lm.task_txt->raycastTarget = false;
    tasks.object().setActive(false);
    lm.TutorialPanel = tasks.object();

    // The objective list on the left edge; its button slides the list in and out.
    auto& objectives = ui::rect(hud, "Objectives", {ui::kLeft, {30, 120}, {520, 420}, {0, 0.5f}});
    auto& list = objectives.add<game::ObjectiveManager>();
    auto& toggle =
        ui::button(objectives, "ObjectiveButton", {ui::kTopLeft, {0, 0}, {200, 64}, {0, 1}}, "Goals");
    toggle.onClick.addListener(engine::Handle<game::ObjectiveManager>(list),
                               &game::ObjectiveManager::ObjectiveBtnFun);
    list.ObjectiveBtn = toggle;
    auto& slide = ui::image(objectives, "ObjectivePanel", {ui::kTopLeft, {0, -72}, {520, 340}, {0, 1}},
                            ui::kPanelColour);
    slide.object().setActive(false);
    list.ObjectivePanel = slide.object();
    list.objectivesText = ui::text(slide.object(), "ObjectivesText", {ui::kCentre, {0, 0}, {490, 320}}, "",
                                   28, engine::TextAlign::Left);
    shop.gm.ObjectivePanel = objectives;

    // The progress of a cleaning under way, below the crosshair; shown while a piece is cleaned. The back
    // hangs under the percentage so both come and go with it, and the bar draws on top.
    auto& clean = ui::rect(hud, "CleanProgress", {ui::kCentre, {0, -120}, {300, 80}});
    auto& percent = ui::text(clean, "Percent", {ui::kCentre, {0, -34}, {300, 40}}, "0%", 28);
    ui::image(percent.object(), "Back", {ui::kCentre, {0, 34}, {300, 24}}, ui::kBarBack);
    percent.object().setActive(false);
    auto& progress = ui::image(clean, "Bar", {ui::kCentre, {0, 0}, {300, 24}}, engine::Color::green());
    progress.filled = true;
    progress.setFillAmount(0);
    progress.object().setActive(false);
    shop.gm.progressBar = progress;
    shop.gm.percentageText = percent;

    lm.cantBeDiff = hiddenNotice(hud, "CantBeDifferent", "This shelf holds a different product");
    lm.full = hiddenNotice(hud, "ShelfFull", "This shelf is full");
    auto& newDay = hiddenNotice(hud, "NewDay", "A new day at the shop");
    shop.setup.newdawn = newDay;

    auto& interact =
        ui::button(hud, "InteractButton", {ui::kBottomRight, {-60, 60}, {200, 200}, {1, 0}}, "Use");
    shop.gm.PlayerInterActBtn = interact.object();
}

}  // namespace scenes::pet_shop
