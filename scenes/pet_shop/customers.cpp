// The customers and the working day: see customers_content.h.
#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/collider.h"
#include "game/customers/customer_ai.h"
#include "game/customers/customer_manager.h"
#include "game/customers/on_state_change.h"
#include "game/customers/queue_managment_system.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/counter_content.h"
#include "scenes/pet_shop/customers_content.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/shapes.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {

/// Shown, it loads the active scene again: the next day starts.
class NextDayLoading : public engine::Component {
public:
    ENGINE_TYPE(NextDayLoading)

protected:
    void onEnable() override { startRoutine(load()); }

private:
    engine::Routine load() {
        auto progress = world().loadSceneAsync(world().activeScene());
        while (!progress->isDone) co_await engine::NextFrame{};
    }
};

// Builds the customer's state machine. The waiting and give flags steer between Walk, Idle and
// Give; no transition here leads into Pick or agree, so those have to be started by name from
// code.
void addAnimations(engine::Animator& anim) {
    for (const char* b : {"waiting", "angry", "give"}) anim.addBool(b);
    anim.addState("Walk", 1, true).rootMotionSpeed = 1.6f;
    anim.addState("Idle", 2, true);
    anim.addState("Give", 1, true);
    auto& pick = anim.addState("Pick", 1.2f);
    // Event times are fractions of the state's length: with 1.2 seconds, PickClothes comes at 0.48
    // s and Picked_CheckOutQueue at 1.14 s, just before the state ends.
    pick.addEvent(0.4f, "PickClothes");
    pick.addEvent(0.95f, "Picked_CheckOutQueue");
    anim.addState("agree", 1);
    game::OnStateChange::attach(anim.addState("angry", 1));
    anim.defaultState = "Walk";
    anim.addTransition("Walk", "Idle", "waiting", true, 0.15f);
    anim.addTransition("Idle", "Walk", "waiting", false, 0.15f);
    anim.addTransition("Idle", "Give", "give", true, 0.15f);
    anim.addTransition("Give", "Idle", "give", false, 0.15f);
    anim.addTransition("Give", "Walk", "waiting", false, 0.15f);
    // With no source state named, this applies from whichever state is playing, so anger can
    // interrupt a walk or a pick.
    anim.addTransition("", "angry", "angry", true, 0.1f);
    // No parameter is named: these one-shot states go back to Walk when they have played out.
    for (const char* done : {"Pick", "agree", "angry"}) anim.addTransition(done, "Walk", "", true, 0.15f);
}

engine::Object& carried(engine::Object& parent, std::string name, engine::Vec3 at, engine::Vec3 size,
                        engine::Color colour) {
    auto& o = shapeChild(parent, std::move(name), engine::ShapeKind::Box, at, size, colour);
    o.setActive(false);
    return o;
}

}  // namespace

