// The supplies board on the front wall inside, left of the door: a resource label for each food line
// with its picture and saved stock. Its screen lights up, with fresh figures, as the player walks up.
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/shape.h"
#include "game/stocking/event_relays.h"
#include "game/stocking/machine_resources.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::pet_shop {

namespace {
constexpr engine::Vec3 kBoardAt{-3.4f, 1.5f, 0.05f};  // clear of the open/closed sign
constexpr float kRowHeight = 22;                      // centimetres
constexpr engine::Color kBoardBack{0.16f, 0.2f, 0.24f, 1};

engine::Text& label(engine::Object& parent, std::string name, engine::Vec3 at, engine::Vec2 size,
                    std::string text, float letters) {
    auto& o = parent.createChild(std::move(name));
    o.setLocalPosition(at);
    o.add<engine::UiRect>().size = size;
    auto& t = o.add<engine::Text>();
    t.text = std::move(text);
    t.fontSize = letters;
    return t;
}
}  // namespace

void buildSuppliesBoard(Shop& shop) {
    auto& board = shop.site.createChild("SuppliesBoard");
    board.setPosition(kBoardAt);
    board.setEulerAngles({0, 180, 0});  // read from inside the shop
    auto& back = board.add<engine::Shape>();
    back.size = {1.2f, 1.3f, 0.04f};
    back.color = kBoardBack;
    label(board, "Title", {0, 0.48f, -0.03f}, {110, 16}, "Supplies", 12);

    // The screen's labels refresh each time it lights up.
    auto& screen = board.createChild("Screen");
    screen.setLocalPosition({0, 0, -0.03f});
    screen.add<game::MachineResourceManager>();
    int index = 0;
    for (const auto& item : shop.gm.AllItemData) {
        if (item.categoryTag != "Food") continue;
        float y = 0.24f - kRowHeight / 100 * static_cast<float>(index);
        auto& row = screen.createChild("Resource" + std::to_string(index));
        row.setLocalPosition({0, y, 0});
        auto& resource = row.add<game::MachineItemResource>();
        resource.index = index;
        auto& picture = row.createChild("Picture");
        picture.setLocalPosition({-0.45f, 0, 0});
        picture.add<engine::UiRect>().size = {16, 16};
        auto& image = picture.add<engine::Image>();
        image.picture = item.itemImage;
        resource.img = image;
        resource.Name = label(row, "Name", {-0.05f, 0, 0}, {60, 14}, "", 10);
        resource.amount_txt = label(row, "Amount", {0.42f, 0, 0}, {20, 14}, "0", 10);
        resource.UpdateName(item.itemPrefab.name());
        ++index;
    }
    screen.setActive(false);

    auto& approach = board.createChild("Approach");
    approach.setLocalPosition({0, -0.5f, -1.2f});
    approach.setLayer(game::ObjectDetection::kIgnoreRaycastLayer);
    auto& volume = approach.add<engine::BoxCollider>();
    volume.size = {2.4f, 2, 2};
    volume.isTrigger = true;
    approach.add<engine::RigidBody>().isKinematic = true;
    auto& relay = approach.add<game::ColliderTriggerEvents>();
    engine::Handle<engine::Object> s(screen);
    relay.OnEnter.addListener([s] {
        if (s) s->setActive(true);
    });
    relay.OnExit.addListener([s] {
        if (s) s->setActive(false);
    });
}

}  // namespace scenes::pet_shop
