// Guidance content from tasks.json: the tutorial and main task chains, each step bound to the player
// action that completes it, and each stage's objectives.
#include <functional>
#include <map>

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/license_item.h"
#include "game/core/objective_manager.h"
#include "game/core/price_item.h"
#include "game/core/update_shop_name.h"
#include "game/ordering/purchase_manager.h"
#include "game/ordering/shop_checkout.h"
#include "game/stocking/event_relays.h"
#include "game/stocking/object_detection.h"
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::pet_shop {

namespace {

/// A volume just inside the door that tells when a customer walks in.
class DoorVisitors : public engine::Component {
public:
    engine::Event<> customerIn;
    ENGINE_TYPE(DoorVisitors)

protected:
    void onTriggerEnter(engine::Object& other) override {
        if (other.compareTag("Customer")) customerIn.invoke();
    }
};

/// Bindings made on the first frame, after every component's start: the hub rebinds its crate button
/// at start, dropping what the scene had bound.
class FirstFrameWiring : public engine::Component {
public:
    std::vector<std::function<void()>> bindings;
    ENGINE_TYPE(FirstFrameWiring)

protected:
    void update() override {
        for (auto& bind : bindings) bind();
        bindings.clear();
        setEnabled(false);
    }
};

DoorVisitors& buildDoorVisitors(Shop& shop) {
    auto& zone = shop.site.createChild("DoorVisitors");
    zone.setPosition({0, 1, 1});
    zone.setLayer(game::ObjectDetection::kIgnoreRaycastLayer);
    auto& volume = zone.add<engine::BoxCollider>();
    volume.size = {2, 2, 1};
    volume.isTrigger = true;
    zone.add<engine::RigidBody>().isKinematic = true;
    return zone.add<DoorVisitors>();
}

/// Steps the game's own code completes (LevelManager.TaskDone callers), by the name the table uses.
const std::map<std::string, int, std::less<>> kReportedByTheGame = {
    {"computerOpened", 0}, {"shopOpened", 15}, {"customerAtCounter", 17}, {"secondSale", 18}};

// Scene calls a tutorial step may make when it begins, by the name the table uses.
void bindStepCall(Shop& shop, game::Tasks& step, const std::string& call) {
    if (call.empty()) return;
    if (call == "tutorialFinish") {
        step.task_event.addListener(engine::Handle<game::LogoNameHandler>(shop.setup),
                                    &game::LogoNameHandler::tutorialFinish);
        return;
    }
    if (ShopGuide::StepCall* c = shop.guide.stepCall(call)) {
        step.task_event.addListener(*c);
        return;
    }
    shop.world.log().error("tasks.json: no scene call named '" + call + "'");
}

/// The ledger's TaskDone(step), for a listener that outlives nothing it refers to.
std::function<void()> completes(int step) {
    return [step] {
        if (game::LevelManager* lm = game::LevelManager::Instance.get()) lm->TaskDone(step);
    };
}

/// The button at a path from a root, shown or not.
engine::Button* buttonAt(Shop& shop, std::string_view path) {
    size_t slash = path.find('/');
    for (engine::Object* root : shop.world.roots()) {
        if (root->name() != path.substr(0, slash)) continue;
        if (engine::Object* o = root->find(path.substr(slash + 1)))
            if (auto* b = o->get<engine::Button>()) return b;
    }
    return nullptr;
}

/// Runs `bind` on the first frame (after every start: the hub rebinds some of its buttons at start).
void onFirstFrame(Shop& shop, std::function<void()> bind) {
    auto* wiring = shop.world.findComponent<FirstFrameWiring>(true);
    if (!wiring) wiring = &shop.world.spawn<FirstFrameWiring>("GuideWiring");
    wiring->bindings.push_back(std::move(bind));
}

/// Binds the player action `on` to `done`; false when the scene has no such action.
bool bindStepAction(Shop& shop, const std::string& on, const std::function<void()>& done) {
    auto onClickOf = [&](const std::vector<std::string>& paths) {
        bool any = false;
        for (const std::string& path : paths)
            if (engine::Button* b = buttonAt(shop, path)) {
                onFirstFrame(shop, [h = engine::Handle<engine::Button>(*b), done] {
                    if (h) h->onClick.addListener(done);
                });
                any = true;
            }
        return any;
    };
    if (on.rfind("cartAdd:", 0) == 0)
        return onClickOf({"Panels/ComputerScreen/Tile " + on.substr(8) + "/AddToCart"});
    if (on == "paid") {
        engine::Button* pay = buttonAt(shop, "Panels/ComputerScreen/Cart/Pay");
        auto* checkout = shop.world.findComponent<game::ShopCheckout>(true);
        if (!pay || !checkout) return false;
        // Runs after the cart's own listener: the order is placed when the cart was emptied into it.
        engine::Handle<game::ShopCheckout> cart(*checkout);
        pay->onClick.addListener([done, cart] {
            auto* orders = game::PurchaseManager::instance.get();
            if (cart && orders && cart->Items.empty() && !orders->OD.empty()) done();
        });
        return true;
    }
    if (on == "delivered") {
        auto* orders = shop.world.findComponent<game::PurchaseManager>(true);
        engine::Object* notice = orders ? orders->DeliveryArrived.get() : nullptr;
        if (!notice) return false;
        auto* relay = notice->get<game::Onenabling>();
        if (!relay) relay = &notice->add<game::Onenabling>();
        relay->Enable.addListener(done);
        return true;
    }
    if (on == "pickedUp") return onClickOf({"ActionButtons/PickUp", "ActionButtons/PickUpHand"});
    if (on == "shelved") return onClickOf({"ActionButtons/PutOnShelf"});
    if (on == "standSetUp") return onClickOf({"ActionButtons/SetUpStand"});
    if (on == "kitInCart") {
        std::vector<std::string> kits;
        for (const auto& record : shop.gm.AllItemData)
            if (record.delivery_Prefab.name().ends_with(" Kit"))
                kits.push_back("Panels/ComputerScreen/Tile " + record.delivery_Prefab.name() + "/AddToCart");
        return onClickOf(kits);
    }
    if (on == "permitBought") {
        // A permit owned: its mark shows when bought, and each time the panel opens on it.
        bool any = false;
        for (auto* permit : shop.world.findComponents<game::LicenseItem>(true)) {
            engine::Object* owned = permit->Owned.get();
            if (!owned) continue;
            auto* relay = owned->get<game::Onenabling>();
            (relay ? *relay : owned->add<game::Onenabling>()).Enable.addListener(done);
            any = true;
        }
        return any;
    }
    if (on == "priced") return onClickOf({"Panels/SetPricePanel/OK"});
    if (on == "binned") return onClickOf({"ActionButtons/Bin", "ActionButtons/BinHand"});
    if (on == "goals") return onClickOf({"HUD/Objectives/ObjectiveButton"});
    if (on == "customerIn") {
        auto* door = shop.world.findComponent<DoorVisitors>(true);
        (door ? *door : buildDoorVisitors(shop)).customerIn.addListener(done);
        return true;
    }
    if (ShopGuide::StepHook* hook = shop.guide.stepHook(on)) {
        (*hook)(done);
        return true;
    }
    return false;
}

}  // namespace

void buildTutorial(Shop& shop) {
    data::Json table = data::table("tasks.json", shop.world.log());
    auto* list = shop.gm.ObjectivePanel ? shop.gm.ObjectivePanel->get<game::ObjectiveManager>() : nullptr;
    if (!list) return;
    for (const auto& j : table.value("objectives", data::Json::array())) {
        if (!j.is_object()) continue;
        game::LevelObjectives stage;
        stage.levelName = data::text(j, "stage");
        for (const auto& o : j.value("objectives", data::Json::array()))
            if (o.is_string()) stage.objectives.push_back(o.get<std::string>());
        stage.completedObjectives.assign(stage.objectives.size(), false);
        list->levelObjectivesList.push_back(std::move(stage));
    }
}

namespace {

/// Reads a chain's steps from tasks.json, binding each step's "then" call and its "on" action (through
/// `complete(step)`); the actions in `reported` are the ones the game's own code reports at a fixed step.
std::vector<game::Tasks> wireChain(Shop& shop, const char* name,
                                   const std::map<std::string, int, std::less<>>& reported,
                                   const std::function<std::function<void()>(int)>& complete) {
    data::Json table = data::table("tasks.json", shop.world.log());
    std::vector<game::Tasks> steps;
    int index = 0;
    for (const auto& j : table.value(name, data::Json::array())) {
        game::Tasks step;
        step.Tasks_txt = data::text(j, "text");
        bindStepCall(shop, step, data::text(j, "then"));
        steps.push_back(std::move(step));

        std::string on = data::text(j, "on");
        std::string where = std::string("tasks.json: ") + name + " step " + std::to_string(index);
        if (auto fixed = reported.find(on); fixed != reported.end()) {
            if (fixed->second != index)
                shop.world.log().error(where + ": '" + on + "' completes step " +
                                       std::to_string(fixed->second));
        } else if (!on.empty() && !bindStepAction(shop, on, complete(index))) {
            shop.world.log().error(where + " waits for '" + on + "', which the shop does not have");
        }
        ++index;
    }
    return steps;
}

}  // namespace

void wireTutorial(Shop& shop) {
    shop.lm.Tasks = wireChain(shop, "tutorial", kReportedByTheGame, completes);
    auto* chain = shop.world.findComponent<game::UpdateShopName>(true);
    if (!chain) return;
    // The main chain's fixed steps are advanced by UpdateShopName itself, by the price sliders (10) and
    // by the hanger displays (9, which the shelves also advance).
    const std::map<std::string, int, std::less<>> fixed = {{"nameConfirmed", game::UpdateShopName::kNameStep},
                                                           {"lightsOn", game::UpdateShopName::kLightStep},
                                                           {"permitSlider", game::PriceItem::kMainChainStep},
                                                           {"signOpened", game::UpdateShopName::kShopStep}};
    engine::Handle<game::UpdateShopName> h(*chain);
    chain->tk = wireChain(shop, "main", fixed, [h](int step) -> std::function<void()> {
        return [h, step] {
            if (h) h->currentTaskCheck(step);
        };
    });
}

}  // namespace scenes::pet_shop
