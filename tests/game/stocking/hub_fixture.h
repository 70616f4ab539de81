/*
 * Sets up in one constructor what ObjectDetection needs to run, and offers the moves that drive
 * it. Catalog, ledger and space exist before the scene objects, since later parts draw on them:
 * the keeper's prefab list, for one, is copied from the catalog. A test adds targets with box() or
 * rack(), turns the eye with aim(), steps some frames so that the ray can notice them, and then
 * reads the buttons through shown(). The hub holds references and raw pointers into the world it
 * is given, so that world must outlive it.
 */
#pragma once
// A small shop around the player's eye for the look-ray hub's tests: the eye with its hold point,
// every button the hub shows, the box information panel, a floor, a bin, the ledger with its notices,
// the catalog, and helpers to place boxes and racks in view.
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "game/core/logo_name_handler.h"
#include "game/stocking/bin_manager.h"
#include "game/stocking/object_detection.h"
#include "game/stocking/save_manager.h"
#include "tests/game/stocking/stocking_fixtures.h"

namespace game::testing {

/// Counts how often its object was switched on (a message restarted by deactivate and activate).
class EnableCounter : public engine::Component {
public:
    // Nothing here resets the count, so a test that counts restarts has to allow for enables that
    // came before it.
    int enables = 0;
    ENGINE_TYPE(EnableCounter)
    void onEnable() override { ++enables; }
};

// The last argument runs from 0 to 6 and equals the entry's position in the list; keep the two in
// step when adding an entry. Food appears twice, which gives tests two different products of one
// category, while each animal rack category has one product.
inline std::vector<GameManager::ItemData> hubCatalog() {
    return {crateItem("Dog Food", ItemCategory::Food, 8, 24, 0),
            crateItem("Cat Food", ItemCategory::Food, 8, 24, 1),
            crateItem("Puppy", ItemCategory::CageRack, 1, 120, 2),
            crateItem("Parrot", ItemCategory::BirdRack, 1, 80, 3),
            crateItem("Goldfish", ItemCategory::FishRack, 1, 8, 4),
            crateItem("Turtle", ItemCategory::ReptileRack, 1, 45, 5),
            kitItem("Cage Rack Kit", ItemCategory::CageRackPlacer, 300, 6)};
}

struct Hub {
    engine::World& w;
    // Members are initialised in the order declared here, so catalog, ledger and space are made in
    // that order, whatever the initialiser list looks like. Keep both lists in the same order.
    GameManager& gm;
    LevelManager& lm;
    AvailableSpace& space;
    ObjectDetection* od = nullptr;
    engine::Object* eye = nullptr;
    engine::Object* hold = nullptr;
    BinManager* bin = nullptr;
    SaveManager* keeper = nullptr;
    LogoNameHandler* setup = nullptr;
    EnableCounter* cantBeDiffShown = nullptr;

    explicit Hub(engine::World& world)
        : w(world),
          gm(makeCatalog(world, hubCatalog())),
          lm(makeLedger(world)),
          space(makeAvailableSpace(world)) {
        makeSoundManager(world);
        engine::World::BuildScope scope(w);
        auto& floor = w.create("Floor");
        // The box is 1 high and centred at -0.5, so the floor's surface lies at y = 0.
        floor.setPosition({0, -0.5f, 0});
        floor.add<engine::BoxCollider>().size = {40, 1, 40};

        auto& notices = w.create("Notices");
        lm.full = notices.createChild("ShelfFull");
        lm.full->setActive(false);
        // Unlike the shelf notice this one is left active. Its being shown again can then be seen
        // only as a switch off and on, which the counter records.
        lm.cantBeDiff = notices.createChild("CantBeDifferent");
        cantBeDiffShown = &lm.cantBeDiff->add<EnableCounter>();

        eye = &w.create("Eye");
        eye->setPosition({0, 1.5f, 0});
        od = &eye->add<ObjectDetection>();
        hold = &eye->createChild("HoldPoint");
        // A child of the eye, so it turns with the view. Before the first aim it sits at {0, 1.2,
        // 1} in the world.
        hold->setLocalPosition({0, -0.3f, 1});
        od->boxmove = *hold;
        od->standmove = eye->createChild("StandInHand");
        // Each mask joins layer 0 with one special layer, so a ray using it can hit objects on
        // either. An object on another layer is invisible to that ray.
        od->itempicklayer = bit(0) | bit(kItemsLayer);
        od->Binlayer = bit(0) | bit(kBinLayer);
        od->ShopName_Layer = bit(0) | bit(kShopNameLayer);

        auto& ui = w.create("Buttons");
        // Makes each button inactive, so shown() returning true later means that something
        // switched the button on during the test.
        auto button = [&ui](const char* name) {
            auto& b = ui.createChild(name).add<engine::Button>();
            b.object().setActive(false);
            return engine::Handle<engine::Button>(b);
        };
        od->itempick_btn = button("Pick");
        od->itempick_btn2 = button("Pick2");
        od->itemthrow_btn = button("Throw");
        od->PlaceFood_btn = button("PlaceFood");
        od->PlaceRack_btn = button("PlaceRack");
        od->Bin_btn = button("Bin");
        od->Bin_btn2 = button("Bin2");
        od->Open_btn = button("Open");
        od->SetPrice_btn = button("SetPrice");
        od->door_btn = button("Door");
        od->Paper_btn = button("Paper");
        od->Pocha_btn = button("Pocha");
        od->Fill_btn = button("Fill");
        od->ShopName_btn = button("ShopName");
        od->pocha_fillimage = ui.createChild("MopFill").add<engine::Image>();
        od->fillImage = ui.createChild("PileFill").add<engine::Image>();
        od->Bin_hud = ui.createChild("BinHint");
        od->Bin_hud->setActive(false);
        od->Pocha = eye->createChild("Mop");
        od->Pocha->setActive(false);
        od->pocha_Particles = eye->createChild("MopSparkle");
        od->pocha_Particles->setActive(false);
        // The builder function is empty: spawning the puff yields a bare object, which is enough
        // for tests that do not look at particles.
        od->dirt_particles = engine::Template("DirtPuff", [](engine::Object&) {});

        auto& panel = ui.createChild("BoxInfo");
        auto& anim = panel.add<engine::Animator>();
        // Each state lasts 0.2 s, which is ten frames of step().
        anim.addState("Close", 0.2f);
        anim.addState("Open", 0.2f);
        od->anim = anim;
        od->dname = panel.createChild("Name").add<engine::Text>();
        od->dcount = panel.createChild("Count").add<engine::Text>();
        auto& picture = panel.createChild("Picture");
        picture.add<engine::UiRect>();
        od->BoxImage = picture.add<engine::Image>();

        auto& binObject = w.create("Bin");
        binObject.setTag("bin");
        // The layer must be one that Binlayer includes, or the ray for bins would pass through it.
        binObject.setLayer(kBinLayer);
        // Off to the left of the eye's starting direction. The collider is 1 high and centred at
        // 0.5, so it stands exactly on the floor.
        binObject.setPosition({-3, 0.5f, 3});
        binObject.add<engine::BoxCollider>().size = {0.7f, 1, 0.7f};
        binObject.add<engine::Outline>().setEnabled(false);
        auto& lid = binObject.add<engine::Animator>();
        for (const char* s : {"Idle", "Open", "Close"}) lid.addState(s, 0.4f);
        bin = &binObject.add<BinManager>();
        auto& drop = binObject.createChild("DropPoint");
        // The collider reaches 0.5 above the bin's centre, so the drop point is 0.1 above its top,
        // at y = 1.1 in the world.
        drop.setLocalPosition({0, 0.6f, 0});
        bin->bin_place_Position = drop;

        keeper = &w.spawn<SaveManager>("SaveManager");
        // Copied in catalog order, so prefab i belongs to catalog entry i.
        for (auto& item : gm.AllItemData) keeper->furnitureboxesPrefab.push_back(item.delivery_Prefab);
    }

