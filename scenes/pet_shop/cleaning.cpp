// The shop's cleanliness: the mess spawner on the garbage plane with its spots, garbage and footprint
// templates and the dirt bar on the HUD; the paper sheets and paper scraps on the floor; the bin's lid
// and the volume that takes carried garbage; and the Use and Take buttons on the mess looked at.
#include <memory>

#include "engine/animation/animator.h"
#include "engine/audio/audio.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/shape.h"
#include "game/cleaning/generic_action.h"
#include "game/cleaning/obj_clean_fun.h"
#include "game/cleaning/paper.h"
#include "game/cleaning/place_dirt_after_sometime.h"
#include "game/cleaning/trash_bin_trigger.h"
#include "game/stocking/box_description.h"
#include "game/stocking/inventory.h"
#include "game/stocking/scene_helpers.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"
#include "scenes/ui.h"

namespace scenes::pet_shop {

namespace {

constexpr engine::Color kTargetYellow{1, 235.f / 255.f, 4.f / 255.f, 1};
constexpr float kUseReach = 8;

// Fixed spots for garbage and footprints: the open floor between the door, the counter and the racks.
constexpr engine::Vec3 kSpots[] = {{-3, 0.01f, 3},      {2.5f, 0.01f, 4.2f}, {-4, 0.01f, 6},
                                   {3.5f, 0.01f, 6.5f}, {-1.5f, 0.01f, 9},   {1.5f, 0.01f, 9},
                                   {0, 0.01f, 4.5f},    {-5.5f, 0.01f, 4}};
// Paper scraps for the paper goal, along the walls.
constexpr engine::Vec3 kScraps[] = {
    {-7.2f, 0.03f, 1},   {-7.2f, 0.03f, 3},   {-7.2f, 0.03f, 5},   {-7.2f, 0.03f, 7},  {-7.2f, 0.03f, 9},
    {7.2f, 0.03f, 4.5f}, {7.2f, 0.03f, 6.5f}, {7.2f, 0.03f, 8.5f}, {-4, 0.03f, 11.2f}, {-2, 0.03f, 11.2f},
    {0, 0.03f, 11.2f},   {2, 0.03f, 11.2f},   {-6, 0.03f, 0.6f},   {-3, 0.03f, 0.6f}};
// Sheets of paper the hub turns over, each leaving a paper ball for the bin.
constexpr engine::Vec3 kSheets[] = {{-2.5f, 0.01f, 7.5f}, {2.8f, 0.01f, 8}};

struct Garbage {
    const char* name;
    engine::ShapeKind shape;
    engine::Vec3 size;
    engine::Color colour;
    bool paper;  ///< counts towards the paper goal too
};
constexpr Garbage kGarbage[] = {
    {"Crumpled Paper", engine::ShapeKind::Sphere, {0.18f, 0.18f, 0.18f}, {0.95f, 0.95f, 0.9f, 1}, true},
    {"Soda Can", engine::ShapeKind::Cylinder, {0.1f, 0.2f, 0.1f}, {0.85f, 0.1f, 0.1f, 1}, false},
    {"Banana Peel", engine::ShapeKind::Box, {0.25f, 0.04f, 0.12f}, {0.95f, 0.85f, 0.2f, 1}, false},
};

/// Shows the Take button while a garbage piece is looked at and the hand is free.
class TakeWatcher : public engine::Component {
public:
    std::function<engine::Object*()> look;
    engine::Handle<engine::Object> button;
    engine::Handle<game::Inventory> hand;
    ENGINE_TYPE(TakeWatcher)

protected:
    void update() override {
        engine::Object* o = look ? look() : nullptr;
        bool show = o && o->get<game::Item>() && hand && hand->CurrentItemID < 0;
        if (button && button->activeSelf() != show) button->setActive(show);
    }
};

engine::Shape& addShape(engine::Object& o, engine::ShapeKind kind, engine::Vec3 size, engine::Color colour) {
    auto& s = o.add<engine::Shape>();
    s.kind = kind;
    s.size = size;
    s.color = colour;
    return s;
}

/// A cleanable the Use button targets: on the items layer, outlined yellow until looked at.
void cleanable(engine::Object& o, engine::Vec3 size, const char* tag) {
    o.setTag(tag);
    o.setLayer(layers::Items);
    o.add<engine::BoxCollider>().size = size;
    o.add<engine::Outline>().outlineColor = kTargetYellow;
}

engine::Template garbageTemplate(const Garbage& g) {
    return engine::Template(g.name, [g](engine::Object& root) {
        addShape(root, g.shape, g.size, g.colour);
        cleanable(root, g.size, "garbage");
        // Heavy and draggy enough that the wave's push slides a piece a metre or two, not across the shop.
        auto& body = root.add<engine::RigidBody>();
        body.mass = 1;
        body.drag = 3;
        body.angularDrag = 3;
        auto& clean = root.add<game::ObjCleanFun>();
        clean.isGarbage = true;
        clean.isRobber = g.paper;
        clean.clip = {"garbage-poof", 0.4f};
        auto& item = root.add<game::Item>();
        item.itemID = game::TrashBinTrigger::kGarbageItem;
        item.itemName = "Garbage";
        item.pickupSound = {"garbage-pick", 0.15f};
        item.dropSound = {"garbage-drop", 0.2f};
    });
}

/// A footprint mess: wiped with the Use button; its first child is the cloth shown while wiping.
engine::Template footprintTemplate() {
    return engine::Template("Dirty FootPrint", [](engine::Object& root) {
        constexpr engine::Vec3 kSize{0.5f, 0.02f, 0.7f};
        auto& cloth = root.createChild("Wipe");
        cloth.setLocalPosition({0, 0.1f, 0});
        addShape(cloth, engine::ShapeKind::Box, {0.3f, 0.05f, 0.2f}, {0.3f, 0.5f, 0.9f, 1});
        cloth.setActive(false);
        for (int i = 0; i < 2; ++i) {
            auto& print = root.createChild("Print" + std::to_string(i));
            print.setLocalPosition({i == 0 ? -0.1f : 0.1f, 0, i == 0 ? -0.15f : 0.15f});
            addShape(print, engine::ShapeKind::Box, {0.12f, 0.01f, 0.28f}, {0.3f, 0.2f, 0.12f, 0.9f});
        }
        cleanable(root, kSize, "footprint");
        root.add<engine::Animator>().addState("Clean", game::GenericAction::kWipeSeconds, true);
        root.add<game::interactObjsMessage>().isMessageShow = true;
        root.add<game::GenericAction>().CleanObj = root;
    });
}

/// The ball a turned sheet leaves: picked up and binned through the hub like the set-up's trash.
engine::Template paperBallTemplate() {
    return engine::Template("Paper", [](engine::Object& root) {
        constexpr engine::Vec3 kSize{0.2f, 0.2f, 0.2f};
        addShape(root, engine::ShapeKind::Sphere, kSize, {0.97f, 0.97f, 0.92f, 1});
        root.setTag("dirt");
        root.setLayer(layers::Items);
        root.add<engine::BoxCollider>().size = kSize;
        root.add<engine::RigidBody>().mass = 0.1f;
        root.add<engine::Outline>().outlineColor = kTargetYellow;
        root.add<game::BoxDescription>().BoxType = "Trash";
    });
}

void buildSheets(Shop& shop, engine::Object& parent) {
    for (size_t i = 0; i < std::size(kSheets); ++i) {
        auto& sheet = parent.createChild("PaperSheet" + std::to_string(i));
        sheet.setPosition(kSheets[i]);
        constexpr engine::Vec3 kSize{0.3f, 0.02f, 0.4f};
        addShape(sheet, engine::ShapeKind::Box, kSize, {0.98f, 0.98f, 0.98f, 1});
        sheet.setTag("paper");
        sheet.setLayer(layers::Items);
        sheet.add<engine::BoxCollider>().size = kSize;
        sheet.add<engine::Outline>().outlineColor = kTargetYellow;
        auto& spot = sheet.createChild("BallSpot");
        spot.setLocalPosition({0, 0.15f, 0});
        auto& paper = sheet.add<game::Paper>();
        paper.spawn = spot;
        // The sheet crumples over half a second; the end of "shrink" leaves the ball.
        auto& anim = sheet.add<engine::Animator>();
        anim.addState("Idle", 1, true);
        auto& shrink = anim.addState("shrink", 0.5f);
        engine::Handle<engine::Object> s(sheet);
        shrink.onEnter.addListener([s](engine::Animator&) {
            if (s) s->setLocalScale({0.5f, 1, 0.5f});
        });
        engine::Handle<game::Paper> done(paper);
        shrink.addEvent(1.f).call.addListener([done] {
            if (done) done->Done();
        });
    }
    shop.lm.paper_prefab = paperBallTemplate();
}

void buildScraps(Shop& shop, engine::Object& parent) {
    auto& scraps = parent.createChild("PaperScraps");
    for (size_t i = 0; i < std::size(kScraps); ++i) {
        auto& scrap = scraps.createChild("Scrap" + std::to_string(i));
        scrap.setPosition(kScraps[i]);
        constexpr engine::Vec3 kSize{0.22f, 0.05f, 0.16f};
        addShape(scrap, engine::ShapeKind::Box, kSize, {0.92f, 0.9f, 0.8f, 1});
        cleanable(scrap, kSize, "garbage");
        auto& clean = scrap.add<game::ObjCleanFun>();
        clean.isRobber = true;
        clean.duration = 1;
        clean.clip = {"garbage-poof", 0.4f};
    }
    // The goal's paper lies about once the shop is running; a new shop's tutorial starts tidy.
    scraps.setActive(false);
    engine::Handle<engine::Object> h(scraps);
    shop.setup.StartCompleted.addListener([h] {
        if (h) h->setActive(true);
    });
}

void buildDirtBar(Shop& shop, game::PlaceDirtAfterSometime& spawner) {
    auto& panel =
        ui::image(shop.hud, "DirtLevel", {ui::kTop, {-120, -110}, {420, 56}, {0.5f, 1}}, ui::kBarBack);
    ui::text(panel.object(), "Label", {ui::kLeft, {10, 0}, {90, 50}, {0, 0.5f}}, "Dirt", 30);
    auto& bar =
        ui::image(panel.object(), "Bar", {ui::kLeft, {100, 0}, {300, 24}, {0, 0.5f}}, {0.55f, 0.4f, 0.2f, 1});
    bar.filled = true;
    bar.setFillAmount(0);
    panel.object().setActive(false);
    spawner.ProgressBar = bar;
    spawner.DirtLevelBg = panel.object();
}

void buildBinZone(Shop& shop) {
    engine::Object* bin = shop.site.find("Bin");
    auto* inventory = shop.world.findComponent<game::Inventory>(true);
    if (!bin || !inventory) {
        shop.world.log().error("the shop has no Bin or no player inventory for the bin's volume");
        return;
    }
    // The lid opens for the hub's binning ("Open", "Close") and for carried garbage.
    auto& lid = bin->createChild("Lid");
    lid.setLocalPosition({0, 0.52f, 0});
    addShape(lid, engine::ShapeKind::Cylinder, {0.74f, 0.05f, 0.74f}, {0.35f, 0.37f, 0.4f, 1});
    if (auto* anim = bin->get<engine::Animator>()) {
        engine::Handle<engine::Object> l(lid);
        auto tilt = [l](float degrees) {
            return [l, degrees](engine::Animator&) {
                if (l) l->setLocalEulerAngles({degrees, 0, 0});
            };
        };
        for (const char* s : {"Open", "TrashBinLidOpen"}) {
            auto* st = anim->state(s) ? anim->state(s) : &anim->addState(s, 0.3f);
            st->onEnter.addListener(tilt(-70));
        }
        for (const char* s : {"Idle", "Close", "TrashBinLidClose"}) {
            auto* st = anim->state(s) ? anim->state(s) : &anim->addState(s, 0.3f);
            st->onEnter.addListener(tilt(0));
        }
    }
    auto& zone = bin->createChild("BinZone");
    zone.setLayer(layers::IgnoreRaycast);
    auto& volume = zone.add<engine::BoxCollider>();
    volume.size = {1.6f, 1.4f, 1.6f};
    volume.isTrigger = true;
    auto& falling = zone.createChild("FallingTrash");
    addShape(falling, engine::ShapeKind::Sphere, {0.18f, 0.18f, 0.18f}, {0.95f, 0.95f, 0.9f, 1});
    falling.setActive(false);
    auto& trigger = zone.add<game::TrashBinTrigger>();
    trigger.Trash.emplace_back(falling);
    trigger.TrashBinLid = *bin->get<engine::Animator>();
    trigger.PlyInventory = *inventory;
    trigger.clip = {{"bin-lid-open", 0.3f}, {"garbage-in-bin", 0.3f}, {"bin-lid-close", 0.3f}};
    trigger.audioSource = zone.add<engine::AudioSource>();
}

/// Use cleans the mess looked at (garbage and paper with a progress run, footprints with a wipe); Take
/// puts a garbage piece in the hand for the bin. Both look from the player's eye like the hub.
void wireActions(Shop& shop) {
    engine::Object* use = shop.gm.PlayerInterActBtn.get();
    auto* useButton = use ? use->get<engine::Button>() : nullptr;
    auto* inventory = shop.world.findComponent<game::Inventory>(true);
    if (!useButton || !shop.gm.PlayerCamera || !inventory) {
        shop.world.log().error("the shop has no Use button, player eye or inventory to clean with");
        return;
    }
    engine::World* world = &shop.world;
    engine::Handle<engine::Object> eye(*shop.gm.PlayerCamera);
    auto lookedAt = [world, eye]() -> engine::Object* {
        if (!eye) return nullptr;
        auto hit = world->service<engine::PhysicsWorld>().raycast(
            eye->position(), eye->forward(), kUseReach,
            layers::bit(layers::Default) | layers::bit(layers::Items));
        return hit ? hit->object : nullptr;
    };
    useButton->onClick.addListener([lookedAt] {
        engine::Object* o = lookedAt();
        if (!o) return;
        if (auto* clean = o->get<game::ObjCleanFun>()) clean->OnButtonClick();
        if (auto* wipe = o->get<game::GenericAction>()) wipe->cleanFootPrint();
    });

    auto& take =
        ui::button(shop.hud, "TakeButton", {ui::kBottomRight, {-60, 280}, {200, 110}, {1, 0}}, "Take");
    engine::Handle<game::Inventory> hand(*inventory);
    take.onClick.addListener([lookedAt, hand] {
        engine::Object* o = lookedAt();
        auto* item = o ? o->get<game::Item>() : nullptr;
        if (!item || !hand) return;
        if (auto* box = o->get<engine::BoxCollider>()) box->setEnabled(false);
        hand->AddItem(item->itemID, *o);
    });
    take.object().setActive(false);
    // Take shows while a garbage piece is looked at and the hand is free.
    auto& w = take.object().parent()->createChild("TakeWatcher").add<TakeWatcher>();
    w.look = lookedAt;
    w.button = take.object();
    w.hand = hand;
}

}  // namespace

void buildCleaning(Shop& shop) {
    engine::Object* plane = shop.gm.GarbagePlaner.get();
    if (!plane) {
        shop.world.log().error("the shop has no GarbagePlaner for the mess spawner");
        return;
    }
    auto& spawner = plane->add<game::PlaceDirtAfterSometime>();
    spawner.GarbagePlaner = *plane;
    for (const Garbage& g : kGarbage) spawner.GarbagePrefabs.push_back(garbageTemplate(g));
    // Paper is the commonest garbage: the paper goal counts it.
    spawner.GarbagePrefabs.push_back(spawner.GarbagePrefabs.front());
    auto& spots = shop.site.createChild("MessSpots");
    for (size_t i = 0; i < std::size(kSpots); ++i) {
        auto& spot = spots.createChild("Spot" + std::to_string(i));
        spot.setPosition(kSpots[i]);
        spawner.spawnPoints.emplace_back(spot);
    }
    spawner.DirtyFoorPrint = footprintTemplate();
    shop.lm.FootDirt_prefab = spawner.DirtyFoorPrint;
    shop.gm.clip = {{"footprint-wipe", game::GenericAction::kWipeSeconds}};
    buildDirtBar(shop, spawner);

    auto& floor = shop.site.createChild("FloorMess");
    buildSheets(shop, floor);
    buildScraps(shop, floor);
    buildBinZone(shop);
    wireActions(shop);

    // A wave when the tutorial asks for the cleaning, and at the start of every day once it is done.
    engine::Handle<game::PlaceDirtAfterSometime> h(spawner);
    auto wave = [h] {
        if (h) h->OnBtn();
    };
    shop.guide.calls["messWave"] = wave;
    shop.setup.StartCompleted.addListener(wave);
    shop.guide.hooks["cleaned"] = [h](std::function<void()> done) {
        if (h) h->AllCleaned.addListener(std::move(done));
    };
}

}  // namespace scenes::pet_shop
