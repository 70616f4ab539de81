/*
 * Runs the shop's day: the clock, the open sign, the spawning of customers, the sky and the
 * closing accounts. The first OpenShop() starts the Time() routine, and each opening starts the
 * spawn routine, which adds customers to cus. Time() calls StartDay() in the morning and
 * endTheDay() in the evening; the latter shuts the shop and sets yo, after which update() waits
 * for cus to empty before it offers the next day. Customers take themselves off that list through
 * Remove(), so the day's end depends on them.
 */
#include "game/customers/customer_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/format/format.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/sky.h"
#include "engine/state/store.h"
#include "engine/tween/tweens.h"
#include "game/core/game_manager.h"
#include "game/core/level_manager.h"
#include "game/core/saved_keys.h"
#include "game/core/sound_manager.h"
#include "game/customers/counter_manager.h"
#include "game/customers/customer_ai.h"
#include "game/stocking/items_available.h"

namespace game {

namespace {
bool isActive(const engine::Handle<engine::Object>& o) { return o && o->activeSelf(); }
bool tutorialDone(engine::World& w) { return w.service<engine::Store>().has(keys::tuts); }
engine::Material& sky(engine::World& w) {
    auto& s = w.service<engine::Sky>();
    if (!s.material) s.material = std::make_shared<engine::Material>("Skybox");
    return *s.material;
}
std::string twoDigits(int n) { return (n <= 9 ? "0" : "") + std::to_string(n); }
}  // namespace

std::string CustomerManager::clockText(int hours, int minutes) {
    return twoDigits(hours) + ":" + twoDigits(minutes) + (hours > 12 ? "PM" : "AM");
}

void CustomerManager::start() {
    if (SoundManager* s = SoundManager::Instance.get()) s->PlayMusicPlay();
    sky(world()).setColor("_Tint", engine::Color::white());
    sky(world()).setFloat("_Exposure", kDayExposure);
}

void CustomerManager::update() {
    if (yo) {
        // A customer is taken off cus about a second after it starts to leave, so the button can
        // appear while the last ones are still walking out. Clearing yo makes this run once per
        // day's end; until then the panel is shown again whenever it is found hidden.
        if (!isActive(NextDay) && cus.empty() && tutorialDone(world())) {
            setActive(dayendpanel, false);
            yo = false;
            setActive(nonewcus, true);
            setActive(NextDay, true);
        } else if (!isActive(dayendpanel)) {
            setActive(dayendpanel, true);
        }
    }
    OpenOrClose();
}

void CustomerManager::OpenOrClose() {
    auto* camera = world().service<engine::CameraBrain>().mainCamera();
    if (!camera) return;
    engine::Object& eye = camera->object();
    auto hit =
        world().service<engine::PhysicsWorld>().raycast(eye.position(), eye.forward(), kSignReach, openshop);
    if (!hit) {
        if (temp_shop)
            if (auto* hl = temp_shop->getInChildren<engine::Outline>(true)) hl->setEnabled(false);
        if (isActive(Shop_btn)) setActive(Shop_btn, false);
        return;
    }
    if (!hit->object || !hit->object->compareTag("openshop")) return;
    if (auto* hl = hit->object->getInChildren<engine::Outline>(true)) {
        // The colour tells what a press would do: red while open, as it closes the shop, and green
        // while closed.
        hl->outlineColor = open ? engine::Color::red() : engine::Color::green();
        hl->setEnabled(true);
    }
    setActive(Shop_btn, true);
    // Remembered so that the outline can be switched off once the ray hits nothing.
    temp_shop = *hit->object;
}

void CustomerManager::OpenShop() {
    playClickSound(world(), kOpenCloseClick);
    if (open) {
        setActive(Close, true);
        setActive(Open, false);
        allow_customers = false;
        open = false;
        Stopping();
        return;
    }
    // Past the day's end the shop stays shut, whatever asks it to open.
    if (dayOver_) {
        world().log().info("the day is over: the shop stays closed");
        return;
    }
    if (isActive(newdawn)) setActive(newdawn, false);
    // Clearing wow keeps a later reopening from starting the clock a second time; closing the shop
    // does not stop the clock.
    if (wow) {
        wow = false;
        startRoutine("Time", Time());
    }
    if (LevelManager* lm = LevelManager::Instance.get()) lm->TaskDone(15);
    setActive(Open, true);
    setActive(Close, false);
    // Both flags are set before the spawn routine starts, because spawnOne() does nothing while
    // allow_customers is false.
    open = true;
    allow_customers = true;
    Openstarting();
}

void CustomerManager::NextDays() {
    PublishDay();
    setActive(NextDayPanel, true);
}

void CustomerManager::PublishDay() {
    using engine::format::general;
    using engine::format::roundToCents;
    auto put = [](const engine::Handle<engine::Text>& t, std::string s) {
        if (t) t->text = std::move(s);
    };
    // Without a CounterManager the sales figures read as zero, while without a LevelManager the
    // balance text keeps what it showed before.
    const CounterManager* counter = CounterManager::Instance.get();
    put(served_txt, engine::format::integer(counter ? counter->happy_customers : 0));
    put(lost_txt, engine::format::integer(angry_customers));
    put(income_txt, "$+" + general(roundToCents(counter ? counter->Gains : 0)));
    put(supplies_txt, "$-" + general(roundToCents(counter ? counter->Supplies_cost : 0)));
    put(tax_txt, "$-" + general(roundToCents(tax)) + (taxPaid_ ? " paid" : " due"));
    if (const LevelManager* lm = LevelManager::Instance.get())
        put(balance_txt, engine::format::money(lm->cashMoney));
}

void CustomerManager::MovetoNextDay() { startRoutine("Scene", Scene()); }

engine::Routine CustomerManager::Scene() {
    co_await engine::Wait{0.1f};
    if (SoundManager* s = SoundManager::Instance.get()) s->StopMusicPlay();
    if (!Loading) world().log().error("CustomerManager has no Loading screen to start the next day");
    setActive(Loading, true);
}

void CustomerManager::PayTax() {
    LevelManager* lm = LevelManager::Instance.get();
    if (!lm) {
        world().log().error("PayTax found no LevelManager");
        return;
    }
    if (taxPaid_) {
        world().log().info("today's tax is already paid");
        return;
    }
    taxPaid_ = true;
    lm->cashMoney -= tax;
    lm->UpdateCash();
    // Published again last, so the balance shows the deduction and the tax line changes from "due"
    // to "paid".
    PublishDay();
}

// Takes the first stocked stand in list order, not the nearest. True means the customer was handed
// to SettingDestination(), even if that finds no purchase point and makes it leave, so the caller
// must not act on it further. On false the choice is left to the caller.
bool CustomerManager::ReassignShelf(CustomerAI& C) {
    AvailableSpace* spaces = AvailableSpace::instance.get();
    if (!spaces) return false;
    for (const auto& stand : spaces->ActiveStands) {
        auto* stock = stand ? stand->get<ItemsInStock>() : nullptr;
        if (stock && !stock->items.empty()) {
            C.SettingDestination(*stand);
            return true;
        }
    }
    return false;
}

void CustomerManager::Remove(CustomerAI& C) {
    // Handles of customers that no longer exist are dropped as well. The customer itself is not
    // destroyed here; it still has to walk out.
    std::erase_if(cus, [&](const engine::Handle<CustomerAI>& c) { return !c || c.get() == &C; });
}

// ---- the clock and the sky -------------------------------------------------------------------

void CustomerManager::tick() {
    if (hours == 12 && minutes == 59)
        if (LevelManager* lm = LevelManager::Instance.get()) lm->UpdateDay();
    if (++minutes >= 60) {
        if (++hours > 22) {
            hours = 0;
            if (LevelManager* lm = LevelManager::Instance.get()) lm->UpdateDay();
        }
        minutes = 1;
    }
    if (time) time->text = clockText(hours, minutes);
}

engine::Routine CustomerManager::Time() {
    tick();
    co_await engine::Wait{kTickSeconds};
    if (hours > 6) {
        // deactive marks the night: clearing it lets the dawn run once, and endTheDay() sets it
        // again.
        if (deactive) {
            deactive = false;
            StartDay();
            world().service<engine::Sky>().updateEnvironment();
        }
        // The day ends from hour 19 on, but not before the tutorial is done; until then the clock
        // just runs on. Returning here skips the restart below, and that is what stops the clock.
        if (hours > 18 && !deactive && tutorialDone(world())) {
            endTheDay();
            co_return;
        }
    }
    startRoutine("Time", Time());
}

void CustomerManager::endTheDay() {
    // update() picks this up and takes over the closing panels, while dayOver_ makes OpenShop()
    // refuse from now on.
    yo = true;
    deactive = true;
    dayOver_ = true;
    DayEnd();
    setActive(Open, false);
    setActive(Close, true);
    // The sign can no longer be targeted, so nothing offers to reopen the shop.
    if (Close) {
        // The collider may sit on Close or on a parent, so the search climbs upwards and stops at
        // the nearest one; colliders further up stay enabled.
        for (engine::Object* o = Close.get(); o; o = o->parent())
            if (auto* box = o->get<engine::BoxCollider>()) {
                box->setEnabled(false);
                break;
            }
    }
    allow_customers = false;
    open = false;
    Stopping();
    world().service<engine::Sky>().updateEnvironment();
    world().log().info("the day is over");
}

void CustomerManager::StartDay() {
    auto& tweens = world().service<engine::Tweens>();
    engine::Color from = nightColor, to = dayColor;
    // The tint and the exposure run side by side over the same time. The colours are captured by
    // value because the tween calls the function long after StartDay() has returned.
    tweens
        .number(0, 1, kDawnSeconds,
                [w = &world(), from, to](float t) { sky(*w).setColor("_Tint", engine::lerp(from, to, t)); })
        .setEase(engine::Ease::Linear)
        .linkTo(object());
    tweens
        .number(0, kDayExposure, kDawnSeconds, [w = &world()](float e) { sky(*w).setFloat("_Exposure", e); })
        .setEase(engine::Ease::Linear)
        // Refreshed only as the dawn begins, the light would keep the night's dark for the whole day.
        .onComplete([w = &world()] { w->service<engine::Sky>().updateEnvironment(); })
        .linkTo(object());
}

void CustomerManager::DayEnd() {
    auto& tweens = world().service<engine::Tweens>();
    engine::Color from = dayColor, to = nightColor;
    engine::Handle<engine::DirectionalLight> light = dir;
    tweens
        .number(0, 1, kDuskSeconds,
                [w = &world(), from, to, light](float t) {
                    engine::Color c = engine::lerp(from, to, t);
                    // The light is tested at each step, since it may be gone before the dusk has
                    // finished.
                    if (light) light->color = c;
                    sky(*w).setColor("_Tint", c);
                })
        .setEase(engine::Ease::Linear)
        .linkTo(object());
    tweens
        .number(kDuskExposure, 0, kDuskSeconds, [w = &world()](float e) { sky(*w).setFloat("_Exposure", e); })
        .setEase(engine::Ease::Linear)
        .onComplete([w = &world()] { w->service<engine::Sky>().updateEnvironment(); })
        .linkTo(object());
}

// ---- spawning --------------------------------------------------------------------------------

void CustomerManager::Openstarting() { startRoutine("SpawnCustomers", SpawnCustomers()); }

// The name must match the one used in Openstarting() and SpawnCustomers(), or the chain would go
// on.
void CustomerManager::Stopping() { stopRoutine("SpawnCustomers"); }

engine::Routine CustomerManager::SpawnCustomers() {
    spawnOne();
    co_await engine::Wait{delayBetweenCustomers};
    // Each run tries one customer and starts its successor under the same name. A run that spawns
    // nothing, say because the shop is full, still keeps the chain going.
    startRoutine("SpawnCustomers", SpawnCustomers());
}

void CustomerManager::spawnOne() {
    // Customers that are gone must not use up room in the count against kMaxCustomers.
    std::erase_if(cus, [](const engine::Handle<CustomerAI>& c) { return !c; });
    AvailableSpace* spaces = AvailableSpace::instance.get();
    if (!allow_customers || !spaces || spaces->ActiveStands.empty() ||
        static_cast<int>(cus.size()) >= kMaxCustomers)
        return;
    if (Customers_Prefabs.empty() || !startPos || !endPos) {
        world().log().error("CustomerManager has no customer templates or street ends to spawn from");
        return;
    }
    auto& random = world().random();
    auto& stands = spaces->ActiveStands;
    engine::Handle<engine::Object> stand =
        stands[static_cast<size_t>(random.indexBelow(static_cast<int>(stands.size())))];
    // Side 0 enters at startPos and leaves at endPos, side 1 the other way round, so customers
    // cross the street in both directions.
    int side = random.indexBelow(2);
    const engine::Template& tmpl =
        Customers_Prefabs[static_cast<size_t>(random.indexBelow(static_cast<int>(Customers_Prefabs.size())))];
    if (!stand) {
        world().log().error("an active stand no longer exists");
        return;
    }
    engine::Object& from = side == 1 ? *endPos : *startPos;
    engine::Object& copy = world().instantiate(tmpl, from.position(), engine::Quat::identity());
    auto* customer = copy.get<CustomerAI>();
    if (!customer) {
        world().log().error("customer template '" + tmpl.name() + "' has no CustomerAI");
        world().destroy(copy);
        return;
    }
    // The exit and the list entry come before SettingDestination(), because that call can already
    // start the customer leaving when the stand has no stock component or purchase point.
    customer->end = side == 1 ? startPos : endPos;
    cus.push_back(engine::handleOf(*customer));
    customer->SettingDestination(*stand);
}

}  // namespace game
