// The hub's action buttons bottom right (beside the HUD's interact button), the crouch and drop
// controls bottom left, the bin hint, the box information panel, and the mop and its effects.
#include "engine/input/input.h"
#include "engine/render/shape.h"
#include "game/core/focus_controller.h"
#include "game/core/player_controller.h"
#include "game/core/selection_store_handler.h"
#include "game/stocking/inventory.h"
#include "game/stocking/lifetimes.h"
#include "scenes/pet_shop/action_keys.h"
#include "scenes/pet_shop/panel_pointer.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

using ui::Place;

namespace {

// Grid cells left of the interact button, bottom right; buttons of one cell never show together.
constexpr engine::Vec2 kCellSize{200, 110};
// Columns count leftwards and rows upwards from the bottom right corner. cell(1, 1) is at x = -300
// - 220 = -520 and y = 60 + 130 = 190. As a cell measures 200 by 110, neighbours are 20 apart both
// ways.
Place cell(int column, int row) {
    return {ui::kBottomRight,
            {-300 - 220.f * static_cast<float>(column), 60 + 130.f * static_cast<float>(row)},
            kCellSize,
            {1, 0}};
}

// The button starts inactive, so it stays out of sight until a holder of its handle, such as the
// hub, turns it on.
engine::Button& hiddenButton(engine::Object& canvas, std::string name, const Place& place,
                             std::string label) {
    auto& b = ui::button(canvas, std::move(name), place, std::move(label));
    b.object().setActive(false);
    return b;
}

// The hub is looked up through its handle on each click, so a click after it is gone does nothing.
// The inner lambda is not mutable, so `f` must be callable as const.
template <class F>
void onClick(engine::Button& b, game::ObjectDetection& od, F f) {
    engine::Handle<game::ObjectDetection> h(od);
    b.onClick.addListener([h, f] {
        if (game::ObjectDetection* o = h.get()) f(*o);
    });
}

// The initializer list lasts only for this call, so its buttons are copied into handles that the
// listener owns. Used next to `onClick`, it gives a button two independent listeners, one to act
// and one to hide.
void hideOnClick(engine::Button& b, std::initializer_list<engine::Button*> buttons) {
    std::vector<engine::Handle<engine::Object>> hide;
    for (engine::Button* x : buttons) hide.emplace_back(x->object());
    b.onClick.addListener([hide] {
        for (const auto& h : hide)
            if (h) h->setActive(false);
    });
}

/// A control held down like a button of the input layer ("Crouch", "Drop").
void holdsInput(engine::Button& b, engine::World& w, std::string name) {
    // Press sets the named input to true and release sets it back to false, so code that reads the
    // input layer sees the control as held for as long as the button is down.
    engine::World* world = &w;
    b.onPress.addListener([world, name] { world->service<engine::Input>().setButton(name, true); });
    b.onRelease.addListener([world, name] { world->service<engine::Input>().setButton(name, false); });
}

// A strip of 180 by 12 near the button's bottom edge, empty at first. It is no raycast target, so
// that a press on it still goes to the button it covers.
engine::Image& fillBar(engine::Button& b) {
    auto& fill =
        ui::image(b.object(), "Fill", {ui::kBottom, {0, 6}, {180, 12}, {0.5f, 0}}, engine::Color::green());
    fill.filled = true;
    fill.setFillAmount(0);
    fill.raycastTarget = false;
    return fill;
}

// Only the Content child is switched on and off. The outer object carries the animator and stays
// active, so that hiding the panel does not switch off the very thing that has to open it again.
void buildInfoPanel(engine::Object& canvas, game::ObjectDetection& od) {
    auto& panel = ui::rect(canvas, "BoxInfo", {ui::kRight, {-40, 120}, {420, 300}, {1, 0.5f}});
    auto& content = ui::image(panel, "Content", {ui::kCentre, {0, 0}, {420, 300}}, ui::kPanelColour).object();
    auto& picture =
        ui::image(content, "BoxImage", {ui::kTop, {0, -20}, {128, 128}, {0.5f, 1}}, engine::Color::white());
    picture.raycastTarget = false;
    od.BoxImage = picture;
    od.dname = ui::text(content, "Name", {ui::kBottom, {0, 80}, {400, 50}}, "", 36);
    od.dcount = ui::text(content, "Count", {ui::kBottom, {0, 25}, {400, 50}}, "", 32);
    // The panel shows while "Open" plays; "Close" (the first state) hides it.
    auto& anim = panel.add<engine::Animator>();
    engine::Handle<engine::Object> shown(content);
    anim.addState("Close", 0.2f).onEnter.addListener([shown](engine::Animator&) {
        if (shown) shown->setActive(false);
    });
    anim.addState("Open", 0.2f).onEnter.addListener([shown](engine::Animator&) {
        if (shown) shown->setActive(true);
    });
    // Hidden directly as well, so the panel is out of sight even before the animator has entered
    // its first state.
    content.setActive(false);
    od.anim = anim;
}

// The controls sit in the bottom left corner, 40 in from both edges. Crouch takes x from 0 to 200
// and Drop from 240 to 440, inside a panel 460 wide.
void buildControls(Shop& shop, engine::Object& canvas, game::ObjectDetection& od) {
    auto& controls = ui::rect(canvas, "Controls", {{0, 0}, {40, 40}, {460, 200}, {0, 0}});
    auto& crouch = ui::button(controls, "CrouchButton", {{0, 0}, {0, 0}, {200, 200}, {0, 0}}, "");
    holdsInput(crouch, shop.world, "Crouch");
    auto& stand = ui::image(crouch.object(), "Stand", {ui::kCentre, {0, 0}, {160, 160}},
                            engine::Color::white(), {"icon-stand", {160, 160}});
    auto& crouched = ui::image(crouch.object(), "Crouch", {ui::kCentre, {0, 0}, {160, 160}},
                               engine::Color::white(), {"icon-crouch", {160, 160}});
    // The two icons lie over the crouch button, so they must let presses through to it.
    stand.raycastTarget = crouched.raycastTarget = false;
    crouched.object().setActive(false);
    auto& drop = ui::button(controls, "DropButton", {{0, 0}, {240, 0}, {200, 200}, {0, 0}}, "Drop");
    holdsInput(drop, shop.world, "Drop");

    // The player's components are looked for on the hub's parent, or on the hub's own object when
    // it has no parent. Each is optional: if the inventory or the controller is missing, only its
    // own wiring is left out.
    engine::Object& body = od.object().parent() ? *od.object().parent() : od.object();
    if (auto* inventory = body.get<game::Inventory>())
        inventory->DropButton = drop;  // shown while it holds something
    if (auto* player = body.get<game::PlayerController>()) {
        player->imageStand = stand.object();
        player->imageCrouch = crouched.object();
    }
    // Unlike the two above, this one is searched for in the whole world. It gets the canvas and
    // the controls panel as separate references.
    if (game::FocusController* focus = shop.world.findComponent<game::FocusController>()) {
        focus->RigCanvas = canvas;
        focus->controlsPanel = controls;
    }
}

// The mop and its sparkle are children of the hub's object, placed in its local space, so they
// move and turn with it. Both start hidden. The two puffs are templates instead, to be created
// when needed.
void buildMop(game::ObjectDetection& od) {
    auto& mop = od.object().createChild("Mop");
    mop.setLocalPosition({0.3f, -0.5f, 0.9f});
    auto& shape = mop.add<engine::Shape>();
    shape.kind = engine::ShapeKind::Cylinder;
    shape.size = {0.05f, 1.2f, 0.05f};
    shape.color = {0.3f, 0.5f, 0.9f, 1};
    mop.setActive(false);
    od.Pocha = mop;
    auto& sparkle = od.object().createChild("MopSparkle");
    sparkle.setLocalPosition({0, -1.2f, 1.2f});
    sparkle.add<engine::ParticleEffect>().duration = 1;
    sparkle.setActive(false);
    od.pocha_Particles = sparkle;
    // A puff is gone once it has played, so the floor does not collect them.
    auto puff = [](const char* name) {
        return engine::Template(name, [](engine::Object& root) {
            root.add<engine::ParticleEffect>().duration = 1;
            // Half a second more than the effect's duration of 1, so the puff is not cut short.
            root.add<game::DestroyMe>().timeToDestroy = 1.5f;
        });
    };
    od.dirt_particles = puff("DirtPuff");
    od.dirt_prefabParticles = puff("DirtSparkle");
}

}  // namespace

