// The battle scene: the arena with the squad grid on the near half and the enemy formation on the
// far one, a camera looking over it, both sides, the controller and the screens.
#include <cstdlib>
#include <iterator>

#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/shape.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/sides.h"
#include "game/battle/squad.h"
#include "scenes/battle/battle.h"
#include "scenes/battle/screens.h"
#include "scenes/pet_shop/pet_shop.h"
#include "scenes/pet_shop/stocking_content.h"

namespace scenes::battle {

namespace {

using engine::Color;
using engine::Vec3;

// cell() centres the grid by subtracting 2, the middle column of five, so a change here needs a
// change there as well.
constexpr int kColumns = 5;
// Wider than the 1.85 tiles, which leaves a gap of 0.25 between neighbours.
constexpr float kCellSpacing = 2.1f;
constexpr float kNearRow = -2.5f;  // z of the grid's row nearest the enemy

// Makes a coloured box without a collider and returns it so that the caller can add one or dress
// it. `at` is a position in the scene, not an offset from the parent, which is why cell() adds its
// own position for the tile and the highlight.
engine::Object& slab(engine::Object& parent, std::string name, Vec3 at, Vec3 size, Color colour) {
    auto& o = parent.createChild(std::move(name));
    o.setPosition(at);
    auto& s = o.add<engine::Shape>();
    s.size = size;
    s.color = colour;
    return o;
}

/// A tree: two balls of leaves on a trunk, its size varied by `scale`.
void tree(engine::Object& parent, Vec3 at, float scale) {
    auto& t = parent.createChild("Tree");
    t.setPosition(at);
    // Offsets and sizes grow by the same factor, so the parts keep their proportions; the trunk's
    // centre stays at half its height, which keeps its foot on the ground.
    shapeChild(t, "Trunk", engine::ShapeKind::Cylinder, {0, 0.6f * scale, 0},
               Vec3{0.35f, 1.2f, 0.35f} * scale, {0.45f, 0.3f, 0.18f, 1});
    shapeChild(t, "Crown", engine::ShapeKind::Sphere, {0, 1.9f * scale, 0}, Vec3{1.9f, 1.8f, 1.9f} * scale,
               {0.2f, 0.5f + 0.05f * scale, 0.22f, 1});
    shapeChild(t, "Top", engine::ShapeKind::Sphere, {0.2f * scale, 2.7f * scale, 0.1f * scale},
               Vec3{1.2f, 1.1f, 1.2f} * scale, {0.25f, 0.58f, 0.25f, 1});
}

/// What lies around the arena: a meadow to the horizon, rows of trees along the fences and behind
/// the enemy, and hills far off.
void backdrop(engine::Object& root) {
    // The top of the meadow lies at -0.25, below the arena ground's top at 0, so it does not cover
    // the field where the two overlap.
    auto& meadow = slab(root, "Meadow", {0, -0.3f, 30}, {160, 0.1f, 120}, {0.42f, 0.6f, 0.32f, 1});
    pet_shop::dress(meadow, "", "grass").castShadows = false;
    auto& trees = root.createChild("Trees");
    for (int i = 0; i < 14; ++i) {
        float z = -12 + 2.6f * static_cast<float>(i);
        // A fixed pattern in place of random numbers: i * 7 % 5 runs 0, 2, 4, 1, 3, so the trees
        // stand 0, 0.9, 1.8, 0.45 and 1.35 further out, the same in every build.
        float wobble = static_cast<float>((i * 7) % 5) * 0.45f;
        tree(trees, {-10.5f - wobble, 0, z}, 1.0f + 0.1f * static_cast<float>(i % 3));
        // The right row is shifted by half the 2.6 spacing and takes its sizes one step ahead, so
        // the two sides do not mirror each other.
        tree(trees, {10.5f + wobble, 0, z + 1.3f}, 1.0f + 0.1f * static_cast<float>((i + 1) % 3));
    }
    for (int i = 0; i < 9; ++i) {
        float x = -9 + 2.25f * static_cast<float>(i);
        // Nine trees from x = -9 to 9, alternating between z = 16.5 and 18 so that they do not
        // form a straight line.
        tree(trees, {x, 0, 16.5f + static_cast<float>(i % 2) * 1.5f},
             1.2f + 0.15f * static_cast<float>(i % 3));
    }
    const Vec3 hills[] = {{-30, 0, 60}, {0, 0, 70}, {28, 0, 58}, {-55, 0, 45}, {55, 0, 48}};
    for (size_t i = 0; i < std::size(hills); ++i) {
        // The centres lie at height 0, so only the upper part of each ball rises above the meadow
        // as a hill.
        shapeChild(root, "Hill", engine::ShapeKind::Sphere, hills[i],
                   {40.f + 6.f * static_cast<float>(i), 16.f + 3.f * static_cast<float>(i % 2), 26},
                   {0.38f, 0.6f, 0.34f, 1});
    }
}

void arena(engine::World& world) {
    auto& root = world.create("Arena");
    auto& ground = slab(root, "Ground", {0, -0.25f, 1}, {16, 0.5f, 26}, {0.36f, 0.56f, 0.27f, 1});
    // This layer has to match the ground_layer mask that build() gives the controller.
    ground.setLayer(kGroundLayer);
    ground.add<engine::BoxCollider>().size = {16, 0.5f, 26};
    pet_shop::dress(ground, "", "grass");
    pet_shop::dress(slab(root, "PlayerHalf", {0, 0.005f, -6}, {12, 0.01f, 9}, {0.8f, 0.68f, 0.5f, 1}), "",
                    "sand");
    pet_shop::dress(slab(root, "EnemyHalf", {0, 0.005f, 6}, {12, 0.01f, 9}, {0.85f, 0.58f, 0.5f, 1}), "",
                    "sand");
    // Its top is at 0.02, above the 0.01 of the sand slabs.
    slab(root, "MiddleLine", {0, 0.01f, 0.5f}, {12, 0.02f, 0.15f}, {0.95f, 0.95f, 0.9f, 1});
    for (float x : {-8.2f, 8.2f})
        pet_shop::dress(slab(root, "Fence", {x, 0.4f, 1}, {0.3f, 0.8f, 26}, {0.5f, 0.33f, 0.18f, 1}), "",
                        "wood");
    backdrop(root);
    auto& sun = world.create("Sun");
    sun.setEulerAngles({55, 25, 0});
    sun.add<engine::DirectionalLight>();
    auto& effect = world.create("CollideParticle");
    auto& puff = effect.add<engine::ParticleEffect>();
    // Stays quiet when the scene loads, until something plays it.
    puff.playOnAwake = false;
    puff.duration = 0.4f;
}

/// The camera behind the squad looking over the field; its rig is what a bump shakes.
engine::Camera& camera(engine::World& world, game::StressReceiver*& stress) {
    auto& rig = world.create("CameraRig");
    rig.setTag("MainCamera");
    rig.setPosition({0, 11, -13.8f});
    rig.setEulerAngles({44, 0, 0});
    auto& eye = rig.createChild("Main Camera");
    auto& cam = eye.add<engine::Camera>();
    cam.isMain = true;
    cam.fieldOfView = 48;
    cam.clearColor = {0.55f, 0.78f, 0.95f, 1};
    // Handed back through the reference because build() needs it later for the screens.
    stress = &eye.add<game::StressReceiver>();
    return cam;
}

game::MiniBoss_Scadre& cell(engine::Object& grid, int index, const data::Json& table,
                            const engine::Template& coin) {
    // Cells fill a row from left to right, and further rows step back towards the camera: index 0
    // lands at x = -4.2, z = -2.5, and index 7 is column 2 of row 1, at x = 0, z = -4.6.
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
    // Keeps the cell's flat box out of the navigation data.
    box.bakedIntoNavigation = false;
    slab(o, "Tile", at + Vec3{0, 0.02f, 0}, {1.85f, 0.04f, 1.85f}, {0.78f, 0.70f, 0.52f, 1});
    // Slightly larger than the tile and with its top at 0.065 against 0.04, so while visible it
    // covers the tile and shows a rim around it.
    auto& light = slab(o, "Highlight", at + Vec3{0, 0.05f, 0}, {1.95f, 0.03f, 1.95f}, {1, 0.92f, 0.2f, 1});
    c.highlight = *light.get<engine::Shape>();
    auto& monsters = o.createChild("Monsters");
    auto& warriors = o.createChild("Warriors");
    c.dinosaur_parent = monsters;
    c.warriors_parent = warriors;
    // Every level's figure is built in advance and left inactive, so showing a unit only means
    // activating one. Levels count from 1 and the list from 0: the level 3 monster is entry 2. The
    // warriors below follow the same rule.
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
    // getenv gives null for an unset variable, and a std::string must not be made from null, so
    // `dev` is tested first. Only the exact value "1" turns the keys on.
    keeper.developerKeys = dev && std::string(dev) == "1";
    data::Json table = data::table("battle.json", world.log());
    arena(world);
    game::StressReceiver* stress = nullptr;
    // camera() fills in `stress`, so it must run before the pointer is dereferenced for
    // buildScreens.
    engine::Camera& cam = camera(world, stress);

    auto& players = world.spawn<game::wheel_Splayers>("Players");
    auto& enemies = world.spawn<game::Gunfire_Senemies>("Enemies");
    // The two sides refer to each other, so both must exist before either link can be set.
    players.enemies_script = enemies;
    enemies.Players_script = players;
    auto& controller = world.spawn<game::MiniBoss_Scontroller>("GameController");
    controller.cam = cam;
    // The controller takes bit masks, not layer numbers: layer 8 becomes 256 and layer 9 becomes
    // 512.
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
    // Cells are appended in index order, so a cell's place in the list agrees with the number in
    // its "Cadre" name. All of them share the one coin template.
    for (int i = 0; i < game::kBattleCells; ++i)
        controller.list_cadres.emplace_back(cell(grid, i, table, coin));

    // Comes last, so the screens receive a controller whose sides, levels and cells are already in
    // place.
    buildScreens(world, controller, *stress, table);
}

}  // namespace scenes::battle