// Returns a recipe, not a customer: the lambda builds the parts on the object it is given, after
// this call has ended, so it captures its inputs by value. Heights are measured from the feet at y
// = 0, which is why the legs, 0.86 high and centred at 0.43, reach the floor.
engine::Template customerTemplate(std::string name, const CustomerLook& look, float arrivalRadius,
                                  int tapLayer) {
    uint32_t variant = 2166136261u;  // a look of its own per name, the same every run
    // Xor then multiply for each character, wrapping at 32 bits, so equal names give equal looks.
    // The cast matters because plain char may be signed, and characters outside ASCII would then
    // hash differently between platforms. The loop has to finish before name is moved from below.
    for (char c : name) variant = (variant ^ static_cast<unsigned char>(c)) * 16777619u;
    return engine::Template(std::move(name), [look, arrivalRadius, tapLayer, variant](engine::Object& o) {
        using engine::ShapeKind;
        o.setTag("Customer");
        shapeChild(o, "Body", ShapeKind::Box, {0, 1.15f, 0}, {0.44f, 0.6f, 0.24f}, look.shirt);
        shapeChild(o, "Head", ShapeKind::Sphere, {0, 1.62f, 0}, {0.26f, 0.28f, 0.26f}, look.skin);
        shapeChild(o, "Hair", ShapeKind::Sphere, {0, 1.71f, -0.02f}, {0.28f, 0.16f, 0.28f}, look.hair);
        for (float side : {-1.f, 1.f}) {
            const char* s = side < 0 ? "Left" : "Right";
            shapeChild(o, std::string(s) + "Arm", ShapeKind::Capsule, {0.29f * side, 1.1f, 0},
                       {0.11f, 0.58f, 0.11f}, look.shirt);
            shapeChild(o, std::string(s) + "Hand", ShapeKind::Sphere, {0.29f * side, 0.78f, 0},
                       {0.1f, 0.1f, 0.1f}, look.skin);
            shapeChild(o, std::string(s) + "Leg", ShapeKind::Capsule, {0.11f * side, 0.43f, 0},
                       {0.15f, 0.86f, 0.15f}, look.trousers);
        }
        // The body the player bumps into; the walker's own capsule is no obstacle of the mesh.
        auto& body = o.add<engine::CapsuleCollider>();
        body.radius = 0.3f;
        body.height = 1.8f;
        body.center = {0, 0.9f, 0};
        body.bakedIntoNavigation = false;
        // Keeps the body's capsule out of the way of rays that skip this layer, as the cash or
        // card held in front must stay reachable for a tap.
        o.setLayer(layers::IgnoreRaycast);

        auto& agent = o.add<engine::NavAgent>();
        agent.setRadius(0.35f);
        agent.setAngularSpeed(360);
        auto& anim = o.add<engine::Animator>();
        addAnimations(anim);
        o.add<engine::AudioSource>();

        auto& ai = o.add<game::CustomerAI>();
        ai.agent = agent;
        ai.anim = anim;
        ai.accuracy = arrivalRadius;
        ai.Thankyou = {"thank-you", 0.8f};
        auto& hand = o.createChild("RightHandPos");
        hand.setLocalPosition({0.3f, 0.85f, 0.2f});
        ai.RightHand_Pos = hand;
        ai.Cart = carried(o, "Basket", {-0.32f, 0.72f, 0.12f}, {0.34f, 0.2f, 0.24f}, {0.55f, 0.36f, 0.2f, 1});
        auto& carrier = o.createChild("Carrier");
        ai.JetBox =
            carried(carrier, "JetBox", {-0.34f, 0.7f, 0.1f}, {0.42f, 0.3f, 0.3f}, {0.25f, 0.55f, 0.8f, 1});
        // What the player taps from behind the counter.
        for (const char* tag : {"Cash", "Card"}) {
            // Both words have "a" as second letter, so the third decides: "s" in Cash, "r" in
            // Card. Using == on the pointers would compare addresses, not text.
            bool cash = tag[1] == 'a' && tag[2] == 's';
            engine::Vec3 size =
                cash ? engine::Vec3{0.16f, 0.012f, 0.08f} : engine::Vec3{0.09f, 0.008f, 0.056f};
            auto& thing =
                carried(o, tag, {0.22f, 1.12f, 0.38f}, size,
                        cash ? engine::Color{0.35f, 0.7f, 0.35f, 1} : engine::Color{0.2f, 0.3f, 0.8f, 1});
            thing.setTag(tag);
            thing.setLayer(tapLayer);
            // Larger than the thing itself, 0.22 by 0.14 against 0.16 by 0.08 for the cash, so
            // that it is easier to hit with a tap.
            thing.add<engine::BoxCollider>().size = engine::Vec3{0.22f, 0.06f, 0.14f};
            thing.add<engine::Outline>().outlineColor = engine::Color::green();
            (cash ? ai.Cash : ai.Card) = thing;
        }
        ai.Happy = carried(o, "Happy", {0, 2.05f, 0}, {0.16f, 0.16f, 0.02f}, engine::Color::green());
        ai.Angry = carried(o, "Angry", {0, 2.05f, 0}, {0.16f, 0.16f, 0.02f}, engine::Color::red());
        auto& feet = o.createChild("DirtSpawnPos");
        feet.setLocalPosition({0, 0.01f, 0});
        ai.DirtSpawnPos = feet;
        // The remainder lies between 0 and 996, so it always fits an int, which the full 32-bit
        // hash might not. Dressing comes last, when the body parts are there.
        dressCustomer(o, static_cast<int>(variant % 997));
    });
}

