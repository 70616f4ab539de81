// The figures of the battle: monsters as round beasts with horns and eyes, warriors as archers with
// a helmet and a bow, each tinted by its level; the enemy's wear red. The full look draws each as its
// model from the client's library in place of these shapes.
#include "game/battle/units.h"

#include <algorithm>

#include "engine/render/appearance.h"
#include "engine/render/shape.h"
#include "game/battle/cards.h"
#include "game/battle/coin_popup.h"
#include "game/battle/level_roster.h"
#include "scenes/battle/battle.h"

namespace scenes::battle {

namespace {

using engine::Color;
using engine::Vec3;

// Reads one unit level from a list whose first row is level 1. Levels outside the list are clamped
// to its ends: with 10 rows, level 12 takes row 9 and level 0 takes row 0. A missing or empty list
// gives the default stats, and a field missing from a row gets the fallback written beside it.
UnitStats stats(const data::Json& list, int level) {
    UnitStats s;
    if (!list.is_array() || list.empty()) return s;
    const data::Json& row =
        list[static_cast<size_t>(std::clamp(level - 1, 0, static_cast<int>(list.size()) - 1))];
    s.damage = data::integer(row, "damage", 1);
    s.health = data::integer(row, "health", 10);
    s.hit_coin = data::integer(row, "hit_coin", 1);
    s.time_between_hit = data::number(row, "time_between_hit", 1.2f);
    s.colour = data::colour(row.value("colour", data::Json::array()));
    return s;
}

/// How much larger than life-size the figures stand on the field, so they read at a glance from the
/// camera over the arena.
constexpr float kFigureScale = 1.4f;

/// Dresses a figure's main part with its model, filling `box` (centred `centre` from that part; both
/// in metres, whatever the figure's scale), in place of every other part of the figure.
void dressFigure(engine::Object& model, engine::Object& main, std::string name, Vec3 box, Vec3 centre) {
    auto& look = main.add<engine::Appearance>();
    look.model = std::move(name);
    look.box = box;
    look.boxCentre = centre;
    // Covers the direct children that exist at this moment, so the call must come after the last
    // shape is added to the model. Health bars, arrows and effects hang on the unit itself and
    // therefore stay visible beside the model.
    for (engine::Object* child : model.children())
        if (child != &main) look.covers.emplace_back(*child);
}

/// The health bar over a unit: a dark back and a green fill, turned to the camera.
void healthBar(engine::Object& unit, float height, engine::Handle<engine::Object>& holder,
               engine::Handle<engine::Object>& fill) {
    auto& bar = unit.createChild("HealthBar");
    bar.setLocalPosition({0, height, 0});
    bar.add<game::MiniBoss_Scamera>();
    // The back is 0.04 larger than the fill both ways, which leaves a border of 0.02. It is also
    // set 0.01 deeper, so the two front faces don't lie in one plane and flicker.
    shapeChild(bar, "Back", engine::ShapeKind::Box, {0, 0, 0.01f}, {0.9f, 0.14f, 0.02f}, kDark);
    auto& f = shapeChild(bar, "Fill", engine::ShapeKind::Box, {0, 0, 0}, {0.86f, 0.1f, 0.03f},
                         {0.2f, 0.9f, 0.25f, 1});
    // Hands both objects back through the caller's handles: the whole bar, to show or hide it, and
    // the green part, to change with the health.
    holder = bar;
    fill = f;
}

}  // namespace

// A table without a "monsters" list is read as an empty one, which gives the default stats and no
// error. The archers' version works the same way.
UnitStats monsterStats(const data::Json& table, int level) {
    return stats(table.value("monsters", data::Json::array()), level);
}
UnitStats warriorStats(const data::Json& table, int level) {
    return stats(table.value("warriors", data::Json::array()), level);
}

engine::Template coinTextTemplate() {
    return engine::Template("CoinText", [](engine::Object& o) {
        o.add<game::CoinPopup>();
        auto& coin = shapeChild(o, "Coin", engine::ShapeKind::Cylinder, {0, 1.6f, 0}, {0.3f, 0.06f, 0.3f},
                                {1, 0.84f, 0.1f, 1});
        // The flat cylinder lies with its round faces up and down, so a quarter turn about x
        // stands the coin on its edge.
        coin.setLocalEulerAngles({90, 0, 0});
    });
}

// Builds one monster under `parent` and returns its root object, which carries the wheel_Smonster
// script. The level sets the size, the number of spikes, the names and the table row. Only the
// table row is clamped, so a level beyond the table still grows the figure.
engine::Object& monsterFigure(engine::Object& parent, const data::Json& table, int level, bool enemy,
                              const engine::Template& coinText) {
    UnitStats s = monsterStats(table, level);
    auto& o = parent.createChild("Monster" + std::to_string(level));
    o.setTag(enemy ? "Enemy" : "Player");
    // Figures are modelled facing +z, where the eyes and belly are, so a half turn makes the enemy
    // face the player's side.
    if (enemy) o.setLocalEulerAngles({0, 180, 0});
    // Level 1 gives 1.4 * 0.60 = 0.84 and level 10 gives 1.4 * 1.05 = 1.47. Every part below is a
    // multiple of this size, so the proportions hold at each level.
    float size = kFigureScale * (0.55f + 0.05f * static_cast<float>(level));
    Color skin = enemy ? kEnemyRed : s.colour;
    auto& model = o.createChild("Model");
    auto& body = shapeChild(model, "Body", engine::ShapeKind::Sphere, {0, size * 0.55f, 0},
                            {size, size * 0.9f, size}, skin);
    // The belly is the skin colour made lighter by 0.25 per channel, capped at 1 so that bright
    // skins stay in range.
    shapeChild(
        model, "Belly", engine::ShapeKind::Sphere, {0, size * 0.5f, size * 0.22f},
        {size * 0.6f, size * 0.6f, size * 0.6f},
        {std::min(1.f, skin.r + 0.25f), std::min(1.f, skin.g + 0.25f), std::min(1.f, skin.b + 0.25f), 1});
    for (float side : {-1.f, 1.f}) {
        shapeChild(model, side < 0 ? "EyeL" : "EyeR", engine::ShapeKind::Sphere,
                   {side * size * 0.2f, size * 0.8f, size * 0.4f}, {size * 0.18f, size * 0.18f, size * 0.1f},
                   kWhite);
        shapeChild(model, side < 0 ? "PupilL" : "PupilR", engine::ShapeKind::Sphere,
                   {side * size * 0.2f, size * 0.8f, size * 0.46f},
                   {size * 0.08f, size * 0.08f, size * 0.05f}, kDark);
        auto& horn = shapeChild(model, side < 0 ? "HornL" : "HornR", engine::ShapeKind::Capsule,
                                {side * size * 0.3f, size * 1.0f, 0},
                                {size * 0.12f, size * 0.4f, size * 0.12f}, kHorn);
        // The sign follows the side, so the two horns mirror each other and both lean outwards.
        horn.setLocalEulerAngles({0, 0, -side * 25});
        shapeChild(model, side < 0 ? "FootL" : "FootR", engine::ShapeKind::Box,
                   {side * size * 0.25f, size * 0.1f, size * 0.1f}, {size * 0.25f, size * 0.2f, size * 0.35f},
                   skin);
    }
    // Spikes along the back, one more every other level: the higher levels look fiercer.
    for (int i = 0; i < 1 + level / 2; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(1 + level / 2);
        auto& spike = shapeChild(model, "Spike", engine::ShapeKind::Box,
                                 {0, size * (1.0f - 0.25f * t), -size * (0.1f + 0.35f * t)},
                                 {size * 0.08f, size * 0.2f, size * 0.2f}, kHorn);
        spike.setLocalEulerAngles({45, 0, 0});
    }
    // The box is 1.25 sizes high and should stand on the ground, so its middle is 0.625 up. The
    // offset counts from the body, which sits at 0.55, and comes to 0.075 sizes.
    dressFigure(model, body, "BattleMonster" + std::to_string(level),
                {size * 1.3f, size * 1.25f, size * 1.2f}, {0, size * 0.625f - size * 0.55f, 0});
    auto& m = o.add<game::wheel_Smonster>();
    m.damage = s.damage;
    m.health = s.health;
    m.hit_coin = s.hit_coin;
    m.is_enemy = enemy;
    m.text_pref = coinText;
    // Slightly more than half the body's width: about 0.46 for a level 1 monster of size 0.84.
    m.bodyRadius = size * 0.55f;
    healthBar(o, size * 1.45f, m.canvas_parrent, m.bar_field);
    auto& death = o.createChild("DeathEffect").add<engine::ParticleEffect>();
    death.playOnAwake = false;
    death.duration = 0.8f;
    m._partical = death;
    return o;
}

// Builds one archer along the same lines as a monster. Here the parts keep life-size measures and
// the model object carries the scale, so whatever hangs on the unit itself must be multiplied by
// kFigureScale to line up with it.
engine::Object& warriorFigure(engine::Object& parent, const data::Json& table, int level, bool enemy,
                              const engine::Template& coinText) {
    UnitStats s = warriorStats(table, level);
    auto& o = parent.createChild("Warrior" + std::to_string(level));
    if (enemy) o.setLocalEulerAngles({0, 180, 0});
    Color cloth = enemy ? kEnemyRed : s.colour;
    float h = 1.0f + 0.04f * static_cast<float>(level);
    auto& model = o.createChild("Model");
    model.setLocalScale({kFigureScale, kFigureScale, kFigureScale});
    shapeChild(model, "Legs", engine::ShapeKind::Box, {0, h * 0.22f, 0}, {0.32f, h * 0.44f, 0.2f},
               {0.3f, 0.25f, 0.2f, 1});
    auto& tunic = shapeChild(model, "Tunic", engine::ShapeKind::Capsule, {0, h * 0.6f, 0},
                             {0.4f, h * 0.5f, 0.3f}, cloth);
    shapeChild(model, "Head", engine::ShapeKind::Sphere, {0, h * 0.95f, 0}, {0.26f, 0.26f, 0.26f},
               {0.95f, 0.8f, 0.65f, 1});
    // The helmet turns from grey to gold at level 5, a mark that also shows on enemies, whose
    // clothes are red at every level.
    shapeChild(model, "Helmet", engine::ShapeKind::Cylinder, {0, h * 1.05f, 0}, {0.3f, 0.1f, 0.3f},
               level >= 5 ? Color{0.9f, 0.75f, 0.2f, 1} : Color{0.6f, 0.6f, 0.65f, 1});
    auto& bow = shapeChild(model, "Bow", engine::ShapeKind::Capsule, {0.28f, h * 0.65f, 0.15f},
                           {0.06f, 0.8f, 0.06f}, kWood);
    bow.setLocalEulerAngles({0, 0, 0});
    shapeChild(model, "Quiver", engine::ShapeKind::Cylinder, {-0.1f, h * 0.7f, -0.18f}, {0.12f, 0.4f, 0.12f},
               kWood);
    // The box is given in metres and ignores the model's scale, so both vectors are multiplied by
    // it. The middle of the box is at 0.56 h and the tunic at 0.6 h, hence the small step down.
    dressFigure(model, tunic, "BattleArcher" + std::to_string(level),
                Vec3{0.65f, h * 1.12f, 0.55f} * kFigureScale,
                Vec3{0, h * 0.56f - h * 0.6f, 0} * kFigureScale);
    auto& w = o.add<game::wheel_Swarrior>();
    w.damage = s.damage;
    w.health = s.health;
    w.hit_coin = s.hit_coin;
    w.time_between_hit = s.time_between_hit;
    w.is_enemy = enemy;
    w.text_pref = coinText;
    // The arrow on the bow sits at the bow's own x and height, a little further forward. It starts
    // hidden and is shown through arrow_animation.
    auto& nocked = shapeChild(o, "ArrowOnBow", engine::ShapeKind::Box,
                              Vec3{0.28f, h * 0.65f, 0.3f} * kFigureScale, {0.04f, 0.04f, 0.5f}, kWood);
    nocked.setActive(false);
    w.arrow_animation = nocked;
    // Three arrows are made in advance and kept inactive, so shooting can reuse them without
    // creating objects. Each points along +z, with the tip in front and the feathers behind, and
    // starts where the nocked arrow is.
    for (int i = 0; i < 3; ++i) {
        auto& arrow = o.createChild("Arrow");
        arrow.setLocalPosition(Vec3{0.28f, h * 0.65f, 0.3f} * kFigureScale);
        shapeChild(arrow, "Shaft", engine::ShapeKind::Box, {0, 0, 0}, {0.04f, 0.04f, 0.55f}, kWood);
        shapeChild(arrow, "Tip", engine::ShapeKind::Box, {0, 0, 0.3f}, {0.08f, 0.08f, 0.1f},
                   {0.7f, 0.7f, 0.75f, 1});
        shapeChild(arrow, "Feathers", engine::ShapeKind::Box, {0, 0, -0.25f}, {0.1f, 0.02f, 0.1f}, kWhite);
        arrow.add<game::wheel_Sweapon>();
        arrow.setActive(false);
        w.arrows.emplace_back(arrow);
    }
    healthBar(o, h * 1.35f * kFigureScale, w.canvas_parrent, w.bar_field);
    return o;
}

// Makes one template per entry of "levels", named from Level1 up; a table without levels gives an
// empty vector. No figure is built here: that happens when a template's function is run on a root
// object.
std::vector<engine::Template> levelTemplates(const data::Json& table) {
    std::vector<engine::Template> out;
    data::Json levels = table.value("levels", data::Json::array());
    engine::Template coin = coinTextTemplate();
    for (size_t i = 0; i < levels.size(); ++i) {
        data::Json formation = levels[i];
        // The table, the formation and the coin template are captured by value, so the templates
        // stay valid after this function and its caller's table are gone.
        out.emplace_back("Level" + std::to_string(i + 1), [table, formation, coin](engine::Object& root) {
            auto& roster = root.add<game::Gunfirelevel_manager>();
            auto spot = [](const data::Json& unit) {
                // A position is [x, z] on the ground. [2, 7] becomes (2, 0, 7), [2] becomes (2, 0,
                // 5), and a missing or empty one becomes (0, 0, 5).
                data::Json at = unit.value("at", data::Json::array());
                float x = at.size() > 0 ? at[0].get<float>() : 0, z = at.size() > 1 ? at[1].get<float>() : 5;
                return Vec3{x, 0, z};
            };
            for (const auto& unit : formation.value("monsters", data::Json::array())) {
                // Formations hold enemies only, so the flag is fixed to true for monsters and
                // archers alike. Each figure's script goes into the roster, which is how the level
                // knows its units.
                auto& f = monsterFigure(root, table, data::integer(unit, "level", 1), true, coin);
                f.setLocalPosition(spot(unit));
                roster.list_monster.emplace_back(f.get<game::wheel_Smonster>());
            }
            for (const auto& unit : formation.value("warriors", data::Json::array())) {
                auto& f = warriorFigure(root, table, data::integer(unit, "level", 1), true, coin);
                f.setLocalPosition(spot(unit));
                roster.list_warrior.emplace_back(f.get<game::wheel_Swarrior>());
            }
        });
    }
    return out;
}

}  // namespace scenes::battle
