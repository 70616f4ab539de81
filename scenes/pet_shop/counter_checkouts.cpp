// What lies on the counter top: the change tray (its start, five piles and a note or coin template
// per denomination), the food checkout with four slots and the bag, and the animal checkout with a
// display model per animal product and the fish bowl. Everything tapped lies on the counter-desk layer.
#include "engine/animation/animator.h"
#include "engine/format/format.h"
#include "engine/physics/collider.h"
#include "engine/render/shape.h"
#include "engine/tween/tweens.h"
#include "game/customers/animal_checkout.h"
#include "game/customers/change_notes.h"
#include "game/customers/food_checkout.h"
#include "scenes/pet_shop/counter_content.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {

// Local to the counter top (the middle of the counter's top face); +z is the customer's side.
constexpr engine::Vec3 kChangeStart{0.7f, 0.03f, -0.25f};
// Five piles at this step run from x -0.75 to 0.37, which keeps them left of the change start at
// 0.7.
constexpr int kPiles = 5;
constexpr engine::Vec3 kFirstPile{-0.75f, 0, -0.25f};
constexpr float kPileStep = 0.28f;
constexpr engine::Vec3 kCardPop{1.0f, 0.01f, -0.2f};
constexpr engine::Vec3 kBag{-1.2f, 0, 0.05f};
constexpr int kFoodSlots = 4;
constexpr engine::Vec3 kFirstSlot{-0.7f, 0, 0.15f};
// Slot boxes are 0.34 wide, so this step leaves 0.02 between them and a tap falls on one slot
// only. The last of the four lies at x 0.38.
constexpr float kSlotStep = 0.36f;
constexpr engine::Vec3 kDisplay{0, 0, 0.15f};
constexpr engine::Color kBagColour{0.85f, 0.75f, 0.55f, 1};
constexpr engine::Color kBowlColour{0.7f, 0.85f, 1, 0.35f};
// Used both as the length of the "Scale" state and as the time of its tween, so the two end
// together.
constexpr float kAppearSeconds = 0.25f;

engine::Shape& shape(engine::Object& o, engine::ShapeKind kind, engine::Vec3 size, engine::Color colour) {
    auto& s = o.add<engine::Shape>();
    s.kind = kind;
    s.size = size;
    s.color = colour;
    return s;
}

/// Something tapped on the counter: tagged, on the counter-desk layer, its box standing on its origin.
engine::BoxCollider& tappable(engine::Object& o, const char* tag, engine::Vec3 size) {
    o.setTag(tag);
    o.setLayer(layers::CounterDesk);
    auto& box = o.add<engine::BoxCollider>();
    box.size = size;
    // Raises the box by half its height so that it starts at the origin: a height of 0.48 gives a
    // centre of 0.24 and a span from 0 to 0.48.
    box.center = {0, size.y / 2, 0};
    // Counter items appear and vanish during play, so they are kept out of the navigation data.
    box.bakedIntoNavigation = false;
    return box;
}

// Amounts below 1 become coins and the rest notes, so 0.5 is a coin and 1 is a note. Only the name
// carries the amount; the model depends on nothing but the kind.
engine::Template moneyTemplate(float amount) {
    bool coin = amount < 1;
    std::string name =
        coin ? "Coin " + engine::format::general(amount) : "Note " + engine::format::general(amount);
    return engine::Template(name, [coin](engine::Object& root) {
        root.add<game::LerpingClass>();
        if (coin) {
            shape(root, engine::ShapeKind::Cylinder, {0.04f, 0.004f, 0.04f}, {0.85f, 0.7f, 0.25f, 1});
        } else {
            shape(root, engine::ShapeKind::Box, {0.16f, 0.002f, 0.075f}, {0.35f, 0.65f, 0.38f, 1});
        }
        dress(root, coin ? "Coin" : "Banknote");
    });
}

/// The appear ("Scale") and go-in ("foodin") states of a counter item.
engine::Animator& bagAnimations(engine::Object& item) {
    auto& anim = item.add<engine::Animator>();
    // The listeners outlive this call and may run late, so they hold a handle and check it before
    // touching the item.
    engine::Handle<engine::Object> self(item);
    anim.addState("Idle", 1, true);
    anim.addState("Scale", kAppearSeconds).onEnter.addListener([self](engine::Animator& a) {
        if (!self) return;
        // Starting from zero makes the growth visible and also resets an item that "foodin" left
        // at 0.3.
        self->setLocalScale(engine::Vec3::zero());
        a.object().world().service<engine::Tweens>().scale(*self, 1, kAppearSeconds);
    });
    // The state and its tween both last 0.5 seconds; change one together with the other.
    anim.addState("foodin", 0.5f).onEnter.addListener([self](engine::Animator& a) {
        if (self) a.object().world().service<engine::Tweens>().scale(*self, 0.3f, 0.5f);
    });
    return anim;
}

}  // namespace