namespace {

// Places a marker in world coordinates, whatever the parent's own position. Without a yaw in the
// data it is turned by 0 degrees.
engine::Object& spot(engine::Object& parent, std::string name, const data::Json& j) {
    auto& o = parent.createChild(std::move(name));
    o.setPosition(data::vec3(j.value("position", data::Json::array())));
    o.setEulerAngles({0, data::number(j, "yaw", 0), 0});
    return o;
}

// The places keep the order of the data and are named Queue1, Queue2 and so on, as n is raised
// before use. Without a "queue" entry the line has no places, only the counter point.
void buildLine(Shop& shop, const data::Json& day) {
    auto& line = shop.world.spawn<game::QueueManagmentSystem>("CheckoutQueue");
    int n = 0;
    for (const auto& place : day.value("queue", data::Json::array()))
        line.queuepos.push_back({spot(line.object(), "Queue" + std::to_string(++n), place), true});
    auto& wait = line.object().createChild("CounterPoint");
    wait.setPosition(kCounterStandingPoint);
    wait.setEulerAngles({0, kCounterStandingYaw, 0});
    line.QueueWait = wait;
}

/// The sign on the inside of the front wall: its open and closed faces; the look ray finds it.
void buildSign(Shop& shop, game::CustomerManager& cm, const data::Json& day) {
    auto& sign = shop.site.createChild("OpenCloseSign");
    sign.setPosition(
        data::vec3(day.value("sign", data::Json::object()).value("position", data::Json::array())));
    sign.setTag("openshop");
    sign.setLayer(layers::OpenSign);
    // The collider sits on the sign and not on a face, so the look ray still has something to hit
    // when the open and closed faces are swapped.
    sign.add<engine::BoxCollider>().size = {0.9f, 0.4f, 0.06f};
    auto& outline = sign.add<engine::Outline>();
    outline.outlineWidth = 4;
    outline.setEnabled(false);
    auto face = [&](const char* name, const char* words, engine::Color colour, bool shown) {
        auto& f = shapeChild(sign, name, engine::ShapeKind::Box, {0, 0, 0}, {0.9f, 0.4f, 0.04f}, colour);
        auto& text = f.createChild("Text");
        // The face is 0.04 thick, so its surface lies at 0.02; 0.03 puts the words just in front
        // of it.
        text.setLocalPosition({0, 0, 0.03f});
        text.setLocalEulerAngles({0, 180, 0});  // read from inside the shop
        auto& t = text.add<engine::Text>();
        t.text = words;
        t.fontSize = 60;
        f.setActive(shown);
        return engine::Handle<engine::Object>(f);
    };
    cm.Open = face("Open", "OPEN", {0.15f, 0.6f, 0.2f, 1}, false);
    cm.Close = face("Closed", "CLOSED", {0.7f, 0.15f, 0.15f, 1}, true);
    // The default layer is in the mask too, so ordinary geometry in front can stop the ray before
    // it reaches the sign.
    cm.openshop = layers::bit(layers::Default) | layers::bit(layers::OpenSign);
}

// Builds the end of the day in steps: two notices, the button that ends the day, the statistics
// with the tax, and the loading screen. It reads cm.tax for a label, so the tax must be set before
// this runs.
void buildDayEnd(Shop& shop, game::CustomerManager& cm) {
    engine::Handle<game::CustomerManager> day(cm);
    auto& ended = ui::text(shop.hud, "DayEndNotice", {ui::kCentre, {0, 250}, {1100, 70}},
                           "The shop is closed for today: serve the last customers", 40);
    ended.color = engine::Color::yellow();
    ended.object().setActive(false);
    cm.dayendpanel = ended.object();
    auto& empty = ui::text(shop.hud, "NoNewCustomers", {ui::kCentre, {0, 250}, {1100, 70}},
                           "The day is over and the shop is empty", 40);
    empty.color = engine::Color::yellow();
    empty.object().setActive(false);
    cm.nonewcus = empty.object();
    auto& next =
        ui::button(shop.hud, "NextDay", {ui::kBottom, {0, 160}, {320, 100}, {0.5f, 0}}, "End the day");
    next.onClick.addListener(day, &game::CustomerManager::NextDays);
    next.object().setActive(false);
    cm.NextDay = next.object();

    auto& panel = ui::panel(shop.panels, "NextDayPanel", {900, 680}, false);
    ui::text(panel, "Title", {ui::kTop, {0, -50}, {800, 70}}, "End of the day", 52);
    // The day's statistics, filled when the panel opens and again when the tax is paid.
    cm.served_txt = valueRow(panel, "Served", "Customers served", -120, 40);
    cm.lost_txt = valueRow(panel, "Lost", "Customers lost", -190, 40);
    cm.income_txt = valueRow(panel, "Sales", "Sales", -260, 40);
    cm.supplies_txt = valueRow(panel, "Supplies", "Supplies", -330, 40);
    cm.tax_txt = valueRow(panel, "Tax", "Tax", -400, 40);
    cm.balance_txt = valueRow(panel, "Balance", "Balance", -470, 40);
    // The label is fixed at build time and drops any cents: a tax of 50 reads "$50", one of 49.9
    // reads "$49".
    auto& tax = ui::button(panel, "PayTax", {ui::kBottom, {-200, 50}, {320, 100}, {0.5f, 0}},
                           "Pay tax $" + std::to_string(static_cast<int>(cm.tax)));
    tax.onClick.addListener(day, &game::CustomerManager::PayTax);
    // A second listener on the same button switches it off through a handle. Nothing here switches
    // it back on; the scene load for the next day builds a new one.
    engine::Handle<engine::Button> taxButton(tax);
    tax.onClick.addListener([taxButton] {
        if (taxButton) taxButton->interactable = false;  // paid for today
    });
    ui::button(panel, "NextDayButton", {ui::kBottom, {200, 50}, {320, 100}, {0.5f, 0}}, "Next day")
        .onClick.addListener(day, &game::CustomerManager::MovetoNextDay);
    cm.NextDayPanel = panel;

    engine::Object* canvas = shop.world.find("Loading");
    auto& loading = (canvas ? *canvas : shop.panels).createChild("NextDayLoading");
    loading.add<engine::Image>().color = {0.05f, 0.05f, 0.08f, 1};
    ui::text(loading, "Text", {ui::kCentre, {0, 0}, {800, 80}}, "The next day begins...", 52);
    loading.add<NextDayLoading>();
    // Has to stay hidden until wanted, as activating it starts the scene load.
    loading.setActive(false);
    cm.Loading = loading;
}

}  // namespace