    /// The set-up task list the cleaning counts into (it empties an unfinished game's saved state).
    LogoNameHandler& addSetupTasks() {
        engine::World::BuildScope scope(w);
        setup = &w.spawn<LogoNameHandler>("LogoNameHandler");
        setup->sprites = {{"no-logo", {64, 64}}};
        // Five tasks, each at 0 of 3. The loop fills the three lists together so that one index
        // means the same task in all of them.
        for (int i = 0; i < 5; ++i) {
            setup->maxTasks.push_back(3);
            setup->currentTasks.push_back(0);
            auto& tick = setup->object().createChild("Tick" + std::to_string(i));
            tick.setActive(false);
            setup->ticks.emplace_back(tick);
        }
        return *setup;
    }

    // The lookup result is dereferenced directly, so the name has to be one from hubCatalog().
    const GameManager::ItemData& item(const std::string& name) const { return *gm.findByDeliveryName(name); }

    /// A box of the product delivered as number `number` at `at`, as the delivery hands it over.
    BoxDescription& box(const std::string& name, engine::Vec3 at, int number) {
        auto& o = w.instantiate(item(name).delivery_Prefab, at, engine::Quat::identity());
        auto* b = o.get<BoxDescription>();
        // The number is set before InitializeBox, so the initialisation already runs under it.
        b->instanceNo = number;
        b->InitializeBox();
        b->Bavailable(true);
        return *b;
    }

    RackParts rack(const std::string& name, const std::string& tag, int slots, engine::Vec3 at,
                   bool open = true) {
        // The 0 is the rack number, which together with the name forms the key of the saved
        // record. Two racks in one world therefore need different names, or they share a record.
        return makeRack(w, name, tag, slots, 0, open, at);
    }

    void aim(engine::Vec3 target) { eye->lookAt(target); }
    void aimAtNothing() { aim(eye->position() + engine::Vec3{0, 4.5f, 8}); }  // up and ahead: open sky

    /// Looks at the box, picks it up and waits until it is in the hand.
    void carry(engine::Object& box, float seconds = 1) {
        aim(box.position());
        // One frame lets the look ray find the box; ItemPick acts on what was found, so it has to
        // come after.
        step(1);
        od->ItemPick();
        // The cast drops the fraction: 1 s gives 50 frames, and 0.05 s gives 2 instead of 2.5.
        step(static_cast<int>(seconds / 0.02f));
    }
    void step(int frames) {
        for (int i = 0; i < frames; ++i) w.step(0.02f);
    }
};

// An empty handle counts as not shown. Only the object's own switch is read, so an inactive parent
// would not change the answer.
inline bool shown(const engine::Handle<engine::Button>& b) { return b && b->object().activeSelf(); }
inline bool shown(const engine::Handle<engine::Object>& o) { return o && o->activeSelf(); }

}  // namespace game::testing
