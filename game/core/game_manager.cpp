/*
 * Runs the shop scene from one controller: default settings, item lookup, panels, scene changes, a
 * currency reward, and the opening of the shop with its customers. Other objects reach it through
 * its shared instance and its public methods. Work that takes time runs as routines on this
 * controller, so a scene load that replaces it ends them too. The stored level ties the parts
 * together: FunNextBtn raises it, while opening the shop and the spawn run read it. A request to
 * stop customers travels through a flag that the spawn run checks before each customer.
 */
#include "game/core/game_manager.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/sky.h"
#include "engine/state/store.h"
#include "game/core/currency_manager.h"
#include "game/core/interactable_door.h"
#include "game/core/objective_manager.h"
#include "game/core/player_controller.h"
#include "game/core/saved_keys.h"

namespace game {

namespace {
constexpr int kShopLevel = 3;  // the stage at which opening the shop completes an objective
constexpr int kDoorSide = 1;
}  // namespace

// An empty handle is skipped, so callers can pass optional panels without a check of their own.
void setActive(const engine::Handle<engine::Object>& object, bool active) {
    if (object) object->setActive(active);
}

void GameManager::awake() { instance = engine::Handle<GameManager>(*this); }

void GameManager::start() {
    Starting.invoke();
    auto& store = world().service<engine::Store>();
    // Default settings: only what is missing is written.
    if (!store.has(keys::Sound)) store.setInt(keys::Sound, 1);
    if (!store.has(keys::Music)) store.setInt(keys::Music, 0);
    world().setTimeScale(1);
    // The scene may have no objective list; the handle is then empty and is tested again before it
    // is used.
    objectiveManager = engine::Handle<ObjectiveManager>(world().findComponent<ObjectiveManager>());
}

void GameManager::update() {
    // The settings slider drives the look sensitivity while the scene runs.
    if (!SenstivitySlider || !Player) return;
    // Written every frame, so while a slider is set, a sensitivity assigned elsewhere lasts only
    // until the next update.
    if (auto* player = Player->get<PlayerController>()) player->mouseSensetivity = SenstivitySlider->value();
}

void GameManager::fixedUpdate() {
    // The sky turns with game time.
    if (auto& sky = world().service<engine::Sky>().material)
        sky->setFloat("_Rotation", static_cast<float>(world().time().time) * kSkyDegreesPerSecond);
}

// ---- catalog -----------------------------------------------------------------------------------

int GameManager::GetImageIndex(std::string_view name) const {
    // An empty name is turned away first; otherwise it would match an entry whose prefab has no
    // name. If two entries share a name, the first one wins.
    if (name.empty()) return -1;
    for (size_t i = 0; i < AllItemData.size(); ++i)
        if (AllItemData[i].itemPrefab.name() == name) return static_cast<int>(i);
    return -1;
}

// The result points into AllItemData, so it holds only as long as that list is not changed.
const GameManager::ItemData* GameManager::findByPlacedName(std::string_view name) const {
    int i = GetImageIndex(name);
    return i < 0 ? nullptr : &AllItemData[static_cast<size_t>(i)];
}

// Searches by the delivery prefab's name, which is separate from the placed item's name used by
// GetImageIndex.
const GameManager::ItemData* GameManager::findByDeliveryName(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (const ItemData& item : AllItemData)
        if (item.delivery_Prefab.name() == name) return &item;
    return nullptr;
}

// ---- panels and scenes -------------------------------------------------------------------------

void GameManager::ActiveCompletePanel(float delay) { startRoutine(ShowCompletePanel(delay)); }

engine::Routine GameManager::ShowCompletePanel(float delay) {
    co_await engine::Wait{delay};
    setActive(CompletePanel, true);
}

void GameManager::PurchasedPetShop() {
    setActive(PriceBoard, false);
    setDoorTag("Interact");
}

void GameManager::CashOutFlow(engine::Handle<engine::ParticleEffect> cash) { startRoutine(CashFlow(cash)); }

// The handle is tested again after the wait, because the effect may have been destroyed during
// that second.
engine::Routine GameManager::CashFlow(engine::Handle<engine::ParticleEffect> cash) {
    if (cash) cash->object().setActive(true);
    co_await engine::Wait{1.f};
    if (cash) cash->object().setActive(false);
}

void GameManager::PauseBtn() { setActive(PauseScreen, true); }
void GameManager::ResumeBtn() { setActive(PauseScreen, false); }

// Clears the screens at once and leaves the loading to the routine, so the loading panel is
// already up during the delay.
void GameManager::restart() {
    world().setTimeScale(1);
    setActive(LoadingPanel, true);
    setActive(PauseScreen, false);
    setActive(PlayerInterActBtn, false);
    setActive(CompletePanel, false);
    startRoutine("restart", Restarting());
}

engine::Routine GameManager::Restarting() {
    co_await engine::Wait{kRestartDelay};
    // Loads the scene that is already active, which starts the same scene over with a new
    // controller.
    auto load = world().loadSceneAsync(world().activeScene());
    // The new scene replaces this controller when the load is done, which ends this routine too.
    while (!load->isDone) co_await engine::NextFrame{};
}

// Differs from backtoMenu only in hiding the pause screen and the interact button first; both then
// run the same routine.
void GameManager::LoadScene() {
    setActive(PauseScreen, false);
    setActive(PlayerInterActBtn, false);
    startRoutine("menu", GoToMenu());
}

void GameManager::backtoMenu() { startRoutine("menu", GoToMenu()); }

engine::Routine GameManager::GoToMenu() {
    setActive(LoadingPanel, true);
    // Normal speed is set as the load starts: the switch destroys this controller and its routines,
    // so nothing of it runs once the load is done.
    world().setTimeScale(1);
    auto load = world().loadSceneAsync(kMenuScene);
    while (!load->isDone) co_await engine::NextFrame{};
}

void GameManager::FunNextBtn() {
    setActive(PlayerInterActBtn, false);
    auto& store = world().service<engine::Store>();
    int next = store.getCount(keys::Level) + 1;
    // The new level must be stored before the restart, since the reloaded scene reads it from the
    // store: from level 2, it starts over at 3.
    store.setInt(keys::Level, next);
    world().log().info(std::to_string(next));
    restart();
}

void GameManager::EnableDisablePlayer(bool state) {
    setActive(Player, state);
    setActive(PlayerCamera, state);
    setActive(PlayerInterActBtn, state);
}

void GameManager::openCloseComputer(bool state) { setActive(ComputerScreen, state); }

void GameManager::DisablePaperToClean() {
    if (PaperToClean.empty() || !PaperToClean.front() || !PaperToClean.front()->parent()) {
        world().log().error("PaperToClean has no first piece with a parent to hide");
        return;
    }
    // Hiding the parent takes all the pieces under it off the screen together, so only the first
    // piece is needed to find it.
    PaperToClean.front()->parent()->setActive(false);
}

void GameManager::setDoorTag(const std::string& tag) {
    for (auto& door : PetShopDoor)
        if (door) door->setTag(tag);
}

void GameManager::DisplayCustomerPanel() {
    setActive(CustomerPaneHolder, true);
    // While the flag stays set, further calls show the panel again but do not count the same
    // customer twice.
    if (isDealingCustomer) return;
    isDealingCustomer = true;
    ++CustomerCount;
}

void GameManager::SetRewardPanelPref() {
    auto& store = world().service<engine::Store>();
    // The stored mark makes this a one-time offer: once it is 1, later calls leave both panels as
    // they are, even after a scene reload.
    if (store.getInt(keys::RewardPanel) != 0) return;
    setActive(Level5StartPanel, false);
    setActive(Level5RewardPanel, true);
    store.setInt(keys::RewardPanel, 1);
}

void GameManager::AddReward() {
    setActive(Level5RewardPanel, false);
    if (CurrencyManager* wallet = CurrencyManager::Instance.get()) {
        // AddCurrency saves the balance and refreshes its labels, so nothing more is needed here.
        // The cash effect below plays even if no wallet was found.
        wallet->AddCurrency(kRewardCurrency);
    } else {
        world().log().error("AddReward found no CurrencyManager to pay into");
    }
    CashOutFlow(CashIn);
}

// ---- shop signs, door and customers ------------------------------------------------------------

void GameManager::OPenCloseShopTag(bool isOpen) {
    for (auto& plate : OpenPlate) setActive(plate, isOpen);
    for (auto& plate : ClosePlate) setActive(plate, !isOpen);
    // The door is worked on opening and on closing alike, so this stands before the early return
    // for a closed shop.
    operateShopDoor();
    if (!isOpen) {
        StopSpawningCustomers();
        return;
    }
    EnableCustomer();
    if (world().service<engine::Store>().getInt(keys::Level) == kShopLevel) {
        if (objectiveManager) {
            objectiveManager->CompleteObjective(0);
        } else {
            world().log().error("opening the shop found no objective list to complete objective 0");
        }
        setActive(messageTrigger, true);
    }
}

void GameManager::operateShopDoor() {
    engine::Object* frame =
        !PetShopDoor.empty() && PetShopDoor.front() ? PetShopDoor.front()->parent() : nullptr;
    // The door component sits on the parent of the leaves, so the first leaf is only the way to
    // reach it.
    auto* door = frame ? frame->get<InteractableDoor>() : nullptr;
    if (!door) {
        world().log().error("PetShopDoor has no first leaf whose parent carries a door");
        return;
    }
    door->InteractDoor(kDoorSide);
}

void GameManager::EnableCustomer() { startRoutine("SpawnRun", SpawnRun()); }

void GameManager::StopSpawningCustomers() {
    world().log().info("StopSpawningCustomers");
    // Only a request: customers already in the shop stay, and the run ends when it next looks at
    // the flag, which can be up to spawnDelay seconds later.
    stopSpawnRequested = true;
}

engine::Routine GameManager::SpawnRun() {
    if (world().service<engine::Store>().getInt(keys::Level) == kShopLevel)
        minCustomers = maxCustomers = kShopLevel;
    std::vector<int> usedTemplates, usedStarts;
    int count = world().random().rangeInclusive(minCustomers, maxCustomers);
    // Customers are drawn without repetition: never more than both lists hold.
    int limit = static_cast<int>(std::min(Customer.size(), startingPosValue.size()));
    if (count > limit) {
        world().log().error("a spawn run of " + std::to_string(count) + " customers exceeds the " +
                            std::to_string(Customer.size()) + " Customer templates or " +
                            std::to_string(startingPosValue.size()) + " startingPosValue entries; spawning " +
                            std::to_string(limit));
        count = limit;
    }
    for (int i = 0; i < count; ++i) {
        if (stopSpawnRequested) {
            // The request is cleared as it is obeyed, so that it does not also stop the next run.
            stopSpawnRequested = false;
            co_return;
        }
        int t = world().random().indexBelowUnused(static_cast<int>(Customer.size()), usedTemplates);
        int p = world().random().indexBelowUnused(static_cast<int>(startingPosValue.size()), usedStarts);
        spawnCustomer(t, p);
        co_await engine::Wait{spawnDelay};
    }
}

void GameManager::spawnCustomer(int templateIndex, int startIndex) {
    const engine::Template& tmpl = Customer[static_cast<size_t>(templateIndex)];
    // An empty entry costs the run one customer but does not end it: the caller still waits and
    // goes on to the next.
    if (!tmpl) {
        world().log().error("Customer template " + std::to_string(templateIndex) + " is empty");
        return;
    }
    // The template places its copy at its own position and rotation.
    engine::Object& copy = world().instantiate(tmpl);
    if (!cutomerRoute) {
        world().log().error("cutomerRoute is not set: '" + copy.name() + "' stays where it was made");
        return;
    }
    // The path follower is added to the copy here, so the template needs none. The start value was
    // drawn without repetition, so no two customers of a run share an entry.
    copy.add<engine::PathFollower>().follow(*cutomerRoute, kCustomerSpeed,
                                            startingPosValue[static_cast<size_t>(startIndex)]);
}

void GameManager::EnableDisableforSomtime(engine::Handle<engine::Object> obj) {
    if (showRoutine) {
        stopRoutine(showRoutine);
        setActive(obj, false);
    }
    showRoutine = startRoutine(ShowForAMoment(obj));
}

engine::Routine GameManager::ShowForAMoment(engine::Handle<engine::Object> obj) {
    setActive(obj, true);
    co_await engine::Wait{kShowSeconds};
    setActive(obj, false);
}

// Names must match exactly, including the small s in soundOn and the capital M in MusicOn; any
// other name changes nothing. An "on" name hides the first icon and shows the second, and an "off"
// name does the reverse.
void GameManager::SoundHanle(const std::string& name) {
    if (name == "soundOn") return switchPair(SoundOnOff, "SoundOnOff", false);
    if (name == "soundOff") return switchPair(SoundOnOff, "SoundOnOff", true);
    if (name == "MusicOn") return switchPair(MusicOnOff, "MusicOnOff", false);
    if (name == "MusicOff") return switchPair(MusicOnOff, "MusicOnOff", true);
}

void GameManager::switchPair(const std::vector<engine::Handle<engine::Object>>& pair, const char* field,
                             bool first) {
    // Both icons are set below, so a shorter list is refused before either is touched. The field
    // name serves only the error text.
    if (pair.size() < 2) {
        world().log().error(std::string(field) + " needs two icons, has " + std::to_string(pair.size()));
        return;
    }
    setActive(pair[0], first);
    setActive(pair[1], !first);
}

}  // namespace game