// Creates the day controller first, since the sign, the clock, the buttons and the end-of-day
// panels all store handles in it. The settings from shop.json go in before buildDayEnd, which uses
// the tax.
void addCustomerContent(Shop& shop) {
    data::Json table = data::table("shop.json", shop.world.log());
    data::Json day = table.value("day", data::Json::object());
    engine::World& w = shop.world;

    auto& cm = w.spawn<game::CustomerManager>("CustomerManager");
    cm.tax = data::number(day, "tax", 50);
    cm.dayColor = data::colour(day.value("dayColor", data::Json::array()));
    cm.nightColor = data::colour(day.value("nightColor", data::Json::array()), engine::Color::black());
    auto& sun = w.create("Sun");
    sun.setEulerAngles({50, 30, 0});
    cm.dir = sun.add<engine::DirectionalLight>();
    cm.newdawn = shop.setup.newdawn;

    auto& ends = w.create("StreetEnds");
    auto streetEnds = day.value("streetEnds", data::Json::array());
    // Each end falls back on its own: with just one point in the data, the start comes from there
    // and the end stays at x = 30, z = -4.
    for (size_t i = 0; i < 2; ++i) {
        auto& end = ends.createChild(i == 0 ? "StartPos" : "EndPos");
        end.setPosition(i < streetEnds.size() ? data::vec3(streetEnds[i])
                                              : engine::Vec3{i == 0 ? -30.f : 30.f, 0, -4});
        (i == 0 ? cm.startPos : cm.endPos) = end;
    }
    float radius = data::number(day, "arrivalRadius", 1);
    for (const auto& c :
         table.value("customers", data::Json::object()).value("templates", data::Json::array())) {
        // Other kinds of entry are skipped, since the lookups by key below need an object.
        if (!c.is_object()) continue;
        CustomerLook look{data::colour(c.value("shirt", data::Json::array())),
                          data::colour(c.value("trousers", data::Json::array())),
                          data::colour(c.value("skin", data::Json::array())),
                          data::colour(c.value("hair", data::Json::array()))};
        // Entries without a name all become "Customer", which also gives them the same hash in
        // customerTemplate and so the same variant.
        cm.Customers_Prefabs.push_back(
            customerTemplate(data::text(c, "name", "Customer"), look, radius, layers::CounterDesk));
    }

    buildLine(shop, day);
    buildSign(shop, cm, day);
    cm.time = ui::text(shop.hud, "Clock", {ui::kTop, {300, -95}, {260, 60}, {0.5f, 1}}, "08:00AM", 36);

    // In the cell of the pick-up buttons, none of which shows while the sign is looked at.
    engine::Object* canvas = w.find("ActionButtons");
    auto& open = ui::button(canvas ? *canvas : shop.hud, "OpenShop",
                            {ui::kBottomRight, {-300, 60}, {200, 110}, {1, 0}}, "Open / Close");
    open.onClick.addListener(engine::Handle<game::CustomerManager>(cm), &game::CustomerManager::OpenShop);
    open.object().setActive(false);
    cm.Shop_btn = open.object();
    buildDayEnd(shop, cm);
}

}  // namespace scenes::pet_shop
