/*
 * Turns what the counter view and its payment panels show into finger touches and button taps. A
 * world point is projected to a screen pixel, the pixel is checked against the widgets lying over
 * it, and a touch lands there; bagging products and taking money both go through that path. Taking
 * a payment then reads the panel's own text to pick the buttons to tap. No state is kept between
 * calls: each one looks at the world afresh and steps it forward as it touches.
 */
#include "sim/bot/counter_moves.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <numbers>
#include <optional>
#include <string>

#include "engine/format/format.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_service.h"
#include "game/customers/counter_manager.h"
#include "game/customers/customer_ai.h"
#include "game/stocking/item_ids.h"

namespace bot {

// The field of view is the vertical angle in degrees, so pi / 360 gives half of it in radians. At
// 60 degrees half is about 0.577: a point one unit ahead and 0.577 up lands on the top edge, one
// straight ahead in the middle. The point must lie in front of the camera, as the division by
// local.z assumes.
engine::Vec2 pixelOf(const engine::Camera& camera, engine::Vec3 p, engine::Vec2 screen) {
    engine::Vec3 local = camera.object().rotation().inverse() * (p - camera.object().position());
    float half = std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360);
    float aspect = screen.x / screen.y;
    return {(local.x / (local.z * half * aspect) + 1) * screen.x / 2,
            (local.y / (local.z * half) + 1) * screen.y / 2};
}

std::optional<engine::Vec2> visiblePoint(ShopPlayer& p, const engine::Object& o) {
    auto* box = o.get<engine::BoxCollider>();
    const engine::Camera* camera = p.w->service<engine::CameraBrain>().mainCamera();
    if (!box || !camera) return std::nullopt;
    // The middle of the box, or else the first other part of it that no widget covers, as a player
    // taps whatever part of a thing shows.
    auto& ui = p.w->service<engine::UiService>();
    // Offsets are fractions of the box's size from its centre, where 0.5 would be a face, so 0.35
    // keeps each try inside the box.
    for (engine::Vec3 f : {engine::Vec3{0, 0, 0},
                           {0.35f, 0, 0},
                           {-0.35f, 0, 0},
                           {0, 0, 0.35f},
                           {0, 0, -0.35f},
                           {0, 0.35f, 0},
                           {0.35f, 0, 0.35f},
                           {-0.35f, 0, -0.35f},
                           {0.35f, 0, -0.35f},
                           {-0.35f, 0, 0.35f}}) {
        engine::Vec3 local =
            box->center + engine::Vec3{f.x * box->size.x, f.y * box->size.y, f.z * box->size.z};
        engine::Vec2 at = pixelOf(*camera, o.transformPoint(local), ui.screenSize());
        if (!ui.blockerAt(at)) return at;
    }
    return std::nullopt;
}

bool touch(ShopPlayer& p, const engine::Object& o) {
    std::optional<engine::Vec2> at = visiblePoint(p, o);
    if (!at) {
        p.fail(o.name() + " cannot be touched: no part of it shows");
        return false;
    }
    // Press and release each get a step of their own, so the game sees the finger down before it
    // lifts.
    p.input().setTouch(0, *at, true);
    p.w.step(1, kDt);
    p.input().setTouch(0, *at, false);
    p.w.step(1, kDt);
    return true;
}

void giveChangeShown(ShopPlayer& p) {
    std::string due = p.text("Panels/CounterScreen/CashPayment/Change");
    // Whole cents keep the repeated subtraction exact: "$7.5" becomes 750. Without a '$', find
    // gives npos, npos + 1 wraps to 0 and the text is read from its start.
    long cents = std::lround(std::stod(due.substr(due.find('$') + 1)) * 100);
    const auto& kinds = game::CounterManager::kDenominations;
    for (auto it = std::rbegin(kinds); it != std::rend(kinds); ++it) {
        long value = std::lround(it->amount * 100);
        while (cents >= value) {
            if (!p.tap("Panels/CounterScreen/ChangePanel/Give " + engine::format::general(it->amount)))
                return;
            cents -= value;
        }
    }
}

void typeTotalShown(ShopPlayer& p) {
    std::string total = p.text("Panels/CounterScreen/CardPayment/Total");
    // "$12.5" taps Key1, Key2, KeyPoint and Key5; a failed tap returns before Enter, so a partial
    // total is not sent.
    for (char c : total.substr(total.find('$') + 1)) {
        std::string key = c == '.' ? "KeyPoint" : std::string("Key") + c;
        if (!p.tap("Panels/CounterScreen/CardReader/" + key)) return;
    }
    p.tap("Panels/CounterScreen/CardReader/Enter");
}

engine::Object* heldOut(ShopPlayer& p) {
    for (auto* c : p.w->findComponents<game::CustomerAI>())
        for (const auto& thing : {c->Cash, c->Card})
            if (thing && thing->activeSelf()) return thing.get();
    return nullptr;
}

}  // namespace bot

namespace bot {

void bagTheCounter(ShopPlayer& p) {
    // Checked before touching because touch() records a failure when nothing shows, while a
    // covered product is merely left for a later call.
    auto showsFree = [&p](const engine::Object& o) { return o.activeInHierarchy() && visiblePoint(p, o); };
    for (int slot = 0; slot < 4; ++slot)
        if (engine::Object* s = p.find("Shop/CounterTop/FoodCheckout/Slot" + std::to_string(slot));
            s && showsFree(*s))
            touch(p, *s);
    if (engine::Object* animals = p.find("Shop/CounterTop/AnimalCheckout");
        animals && animals->activeInHierarchy())
        for (engine::Object* animal : animals->children())
            if (animal->get<game::ItemIDs>() && showsFree(*animal)) touch(p, *animal);
}

Payment takePayment(ShopPlayer& p, engine::Object& money) {
    Payment out;
    out.card = money.compareTag("Card");
    if (!touch(p, money)) return out;
    p.w.run(0.7f, kDt);
    const std::string panel =
        out.card ? "Panels/CounterScreen/CardPayment" : "Panels/CounterScreen/CashPayment";
    out.panelShown = p.shown(panel);
    // A missed touch or a panel that stays closed leaves total at 0, so callers should look at
    // panelShown first.
    if (!out.panelShown) return out;
    std::string total = p.text(panel + "/Total");
    out.total = std::strtod(total.c_str() + std::min(total.size(), total.find('$') + 1), nullptr);
    if (out.card) {
        typeTotalShown(p);
    } else {
        giveChangeShown(p);
        p.tap("Panels/CounterScreen/ChangePanel/Done");
    }
    return out;
}

}  // namespace bot
