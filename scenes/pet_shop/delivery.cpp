// The delivery side of the shop: the PurchaseManager with its countdown panel, the delivery notice,
// the ad loading panel, the energy label and the skip and reward buttons; and the whole ordering content.
#include "engine/animation/animator.h"
#include "scenes/pet_shop/ordering_content.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/settings.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

using ui::Place;

namespace {
constexpr float kNoticeSeconds = 3;
}  // namespace

game::PurchaseManager& buildDelivery(Shop& shop) {
    auto& pm = shop.world.spawn<game::PurchaseManager>("PurchaseManager");
    engine::Handle<game::PurchaseManager> self(pm);
    engine::Object& hud = shop.hud;

    // The countdown, below the cleaning progress on the right.
    auto& timer =
        ui::image(hud, "DeliveryTimer", {ui::kTopRight, {-30, -160}, {440, 190}, {1, 1}}, ui::kPanelColour);
    ui::text(timer.object(), "Title", {ui::kTop, {0, -28}, {420, 40}}, "Delivery in", 30);
    pm.timerText = ui::text(timer.object(), "Timer", {ui::kCentre, {0, 15}, {420, 56}}, "0.00", 48);
    ui::button(timer.object(), "UseEnergy", {ui::kBottom, {-108, 14}, {204, 64}, {0.5f, 0}}, "5 energy")
        .onClick.addListener(self, &game::PurchaseManager::UseEnergy);
    auto& skipAd =
        ui::button(timer.object(), "SkipAd", {ui::kBottom, {108, 14}, {204, 64}, {0.5f, 0}}, "Watch ad");
    skipAd.onClick.addListener(self, &game::PurchaseManager::SkipDeliveryTimeAd);
    timer.object().setActive(false);
    pm.TimerParent = timer.object();

    // Energy and the reward buttons, bottom centre, between the player controls and the action buttons.
    auto& energy =
        ui::image(hud, "EnergyPanel", {ui::kBottom, {-280, 30}, {260, 80}, {0.5f, 0}}, ui::kBarBack);
    ui::text(energy.object(), "Label", {ui::kLeft, {70, 0}, {130, 70}}, "Energy", 30);
    pm.Energy = ui::text(energy.object(), "Energy", {ui::kRight, {-50, 0}, {100, 70}}, "100", 40);
    auto& energyReward =
        ui::button(hud, "EnergyReward", {ui::kBottom, {0, 30}, {260, 80}, {0.5f, 0}}, "+20 energy");
    energyReward.onClick.addListener([self] {
        if (self) self->GiveEnergy(kRewardEnergy);
    });
    auto& cashReward = ui::button(hud, "CashReward", {ui::kBottom, {280, 30}, {260, 80}, {0.5f, 0}}, "+$500");
    cashReward.onClick.addListener([self] {
        if (self) self->GiveCash(kRewardCash);
    });
    // With ads off nothing pays these out, so they are not offered.
    if (!loadSettings(shop.world).ads.enabled)
        for (engine::Button* adOnly : {&skipAd, &energyReward, &cashReward})
            adOnly->object().setActive(false);

    // The notice shows for a few seconds each time it is switched on again.
    auto& notice =
        ui::text(hud, "DeliveryArrived", {ui::kCentre, {0, 240}, {900, 70}}, "Your delivery is outside!", 44);
    notice.color = engine::Color::yellow();
    auto& anim = notice.object().add<engine::Animator>();
    auto& show = anim.addState("Show", kNoticeSeconds);
    engine::Handle<engine::Object> noticeObject(notice.object());
    show.events.push_back({0.99f, "", {}});
    show.events.back().call.addListener([noticeObject] {
        if (noticeObject) noticeObject->setActive(false);
    });
    notice.object().setActive(false);
    pm.DeliveryArrived = notice.object();

    auto& loading = ui::panel(shop.panels, "LoadingAdsPanel", {600, 200}, false);
    ui::text(loading, "Text", {ui::kCentre, {0, 0}, {560, 80}}, "Loading an ad...", 44);
    pm.LoadingAdsPanel = loading;
    return pm;
}

void addOrderingContent(Shop& shop) {
    buildDelivery(shop);
    engine::Object& permits = buildPermitsPanel(shop);
    buildComputer(shop, permits);
    // Opened from the computer screen, so it lies above it.
    permits.setSiblingIndex(shop.panels.childCount() - 1);
}

}  // namespace scenes::pet_shop
