#include "scenes/pet_shop/hud_layout.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_service.h"
#include "game/ordering/shop_checkout.h"
#include "scenes/pet_shop/action_keys.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

using engine::Vec2;
using ui::Place;

namespace {

constexpr float kIcon = 56;
constexpr Vec2 kNoticeSpot{0, -140};  ///< below the crosshair, above the controls and the action bar
constexpr Vec2 kNoticeSize{600, 100};

/// Moves an existing widget (by its path under `root`) to `place`; missing ones are left out, since
/// the parts of the shop that build them may not be in this scene.
engine::Object* put(engine::Object& root, std::string_view path, const Place& place) {
    engine::Object* o = root.find(path);
    engine::UiRect* r = o ? o->get<engine::UiRect>() : nullptr;
    if (!r) return nullptr;
    r->anchor = place.anchor;
    r->pivot = place.pivot;
    r->size = place.size;
    o->setLocalPosition({place.pos.x, place.pos.y, 0});
    return o;
}

Place left(float x, Vec2 size) { return {ui::kLeft, {x, 0}, size, {0, 0.5f}}; }
Place right(float x, Vec2 size) { return {ui::kRight, {x, 0}, size, {1, 0.5f}}; }

/// An icon at the left end of a HUD piece.
void icon(engine::Object* piece, const char* picture, float size = kIcon) {
    if (!piece) return;
    auto& i = ui::image(*piece, "Icon", left(8, {size, size}), engine::Color::white(), {picture, {136, 136}});
    i.raycastTarget = false;
}

void fontSize(engine::Object& root, std::string_view path, float size) {
    if (engine::Object* o = root.find(path))
        if (auto* t = o->get<engine::Text>()) t->fontSize = size;
}

/// Top strip: money and energy left, level and dirt in the middle, clock, weekday and pause right.
void layOutStrip(engine::Object& hud) {
    engine::Object* cash = put(hud, "CashPanel", {ui::kTopLeft, {20, -20}, {260, 76}, {0, 1}});
    put(hud, "CashPanel/Cash", left(72, {180, 70}));
    icon(cash, "icon-cash");
    engine::Object* wallet = put(hud, "WalletPanel", {ui::kTopLeft, {290, -20}, {200, 76}, {0, 1}});
    put(hud, "WalletPanel/Wallet", left(72, {120, 70}));
    icon(wallet, "icon-wallet");

    engine::Object* energy = put(hud, "EnergyPanel", {ui::kTopLeft, {20, -106}, {160, 66}, {0, 1}});
    if (engine::Object* label = hud.find("EnergyPanel/Label")) label->setActive(false);  // the icon says it
    put(hud, "EnergyPanel/Energy", right(-10, {80, 60}));
    icon(energy, "icon-energy", 48);
    put(hud, "EnergyReward", {ui::kTopLeft, {190, -106}, {160, 66}, {0, 1}});
    put(hud, "CashReward", {ui::kTopLeft, {360, -106}, {160, 66}, {0, 1}});
    for (const char* b : {"EnergyReward/Label", "CashReward/Label"}) {
        put(hud, b, {ui::kCentre, {0, 0}, {150, 60}});
        fontSize(hud, b, 26);
    }

    engine::Object* level = put(hud, "Level", {ui::kTop, {0, -20}, {300, 76}, {0.5f, 1}});
    icon(level, "icon-level", 50);
    put(hud, "Level/LevelText", left(60, {50, 70}));
    put(hud, "Level/BarBack", left(112, {176, 26}));
    put(hud, "Level/LevelBar", left(112, {176, 26}));
    put(hud, "DirtLevel", {ui::kTop, {0, -106}, {330, 56}, {0.5f, 1}});
    put(hud, "DirtLevel/Label", left(10, {80, 50}));
    put(hud, "DirtLevel/Bar", left(100, {215, 24}));
    // The cleaning progress shows with its percentage (the bar's back and the broom ride on it).
    put(hud, "CleanProgress", {ui::kCentre, {0, -70}, {280, 44}});
    put(hud, "CleanProgress/Bar", left(54, {150, 20}));
    engine::Object* percent = put(hud, "CleanProgress/Percent", right(-6, {70, 40}));
    put(hud, "CleanProgress/Percent/Back", {ui::kCentre, {-110, 0}, {150, 20}});
    if (percent) {
        auto& broom = ui::image(*percent, "Icon", {ui::kCentre, {-211, 0}, {40, 40}}, engine::Color::white(),
                                {"icon-dirt", {136, 136}});
        broom.raycastTarget = false;
    }

    put(hud, "PauseButton", {ui::kTopRight, {-20, -20}, {70, 70}, {1, 1}});
    engine::Object* day = put(hud, "Day", {ui::kTopRight, {-100, -20}, {250, 76}, {1, 1}});
    fontSize(hud, "Day", 32);
    if (auto* t = day ? day->get<engine::Text>() : nullptr) t->align = engine::TextAlign::Right;
    icon(day, "icon-day", 50);
    engine::Object* clock = put(hud, "Clock", {ui::kTopRight, {-360, -20}, {190, 76}, {1, 1}});
    fontSize(hud, "Clock", 32);
    if (auto* t = clock ? clock->get<engine::Text>() : nullptr) t->align = engine::TextAlign::Right;
    icon(clock, "icon-clock", 50);

    put(hud, "DeliveryTimer", {ui::kTopRight, {-20, -106}, {420, 180}, {1, 1}});
    put(hud, "DeliveryTimer/Title", {ui::kTop, {0, -8}, {400, 36}, {0.5f, 1}});
    put(hud, "DeliveryTimer/Timer", {ui::kCentre, {0, 10}, {400, 50}});
    put(hud, "DeliveryTimer/UseEnergy", {ui::kBottom, {-106, 10}, {200, 60}, {0.5f, 0}});
    put(hud, "DeliveryTimer/SkipAd", {ui::kBottom, {106, 10}, {200, 60}, {0.5f, 0}});
    put(hud, "NextDay", {ui::kTopRight, {-20, -296}, {300, 90}, {1, 1}});
}

/// The left edge: the tutorial's task, then the goal list.
void layOutLists(engine::Object& hud) {
    put(hud, "TaskPanel", {ui::kTopLeft, {20, -182}, {510, 90}, {0, 1}});
    put(hud, "TaskPanel/TaskText", {ui::kCentre, {0, 0}, {480, 84}});
    // The main chain's panel takes the tutorial's place once the tutorial is over.
    put(hud, "MainTaskPanel", {ui::kTopLeft, {20, -182}, {510, 90}, {0, 1}});
    put(hud, "MainTaskPanel/TaskText", {ui::kCentre, {0, 0}, {480, 84}});
    put(hud, "Objectives", {ui::kLeft, {20, -40}, {400, 420}, {0, 0.5f}});
    put(hud, "Objectives/ObjectivePanel", {ui::kTopLeft, {0, -72}, {400, 340}, {0, 1}});
    put(hud, "Objectives/ObjectivePanel/ObjectivesText", {ui::kCentre, {0, 0}, {380, 320}});
}

/// One spot below the crosshair for the messages that come and go.
void layOutNotices(engine::Object& hud) {
    for (const char* n :
         {"CantBeDifferent", "ShelfFull", "NewDay", "DeliveryArrived", "DayEndNotice", "NoNewCustomers"}) {
        put(hud, n, {ui::kCentre, kNoticeSpot, kNoticeSize});
        fontSize(hud, n, 36);
    }
}

void layOutActions(Shop& shop) {
    engine::Object* canvas = shop.world.find("ActionButtons");
    if (!canvas) return;
    put(*canvas, "BoxInfo", {ui::kTop, {0, -240}, {360, 160}, {0.5f, 1}});
    put(*canvas, "BoxInfo/Content", {ui::kCentre, {0, 0}, {360, 160}});
    put(*canvas, "BoxInfo/Content/BoxImage", left(16, {128, 128}));
    put(*canvas, "BoxInfo/Content/Name", right(-10, {200, 50}));
    if (engine::Object* n = canvas->find("BoxInfo/Content/Name")) n->setLocalPosition({-10, 25, 0});
    put(*canvas, "BoxInfo/Content/Count", right(-10, {200, 44}));
    if (engine::Object* c = canvas->find("BoxInfo/Content/Count")) c->setLocalPosition({-10, -30, 0});
    put(*canvas, "BinHint", {ui::kBottom, {0, 290}, {360, 60}});
    // The HUD's own action buttons join the keys: what the cleaning adds there. Take comes after Use,
    // which cleans the garbage looked at where it lies: Use is what a piece of garbage asks for.
    auto* keys = canvas->get<ActionKeys>();
    if (engine::Object* take = shop.hud.find("TakeButton"); keys && take && take->get<engine::Button>())
        keys->actions.push_back({*take->get<engine::Button>(), {}, ""});
    // And the fittings' buttons, one of which shows while a fitting is looked at.
    for (const char* name : {"SwitchButton", "PowerBoxButton", "ShutterButton"})
        if (engine::Object* b = shop.hud.find(name); keys && b && b->get<engine::Button>())
            keys->actions.insert(
                keys->actions.begin() + static_cast<long>(std::min<size_t>(4, keys->actions.size())),
                {*b->get<engine::Button>(), {}, ""});
}

/// The set-up list on the right, narrow enough to leave the middle free at 4:3.
void layOutSetupList(engine::Object& panels) {
    engine::Object* list = panels.find("SetupTasks");
    engine::UiRect* r = list ? list->get<engine::UiRect>() : nullptr;
    if (!r) return;
    put(panels, "SetupTasks", {ui::kTopRight, {-20, -106}, {560, r->size.y}, {1, 1}});
    put(panels, "SetupTasks/Title", {ui::kTop, {0, -45}, {520, 60}});
    for (int i = 0; i < list->childCount(); ++i) {
        engine::Object* row = list->child(i);
        if (!row->find("Count")) continue;
        if (engine::UiRect* rr = row->get<engine::UiRect>()) rr->size.x = 540;
        put(*row, "Label", left(10, {260, 70}));
        fontSize(*row, "Label", 28);
        put(*row, "Count", right(-98, {44, 70}));
        put(*row, "Need", right(-53, {44, 70}));
        put(*row, "Tick", right(-5, {44, 44}));
        put(*row, "Buy", right(-150, {120, 60}));
        put(*row, "Name", right(-150, {120, 60}));
    }
}

/// "Order paid" for a moment after the cart's Pay charges the cash, where the cart says "Not enough
/// cash" otherwise: the computer is still up, over the HUD.
void paidNotice(Shop& shop) {
    engine::Object* pay = shop.panels.find("ComputerScreen/Cart/Pay");
    auto* button = pay ? pay->get<engine::Button>() : nullptr;
    if (!button || !pay->parent()) return;
    auto& text = ui::text(*pay->parent(), "OrderPaid", {ui::kBottom, {0, 210}, {400, 44}}, "", 28);
    text.color = engine::Color::green();
    auto& notice = text.object().add<TimedNotice>();
    text.object().setActive(false);
    engine::Handle<game::LevelManager> lm(shop.lm);
    engine::Handle<TimedNotice> shown(notice);
    // The cart's own listeners run inside this one: a total it could pay is the cash that went.
    auto cart = std::make_shared<engine::Event<>>(button->onClick);
    button->onClick.removeAllListeners();
    button->onClick.addListener([cart, lm, shown] {
        float before = lm ? lm->cashMoney : 0;
        cart->invoke();
        if (!lm || !shown || lm->cashMoney >= before) return;
        shown->show("Paid " + engine::format::money(before - lm->cashMoney) + ": on its way");
    });
}

}  // namespace

