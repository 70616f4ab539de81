#pragma once
// The shop scene's game controller: owns the item catalog, holds the scene references other parts
// reach through it, runs the scene-level operations (pause, restart, menu, complete and reward panels,
// the shop's signs and door) and its own customer-spawn routine.
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/path.h"
#include "engine/audio/audio.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/template.h"
#include "engine/render/shape.h"
#include "engine/ui/picture.h"
#include "engine/ui/widgets.h"
#include "game/core/objective_manager.h"

namespace game {

class GameManager : public engine::Component {
public:
    /// One catalog record. Both templates carry the product's name as their object name.
    struct ItemData {
        engine::Picture itemImage;
        engine::Template itemPrefab;       ///< placed form; its name is the placed name
        std::string categoryTag;           ///< compared with blanks removed
        engine::Template delivery_Prefab;  ///< ordered form; its name is the delivery name
        float Price = 0;                   ///< catalog price of one ordered unit
        ENGINE_RECORD(itemImage, itemPrefab, categoryTag, delivery_Prefab, Price)
    };

    inline static engine::Handle<GameManager> instance;

    engine::Event<> Starting;
    engine::Handle<engine::Object> Player, PlayerCamera;
    engine::Handle<engine::Object> itemHolderCam;
    std::string nameOfCurrentObject;
    std::vector<ItemData> AllItemData;
    engine::Handle<engine::Object> messageTrigger;
    std::vector<engine::Template> Customer;
    std::vector<float> startingPosValue;  ///< 0 (route start) .. 1 (route end), one per customer
    float spawnDelay = 1;
    int CustomerCount = 0;
    int minCustomers = 1, maxCustomers = 3;  ///< both included
    bool isDealingCustomer = false;
    engine::Handle<engine::Route> cutomerRoute;
    std::vector<engine::Handle<engine::Object>> PaperToClean;
    engine::Handle<engine::Object> GarbagePlaner;
    engine::Handle<engine::ParticleEffect> poof;
    engine::Handle<engine::Image> progressBar;
    engine::Handle<engine::Text> percentageText;
    engine::Handle<engine::Object> PriceBoard;
    std::vector<engine::Handle<engine::Object>> PetShopDoor;
    std::vector<engine::Handle<engine::Object>> OpenPlate, ClosePlate;
    engine::Handle<engine::Object> PlayerInterActBtn;
    engine::Handle<engine::Object> ObjectivePanel;
    engine::Handle<engine::Object> PauseScreen, ComputerScreen, LoadingPanel, CompletePanel, PurchasePanel,
        Level5StartPanel, Level5RewardPanel, CustomerPaneHolder;
    engine::Handle<engine::Button> YesBtn, PurchaseMoneyBtn;
    engine::Handle<engine::ParticleEffect> CashIn, CashOut;
    engine::Handle<engine::Slider> SenstivitySlider;
    std::vector<engine::Handle<engine::Object>> SoundOnOff, MusicOnOff;
    std::vector<engine::SoundClip> clip;
    int PaperCleanNum = 0, FootCleanNum = 0, GarbageCleanNum = 0;
    engine::Handle<ObjectiveManager> objectiveManager;
    bool stopSpawnRequested = false;
    engine::RoutineId showRoutine;

    ENGINE_INSPECT(GameManager, Player, PlayerCamera, itemHolderCam, nameOfCurrentObject, AllItemData,
                   messageTrigger, Customer, startingPosValue, spawnDelay, CustomerCount, minCustomers,
                   maxCustomers, isDealingCustomer, cutomerRoute, PaperToClean, GarbagePlaner, poof,
                   progressBar, percentageText, PriceBoard, PetShopDoor, OpenPlate, ClosePlate,
                   PlayerInterActBtn, ObjectivePanel, PauseScreen, ComputerScreen, LoadingPanel,
                   CompletePanel, PurchasePanel, Level5StartPanel, Level5RewardPanel, CustomerPaneHolder,
                   YesBtn, PurchaseMoneyBtn, CashIn, CashOut, SenstivitySlider, SoundOnOff, MusicOnOff, clip,
                   PaperCleanNum, FootCleanNum, GarbageCleanNum, objectiveManager, stopSpawnRequested)
    ENGINE_METHODS(GameManager, GetImageIndex, ActiveCompletePanel, PurchasedPetShop, CashOutFlow, PauseBtn,
                   ResumeBtn, restart, LoadScene, backtoMenu, FunNextBtn, EnableDisablePlayer,
                   openCloseComputer, DisablePaperToClean, setDoorTag, DisplayCustomerPanel,
                   SetRewardPanelPref, AddReward, OPenCloseShopTag, EnableCustomer, StopSpawningCustomers,
                   EnableDisableforSomtime, SoundHanle)

    // Called by other parts in code.
    int GetImageIndex(std::string_view name) const;
    void ActiveCompletePanel(float delay);
    void PurchasedPetShop();
    /// Shows the effect's object (which plays it) for a second; the routine runs on this controller.
    void CashOutFlow(engine::Handle<engine::ParticleEffect> cash);

    // Bound to buttons and scene events.
    void PauseBtn();
    void ResumeBtn();
    void restart();
    void LoadScene();
    void backtoMenu();
    void FunNextBtn();
    void EnableDisablePlayer(bool state);
    void openCloseComputer(bool state);
    void DisablePaperToClean();
    void setDoorTag(const std::string& tag);
    void DisplayCustomerPanel();
    void SetRewardPanelPref();
    void AddReward();
    void OPenCloseShopTag(bool isOpen);
    void EnableCustomer();
    void StopSpawningCustomers();
    void EnableDisableforSomtime(engine::Handle<engine::Object> obj);
    void SoundHanle(const std::string& name);
    void playClickSound(int /*id*/) {}
    void displayGenericMessage(const std::string& /*message*/, engine::Color /*color*/) {}
    void StopTypeSound() {}

    /// The first record whose placed (itemPrefab) or delivery (delivery_Prefab) name is `name`; null when
    /// there is none.
    const ItemData* findByPlacedName(std::string_view name) const;
    const ItemData* findByDeliveryName(std::string_view name) const;

    static constexpr float kRestartDelay = 1.8f;
    static constexpr float kShowSeconds = 1.5f;
    static constexpr float kCustomerSpeed = 3;
    static constexpr int kRewardCurrency = 5000;
    static constexpr const char* kMenuScene = "UiScreens";
    static constexpr float kSkyDegreesPerSecond = 0.7f;

protected:
    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;

private:
    engine::Routine SpawnRun();
    engine::Routine Restarting();
    engine::Routine GoToMenu();
    engine::Routine ShowCompletePanel(float delay);
    engine::Routine ShowForAMoment(engine::Handle<engine::Object> obj);
    engine::Routine CashFlow(engine::Handle<engine::ParticleEffect> cash);
    void spawnCustomer(int templateIndex, int startIndex);
    void operateShopDoor();
    void switchPair(const std::vector<engine::Handle<engine::Object>>& pair, const char* field, bool first);
};

/// Activates or deactivates the object behind a handle; nothing when it is empty.
void setActive(const engine::Handle<engine::Object>& object, bool active);

}  // namespace game
