/*
 * Builds the small scene the session tests run on and the session that hosts it. The
 * FixtureSession constructor hands the scene registration to the session through its options, and
 * buildFixture then creates the objects and wires the buttons to one Ledger. On each update the
 * Ledger draws from the world's random numbers, and InputProbe copies the input into fields that
 * tests can inspect.
 */
#include "tests/sim/sim_fixture.h"

#include "engine/input/input.h"
#include "engine/platform/platform.h"
#include "engine/state/store.h"

namespace simtest {

void Ledger::update() {
    // One draw per update ties the balance to the seed and the number of updates; an extra draw
    // here would shift the numbers that follow.
    cashMoney += static_cast<float>(world().random().rangeInclusive(1, 4));
    // The cast drops the fraction, so 1527.5 shows as $1527, while the store below gets the full
    // value.
    if (Cash) Cash->text = "$" + std::to_string(static_cast<int>(cashMoney));
    world().service<engine::Store>().setFloat("Cash", cashMoney);
}

// Changes only the fields; the text and the stored value follow at the next update.
float Ledger::Deposit(float amount, const std::string& from) {
    cashMoney += amount;
    sales.push_back({from, amount});
    return cashMoney;
}

void InputProbe::update() {
    auto& in = world().service<engine::Input>();
    horizontal = in.axis("Horizontal");
    crouch.clear();
    if (in.buttonDown("Crouch")) crouch += "d";
    if (in.button("Crouch")) crouch += "h";
    if (in.buttonUp("Crouch")) crouch += "u";
    // The phase's enum value is the index, so the names must keep the enum's order and cover each
    // phase.
    constexpr const char* kPhases[] = {"none", "began", "moved", "stationary", "ended", "canceled"};
    pointer = kPhases[static_cast<int>(in.pointer().phase)];
}

namespace {

engine::Button& button(engine::Object& parent, std::string name) {
    return parent.createChild(std::move(name)).add<engine::Button>();
}

// Creation order matters: the Ledger must exist before buttons are bound to it, and find lists
// objects in this order.
void buildFixture(engine::World& w) {
    auto& canvas = w.create("Canvas");
    canvas.add<engine::Canvas>();
    auto& hud = canvas.createChild("HUD");
    auto& cash = hud.createChild("Cash").add<engine::Text>();
    cash.text = "$1500";
    cash.color = {0.5f, 1, 0, 1};
    auto& bar = hud.createChild("Level").add<engine::Image>();
    bar.picture.name = "LevelBar";
    bar.filled = true;
    bar.setFillAmount(0.25f);

    auto& ledgerObject = w.create("Ledger");
    ledgerObject.setTag("Manager");
    auto& ledger = ledgerObject.add<Ledger>();
    ledger.Cash = cash;

    auto& buttons = canvas.createChild("Buttons");
    button(buttons, "Open").onClick.addListener(engine::Handle<Ledger>(ledger), &Ledger::Open);
    auto& locked = button(buttons, "Locked");
    // Still bound to Open, so a click that got through would show in clicks.
    locked.interactable = false;
    locked.onClick.addListener(engine::Handle<Ledger>(ledger), &Ledger::Open);
    // Made without the helper, which returns the Button, because setActive is called on the
    // object.
    auto& hidden = buttons.createChild("Hidden");
    hidden.add<engine::Button>().onClick.addListener(engine::Handle<Ledger>(ledger), &Ledger::Open);
    hidden.setActive(false);
    auto& hold = button(buttons, "Hold");
    hold.onPress.addListener([&w] { w.log().info("hold pressed"); });
    hold.onRelease.addListener([&w] { w.log().warning("hold released"); });
    button(buttons, "Quit").onClick.addListener([&w] {
        w.service<engine::Platform>().services().requestQuit();
    });

    auto& volume = canvas.createChild("Volume").add<engine::Slider>();
    volume.maxValue = 10;
    volume.wholeNumbers = true;
    auto& name = canvas.createChild("Name").add<engine::TextInput>();
    name.characterLimit = 4;
    name.onEndEdit.addListener([&w](std::string text) { w.log().info("name set to " + text); });

    auto& racks = w.create("Racks");
    for (int i = 0; i < 3; ++i) {
        auto& slot = racks.createChild("Slot");
        slot.setTag("Rack");
        slot.setLocalPosition({static_cast<float>(i), 1, 5});
        slot.createChild("Item");
    }
    // Only the slot is switched off; its Item keeps its own active flag.
    racks.child(2)->setActive(false);
    // The brackets belong to the name here, although they look like an index in a path.
    racks.createChild("Odd[1]");
    ledger.target = *racks.child(1);

    // Drawn last, so it is on top at the centre of the screen (the other widgets fill the canvas).
    auto& centre = canvas.createChild("Centre");
    centre.add<engine::UiRect>().size = {200, 100};
    centre.add<engine::Button>().onClick.addListener(engine::Handle<Ledger>(ledger), &Ledger::Open);
    w.create("Probe").add<InputProbe>();
}

}  // namespace

void registerFixtureScenes(engine::World& world) {
    world.registerScene("Fixture", buildFixture);
    world.registerScene("Empty", [](engine::World& w) { w.create("Nothing"); });
}

FixtureSession::FixtureSession(uint64_t seed, sim::EyeFinder findEye, std::optional<engine::DateTime> clock) {
    sim::SessionOptions options;
    options.scene = "Fixture";
    // The header declares dir before session, so the folder exists by now and is removed only
    // after the session is destroyed.
    options.dataDir = dir.path();
    options.seed = seed;
    options.registerScenes = registerFixtureScenes;
    options.findEye = std::move(findEye);
    options.clock = clock;
    session = std::make_unique<sim::Session>(std::move(options));
}

}  // namespace simtest
