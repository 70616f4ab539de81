#pragma once
// The wheel battle's two scenes: the start screen with its loading bar ("spin_Start") and the battle
// itself ("spin_GamePlay"): the squad grid, the enemy formations, the screens.
#include "engine/core/template.h"
#include "engine/core/world.h"
#include "game/battle/mini_boss_gm.h"
#include "scenes/data/tables.h"
#include "scenes/shapes.h"

namespace scenes::battle {

inline constexpr const char* kStartScene = game::kBattleStartScene;
inline constexpr const char* kSceneName = game::kBattleScene;

void buildStart(engine::World& world);
void build(engine::World& world);

// ---- the pieces ----
inline constexpr engine::Color kEnemyRed{0.85f, 0.18f, 0.15f, 1};
inline constexpr engine::Color kWhite{0.97f, 0.97f, 0.97f, 1};
inline constexpr engine::Color kDark{0.1f, 0.1f, 0.12f, 1};
inline constexpr engine::Color kHorn{0.95f, 0.90f, 0.75f, 1};
inline constexpr engine::Color kWood{0.55f, 0.35f, 0.18f, 1};
// The screens' buttons: fight, buy, the quieter ones, and the veil over a locked card.
inline constexpr engine::Color kFight{0.85f, 0.2f, 0.15f, 1};
inline constexpr engine::Color kBuy{0.2f, 0.65f, 0.3f, 1};
inline constexpr engine::Color kGrey{0.45f, 0.45f, 0.5f, 1};
inline constexpr engine::Color kLock{0.05f, 0.05f, 0.08f, 0.75f};
inline constexpr int kCadreLayer = 8;
inline constexpr int kGroundLayer = 9;

/// The stats of a unit level from the table.
struct UnitStats {
    int damage = 1, health = 10, hit_coin = 1;
    float time_between_hit = 1.2f;
    engine::Color colour = engine::Color::white();
};
UnitStats monsterStats(const data::Json& table, int level);
UnitStats warriorStats(const data::Json& table, int level);

/// A monster figure of that level, its body tagged "Player" or "Enemy".
engine::Object& monsterFigure(engine::Object& parent, const data::Json& table, int level, bool enemy,
                              const engine::Template& coinText);
/// A warrior figure with its bow and three arrows.
engine::Object& warriorFigure(engine::Object& parent, const data::Json& table, int level, bool enemy,
                              const engine::Template& coinText);
/// The coins of a hit, floating up over the unit.
engine::Template coinTextTemplate();
/// The formation of each level, in order.
std::vector<engine::Template> levelTemplates(const data::Json& table);

}  // namespace scenes::battle