void layOutHud(Shop& shop) {
    layOutStrip(shop.hud);
    layOutLists(shop.hud);
    paidNotice(shop);
    layOutNotices(shop.hud);
    layOutActions(shop);
    layOutSetupList(shop.panels);
    for (int i = 0; i < shop.panels.childCount(); ++i)
        if (engine::Object* p = shop.panels.child(i); p->get<engine::UiRect>() && !p->get<FitToScreen>())
            p->add<FitToScreen>();
}

void FitToScreen::lateUpdate() {
    engine::UiRect* r = get<engine::UiRect>();
    if (!r || r->size.x <= 0 || r->size.y <= 0) return;
    Vec2 screen = world().service<engine::UiService>().screenSize();
    if (screen.y <= 0) return;
    float canvasWidth = 1080 * screen.x / screen.y;  // canvases match the screen's height
    float scale = std::min({1.f, (canvasWidth - 2 * margin) / r->size.x, (1080 - 2 * margin) / r->size.y});
    object().setLocalScale({scale, scale, 1});
}

void TimedNotice::show(const std::string& text) {
    if (auto* t = get<engine::Text>()) t->text = text;
    object().setActive(true);
    stopRoutine("hide");
    startRoutine("hide", hideLater());
}

engine::Routine TimedNotice::hideLater() {
    co_await engine::Wait{seconds};
    object().setActive(false);
}

}  // namespace scenes::pet_shop
