// The controller's other panels: loading, level complete, the shop computer, the building's purchase,
// the level-5 reward, and the customer panel. Their contents grow with the parts that use them.
#include "game/core/fill_image_script.h"
#include "game/core/text_display.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

void buildPanels(Shop& shop) {
    game::GameManager& gm = shop.gm;
    engine::Handle<game::GameManager> controller(gm);

    auto& loading = ui::canvas(shop.world, "Loading", 100);
    // No rectangle of its own: it covers the whole screen.
    auto& cover = loading.createChild("LoadingPanel");
    cover.add<engine::Image>().color = {0.05f, 0.05f, 0.08f, 1};
    ui::text(cover, "Text", {ui::kCentre, {0, 0}, {600, 80}}, "Loading...", 52);
    cover.setActive(false);
    gm.LoadingPanel = cover;

    auto& complete = ui::panel(shop.panels, "CompletePanel", {800, 420}, false);
    ui::text(complete, "Text", {ui::kCentre, {0, 60}, {740, 120}}, "Level complete!", 56);
    ui::button(complete, "Next", {ui::kBottom, {0, 40}, {280, 90}, {0.5f, 0}}, "Next")
        .onClick.addListener(controller, &game::GameManager::FunNextBtn);
    gm.CompletePanel = complete;

    auto& computer = ui::panel(shop.panels, "ComputerScreen", {1600, 900}, false);
    ui::text(computer, "Title", {ui::kTop, {0, -50}, {1400, 60}}, "Shop computer", 48);
    ui::button(computer, "Close", {ui::kTopRight, {-20, -20}, {70, 70}, {1, 1}}, "X")
        .onClick.addListener([controller] {
            if (controller) controller->openCloseComputer(false);
        });
    gm.ComputerScreen = computer;

    // The purchase points fill the offer text, typed out when the panel opens; the bar below it fills
    // while the offer is read. The get-money button stands in for confirm when the wallet is short.
    auto& purchase = ui::panel(shop.panels, "PurchasePanel", {800, 420}, false);
    auto& offer = ui::text(purchase, "Text", {ui::kCentre, {0, 80}, {740, 140}}, "", 40);
    auto& typewriter = offer.object().add<game::TextDisplay>();
    typewriter.textLegacy = offer;
    auto& bar = ui::image(purchase, "OfferBar", {ui::kCentre, {0, -20}, {600, 16}}, {0.3f, 0.8f, 0.4f, 1});
    bar.filled = true;
    auto& fill = bar.object().add<game::FillImageScript>();
    fill.fillImage = bar;
    fill.delayBeforeStart = 1;
    gm.YesBtn = ui::button(purchase, "Yes", {ui::kBottom, {0, 40}, {260, 90}, {0.5f, 0}}, "Buy");
    gm.PurchaseMoneyBtn =
        ui::button(purchase, "GetMoney", {ui::kBottom, {0, 40}, {260, 90}, {0.5f, 0}}, "Get money");
    gm.PurchaseMoneyBtn->object().setActive(false);
    gm.PurchasePanel = purchase;

    auto& start5 = ui::panel(shop.panels, "Level5StartPanel", {800, 420}, false);
    ui::text(start5, "Text", {ui::kCentre, {0, 60}, {740, 120}}, "Level 5! A reward is waiting.", 44);
    ui::button(start5, "Claim", {ui::kBottom, {0, 40}, {280, 90}, {0.5f, 0}}, "Claim")
        .onClick.addListener(controller, &game::GameManager::SetRewardPanelPref);
    gm.Level5StartPanel = start5;

    auto& reward = ui::panel(shop.panels, "Level5RewardPanel", {800, 420}, false);
    ui::text(reward, "Text", {ui::kCentre, {0, 60}, {740, 120}}, "$5000 for your wallet", 48);
    ui::button(reward, "Collect", {ui::kBottom, {0, 40}, {280, 90}, {0.5f, 0}}, "Collect")
        .onClick.addListener(controller, &game::GameManager::AddReward);
    gm.Level5RewardPanel = reward;

    auto& customer = ui::panel(shop.panels, "CustomerPanel", {700, 300}, false);
    ui::text(customer, "Text", {ui::kCentre, {0, 0}, {640, 120}}, "", 40);
    gm.CustomerPaneHolder = customer;
}

}  // namespace scenes::pet_shop
