// The battle scene: the arena with the squad grid on the near half and the enemy formation on the
// far one, a camera looking over it, both sides, the controller and the screens.
#include <cstdlib>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/sides.h"
#include "game/battle/squad.h"
#include "scenes/battle/battle.h"
#include "scenes/battle/screens.h"
#include "scenes/pet_shop/pet_shop.h"

namespace scenes::battle {

namespace {

using engine::Color;
using engine::Vec3;

constexpr int kColumns = 5;
constexpr float kCellSpacing = 2.1f;
constexpr float kNearRow = -2.5f;  // z of the grid's row nearest the enemy

engine::Object& slab(engine::Object& parent, std::string name, Vec3 at, Vec3 size, Color colour) {
    auto& o = parent.createChild(std::move(name));
    o.setPosition(at);
    auto& s = o.add<engine::Shape>();
    s.size = size;
    s.color = colour;
    return o;
}

void arena(engine::World& world) {
    auto& root = world.create("Arena");
    auto& ground = slab(root, "Ground", {0, -0.25f, 1}, {16, 0.5f, 26}, {0.42f, 0.66f, 0.32f, 1});
    ground.setLayer(kGroundLayer);
    ground.add<engine::BoxCollider>().size = {16, 0.5f, 26};
    slab(root, "PlayerHalf", {0, 0.005f, -6}, {12, 0.01f, 9}, {0.55f, 0.47f, 0.33f, 1});
    slab(root, "EnemyHalf", {0, 0.005f, 6}, {12, 0.01f, 9}, {0.60f, 0.40f, 0.33f, 1});
    slab(root, "MiddleLine", {0, 0.01f, 0.5f}, {12, 0.02f, 0.15f}, {0.95f, 0.95f, 0.9f, 1});
    for (float x : {-8.2f, 8.2f})
        slab(root, "Fence", {x, 0.4f, 1}, {0.3f, 0.8f, 26}, {0.5f, 0.33f, 0.18f, 1});
    auto& sun = world.create("Sun");
    sun.setEulerAngles({55, 25, 0});
    sun.add<engine::DirectionalLight>();
    auto& effect = world.create("CollideParticle");
    auto& puff = effect.add<engine::ParticleEffect>();
    puff.playOnAwake = false;
    puff.duration = 0.4f;
}

/// The camera behind the squad looking over the field; its rig is what a bump shakes.
engine::Camera& camera(engine::World& world, game::StressReceiver*& stress) {
    auto& rig = world.create("CameraRig");
    rig.setTag("MainCamera");
    rig.setPosition({0, 12.5f, -15.5f});
    rig.setEulerAngles({43, 0, 0});
    auto& eye = rig.createChild("Main Camera");
    auto& cam = eye.add<engine::Camera>();
    cam.isMain = true;
    cam.fieldOfView = 50;
    cam.clearColor = {0.55f, 0.78f, 0.95f, 1};
    stress = &eye.add<game::StressReceiver>();
    return cam;
}

game::MiniBoss_Scadre& cell(engine::Object& grid, int index, const data::Json& table,
                            const engine::Template& coin) {
    int col = index % kColumns, row = index / kColumns;
    Vec3 at{(static_cast<float>(col) - 2) * kCellSpacing, 0,
            kNearRow - static_cast<float>(row) * kCellSpacing};
    auto& o = grid.createChild("Cadre" + std::to_string(index));
    o.setPosition(at);
    o.setLayer(kCadreLayer);
    auto& c = o.add<game::MiniBoss_Scadre>();
    c.pos = at;
    auto& box = o.add<engine::BoxCollider>();
    box.size = {1.9f, 0.1f, 1.9f};
    box.bakedIntoNavigation = false;
    slab(o, "Tile", at + Vec3{0, 0.02f, 0}, {1.85f, 0.04f, 1.85f}, {0.78f, 0.70f, 0.52f, 1});
    auto& light = slab(o, "Highlight", at + Vec3{0, 0.05f, 0}, {1.95f, 0.03f, 1.95f}, {1, 0.92f, 0.2f, 1});
    c.highlight = *light.get<engine::Shape>();
    auto& monsters = o.createChild("Monsters");
    auto& warriors = o.createChild("Warriors");
    c.dinosaur_parent = monsters;
    c.warriors_parent = warriors;
    for (int level = 1; level <= game::kTopMonsterLevel; ++level) {
        auto& f = monsterFigure(monsters, table, level, false, coin);
        f.setActive(false);
        c.list_dinosaurs.emplace_back(f);
    }
    for (int level = 1; level <= game::kTopWarriorLevel; ++level) {
        auto& f = warriorFigure(warriors, table, level, false, coin);
        f.setActive(false);
        c.list_warriors.emplace_back(f);
    }
    auto& spawn = o.createChild("Deploy").add<engine::ParticleEffect>();
    spawn.playOnAwake = false;
    c.effect_one = spawn;
    auto& merge = o.createChild("Merge").add<engine::ParticleEffect>();
    merge.playOnAwake = false;
    c.effect_two = merge;
    return c;
}

}  // namespace

void build(engine::World& world) {
    engine::World::BuildScope scope(world);
    pet_shop::buildSoundPlayers(world);
    auto& keeper = world.spawn<game::MiniBoss_GM>("MiniBoss_GM");
    const char* dev = std::getenv("PETSHOP_DEVELOPER");
    keeper.developerKeys = dev && std::string(dev) == "1";
    data::Json table = data::table("battle.json", world.log());
    arena(world);
    game::StressReceiver* stress = nullptr;
    engine::Camera& cam = camera(world, stress);

    auto& players = world.spawn<game::wheel_Splayers>("Players");
    auto& enemies = world.spawn<game::Gunfire_Senemies>("Enemies");
    players.enemies_script = enemies;
    enemies.Players_script = players;
    auto& controller = world.spawn<game::MiniBoss_Scontroller>("GameController");
    controller.cam = cam;
    controller.cadre_layer = 1u << kCadreLayer;
    controller.ground_layer = 1u << kGroundLayer;
    controller.players_scripts = players;
    controller.enemies_script = enemies;
    controller.levels_list = levelTemplates(table);
    controller.game_run = true;
    players.game_controller_script = controller;
    enemies.game_controller_script = controller;

    engine::Template coin = coinTextTemplate();
    auto& grid = world.create("Grid");
    for (int i = 0; i < game::kBattleCells; ++i)
        controller.list_cadres.emplace_back(cell(grid, i, table, coin));

    buildScreens(world, controller, *stress, table);
}

}  // namespace scenes::battle
