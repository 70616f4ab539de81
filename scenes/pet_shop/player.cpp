// The player inside the door, facing the racks, with the camera at eye height.
#include "scenes/data/tables.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::pet_shop {

void buildPlayer(Shop& shop) {
    data::Json spawn = data::table("shop.json", shop.world.log()).value("playerSpawn", data::Json::object());
    auto& player = shop.world.create("Player");
    player.setTag("Player");
    player.setPosition(data::vec3(spawn.value("position", data::Json::array()), {0, 0, 1.5f}));
    auto& camera = player.createChild("PlayerCamera");
    camera.setLocalPosition({0, data::number(spawn, "eyeHeight", 1.6f), 0});
    shop.gm.Player = player;
    shop.gm.PlayerCamera = camera;
    shop.gm.itemHolderCam = camera.createChild("ItemHolderCam");
}

}  // namespace scenes::pet_shop