// Run this once the hub, the shop's setup and panels, and the HUD's interact button exist, because
// it wires them together. It creates the buttons hidden, gives the hub handles to them, binds
// their clicks, and finally lists them for the keys.
void buildActionButtons(Shop& shop, game::ObjectDetection& od) {
    auto& canvas = ui::canvas(shop.world, "ActionButtons", 5);

    auto& pick = hiddenButton(canvas, "PickUp", cell(0, 0), "Pick up");
    // A second button for the same action as "PickUp", at the bottom centre. The "BinHand" button
    // below is the same kind of twin for "Bin".
    auto& pick2 = hiddenButton(canvas, "PickUpHand", {ui::kBottom, {0, 160}, {160, 90}, {0.5f, 0}}, "Take");
    auto& toss = hiddenButton(canvas, "Throw", cell(0, 0), "Throw");
    auto& place = hiddenButton(canvas, "PutOnShelf", cell(0, 0), "Put on shelf");
    auto& setUp = hiddenButton(canvas, "SetUpStand", cell(0, 0), "Set up here");
    auto& paper = hiddenButton(canvas, "PickPaper", cell(0, 0), "Pick paper");
    auto& mop = hiddenButton(canvas, "Mop", cell(0, 0), "Hold to mop");
    auto& pile = hiddenButton(canvas, "CleanPile", cell(0, 0), "Clean");
    auto& bin = hiddenButton(canvas, "Bin", cell(1, 0), "Bin it");
    auto& bin2 = hiddenButton(canvas, "BinHand", {ui::kBottom, {0, 60}, {160, 90}, {0.5f, 0}}, "Bin");
    auto& openBox = hiddenButton(canvas, "OpenBox", cell(2, 0), "Open");
    auto& setPrice = hiddenButton(canvas, "SetPrice", cell(0, 1), "Set price");
    auto& door = hiddenButton(canvas, "Door", cell(1, 1), "Door");
    auto& shopDoor = hiddenButton(canvas, "ShopDoor", cell(1, 1), "Door");  // never with a cage's door
    auto& shopName = hiddenButton(canvas, "ShopName", cell(2, 1), "Name shop");

    // The hub receives every button made above except shopDoor, which wireShopDoorButton binds
    // further down.
    od.itempick_btn = pick;
    od.itempick_btn2 = pick2;
    od.itemthrow_btn = toss;
    od.PlaceFood_btn = place;  // the hub binds these two at start
    od.PlaceRack_btn = setUp;
    od.Paper_btn = paper;
    od.Pocha_btn = mop;
    od.Fill_btn = pile;
    od.Bin_btn = bin;
    od.Bin_btn2 = bin2;
    od.Open_btn = openBox;
    od.SetPrice_btn = setPrice;
    od.door_btn = door;
    od.ShopName_btn = shopName;
    od.pocha_fillimage = fillBar(mop);
    od.fillImage = fillBar(pile);

    // The twins are one action with two buttons, so a tap on either hides both.
    for (engine::Button* b : {&pick, &pick2}) {
        onClick(*b, od, [](game::ObjectDetection& o) { o.ItemPick(); });
        hideOnClick(*b, {&pick, &pick2});
    }
    onClick(toss, od, [](game::ObjectDetection& o) { o.ItemThrow(); });
    hideOnClick(toss, {&toss});
    // The bin buttons get no hideOnClick, and neither do the price and door buttons, so taking
    // them off the screen is left to other code.
    for (engine::Button* b : {&bin, &bin2}) onClick(*b, od, [](game::ObjectDetection& o) { o.Binnning(); });
    onClick(openBox, od, [](game::ObjectDetection& o) { o.Open(); });
    hideOnClick(openBox, {&openBox});
    onClick(setPrice, od, [](game::ObjectDetection& o) { o.SetPrice(); });
    onClick(door, od, [](game::ObjectDetection& o) { o.OpenDoor(); });
    wireShopDoorButton(shop, shopDoor);
    onClick(paper, od, [](game::ObjectDetection& o) { o.PaperButton(); });
    hideOnClick(paper, {&paper});
    onClick(pile, od, [](game::ObjectDetection& o) { o.StartFilling(); });
    hideOnClick(pile, {&pile});
    engine::Handle<game::ObjectDetection> hub(od);
    // Mopping lasts as long as the button is held, so it is bound to press and release instead of
    // a click.
    mop.onPress.addListener([hub] {
        if (hub) hub->StartPocha();
    });
    mop.onRelease.addListener([hub] {
        if (hub) hub->StopPocha();
    });
    // A rename: the sign takes the typed name again, and the panel opens on its name page.
    shopName.onClick.addListener(engine::Handle<game::LogoNameHandler>(shop.setup),
                                 &game::LogoNameHandler::ChangeName);

    auto& hint = ui::text(canvas, "BinHint", {ui::kBottom, {0, 280}, {700, 60}}, "Drop it in the bin", 34);
    hint.object().setActive(false);
    // The hub gets the hint's object, not its text, as what it needs is to show and hide it.
    od.Bin_hud = hint.object();

    buildInfoPanel(canvas, od);
    buildControls(shop, canvas, od);
    buildMop(od);

    // Keys for the actions, in the order of what the player most likely wants of the target; the
    // HUD's Use button (the shop computer) comes last, as it shows all the time.
    auto& pointer = canvas.add<PanelPointer>();
    pointer.panelCanvases.emplace_back(shop.panels);
    // "Loading" and "SetupTasks" are looked up by name just once, here. Each is optional, but it
    // must already have been built to be registered.
    if (engine::Object* loading = shop.world.find("Loading")) pointer.panelCanvases.emplace_back(*loading);
    if (engine::Object* list = shop.panels.find("SetupTasks")) pointer.sidePanels.emplace_back(*list);
    pointer.lookRays = engine::Handle<engine::Component>(&od);
    auto& keys = canvas.add<ActionKeys>();
    keys.pointer = pointer;
    using Twins = std::vector<engine::Handle<engine::Button>>;
    // A twin shares the entry of its main button instead of getting its own, so fifteen buttons
    // make thirteen entries: pick carries pick2, bin carries bin2, and the others have an empty
    // list. The position in this list is the priority, so place a new action with care.
    for (engine::Button* b : {&place, &setUp, &pick, &paper, &pile, &mop, &setPrice, &door, &shopDoor,
                              &openBox, &bin, &toss, &shopName})
        keys.actions.push_back({*b, b == &pick ? Twins{pick2} : b == &bin ? Twins{bin2} : Twins{}, ""});
    // Added after the loop so that it comes last. The same button is also stored as joinBefore. If
    // the HUD has no such button, neither is set.
    if (engine::Object* use = shop.gm.PlayerInterActBtn.get())
        if (auto* b = use->get<engine::Button>()) {
            keys.actions.push_back({*b, {}, ""});
            keys.joinBefore = *b;
        }
}

}  // namespace scenes::pet_shop