void buildChangeTray(engine::Object& counterTop, game::CounterManager& counter) {
    auto& tray = counterTop.createChild("ChangeTray");
    auto& start = tray.createChild("StartPos");
    start.setLocalPosition(kChangeStart);
    // The counter keeps references to objects of the tray, so the tray has to stay in place as
    // long as the counter uses them.
    counter.StartPos = start;
    for (int i = 0; i < kPiles; ++i) {
        auto& pile = tray.createChild("Pile" + std::to_string(i));
        pile.setLocalPosition(kFirstPile + engine::Vec3{kPileStep * static_cast<float>(i), 0, 0});
        // The counter gets this spot and not the pile itself. It lies 0.003 above the pile's
        // origin, which lifts the money just clear of the counter's face.
        auto& spot = pile.createChild("Spot");
        spot.setLocalPosition({0, 0.003f, 0});
        counter.RandomPos.emplace_back(spot);
    }
    // Emptied first so that the templates stand in the same order as kDenominations, one for each
    // entry at the same index.
    counter.Money_Prefabs.clear();
    for (const auto& d : game::CounterManager::kDenominations)
        counter.Money_Prefabs.push_back(moneyTemplate(d.amount));
    auto& pop = tray.createChild("CardPop");
    pop.setLocalPosition(kCardPop);
    counter.cardpop_pos = pop;
}

void buildCheckouts(engine::Object& counterTop, game::CounterManager& counter,
                    const std::vector<Product>& products) {
    // The bag hangs on the counter top and not on either checkout, so hiding a checkout leaves it
    // visible and both can share its opening.
    auto& bag = counterTop.createChild("Bag");
    bag.setLocalPosition(kBag);
    auto& bagModel = bag.createChild("Model");
    bagModel.setLocalPosition({0, 0.2f, 0});
    shape(bagModel, engine::ShapeKind::Box, {0.35f, 0.4f, 0.25f}, kBagColour);
    auto& opening = bag.createChild("Opening");
    // The bag's model is 0.4 high and stands on the counter, so this point floats 0.05 above its
    // rim.
    opening.setLocalPosition({0, 0.45f, 0});

    auto& food = counterTop.createChild("FoodCheckout");
    auto& foodCheckout = food.add<game::FoodCheckOutSystem>();
    food.add<game::ItemBox>().bag_pos = opening;
    for (int i = 0; i < kFoodSlots; ++i) {
        auto& slot = food.createChild("Slot" + std::to_string(i));
        slot.setLocalPosition(kFirstSlot + engine::Vec3{kSlotStep * static_cast<float>(i), 0, 0});
        tappable(slot, "Foody", {0.34f, 0.48f, 0.26f});
        slot.add<game::Dubba>().bag_pos = opening;
        // Each slot is hidden on its own as well as through its parent, so showing the food
        // checkout alone reveals no slot.
        slot.setActive(false);
        foodCheckout.pos.emplace_back(slot);
    }
    food.setActive(false);
    counter.FoodCheckout = food;

    auto& animals = counterTop.createChild("AnimalCheckout");
    auto& animalCheckout = animals.add<game::AnimalCheckoutSystem>();
    auto& bowl = animals.createChild("FishBowl");
    // Half the bowl's height of 0.44, so its lowest point touches the counter.
    bowl.setLocalPosition(kDisplay + engine::Vec3{0, 0.22f, 0});
    shape(bowl, engine::ShapeKind::Sphere, {0.5f, 0.44f, 0.5f}, kBowlColour);
    bowl.setActive(false);
    animalCheckout.fishbowl = bowl;
    for (const Product& p : products) {
        // Other kinds are passed over, so an index into Animals is not an index into the products;
        // the product's name in ItemIDs ties the two together.
        if (p.kind != "Animal") continue;
        auto& model = animals.createChild(p.name);
        model.setLocalPosition(kDisplay);
        bool fish = p.rack == "Fish";
        engine::Vec3 size = fish ? engine::Vec3{0.22f, 0.14f, 0.1f} : engine::Vec3{0.36f, 0.34f, 0.36f};
        auto& body = model.createChild("Model");
        // A fish hangs at 0.2, filling 0.13 to 0.27 inside the bowl. Other animals are raised by
        // half their height, 0.17, to stand on the counter.
        body.setLocalPosition({0, fish ? 0.2f : size.y / 2, 0});
        shape(body, fish ? engine::ShapeKind::Sphere : engine::ShapeKind::Capsule, size, p.colour);
        dress(body, p.name);
        // The box goes on the parent and has one size for all animals, so the area to tap does not
        // depend on the model's shape.
        tappable(model, "Cloth", {0.45f, 0.45f, 0.45f});
        auto& outline = model.add<engine::Outline>();
        outline.outlineColor = engine::Color::green();
        outline.quality = engine::OutlineQuality::High;
        auto& ids = model.add<game::ItemIDs>();
        ids.Name = p.name;
        ids.Category = game::ItemIDs::ItemCategory::Animal;
        // Set for products of the "Fish" rack only, the same test that picks the fish's size and
        // height.
        ids.bowl = fish;
        auto& box = model.add<game::ItemBox>();
        box.bag_pos = opening;
        box.anim = bagAnimations(model);
        // All display models share one place, so each starts hidden; otherwise they would overlap
        // as soon as the animal checkout is shown.
        model.setActive(false);
        animalCheckout.Animals.emplace_back(ids);
    }
    animals.setActive(false);
    counter.AnimalCheckout = animals;
}

}  // namespace scenes::pet_shop
