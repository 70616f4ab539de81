/*
 * Runs the units of a battle: monsters chase a target and trade blows on contact, warriors release
 * arrows on a timer, and arrows home in on their target and deal damage on arrival. Damage goes
 * through loseHealth, which reports a death once; the dead unit then leaves its side's active
 * list, where the others look for their next target. Chasing, shooting and arrow flight also
 * depend on the controller's game_run. Hits by the player's side pay coins through coinReward.
 */
#include "game/battle/units.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/tween/tweens.h"
#include "game/battle/coin_popup.h"
#include "game/battle/gunfire_ui.h"
#include "game/battle/mini_boss_gm.h"
#include "game/battle/sides.h"
#include "game/battle/squad.h"

namespace game {

namespace {

constexpr float kGravity = 9.81f;
constexpr float kBodyMass = 10;  // kilograms: the death throw's impulse over this mass is its speed
constexpr float kTurnSeconds = 0.5f;

engine::Vec3 flat(engine::Vec3 v) { return {v.x, 0, v.z}; }

void showBar(const engine::Handle<engine::Object>& holder, bool shown) {
    if (holder) holder->setActive(shown);
}

// Callers pass is_enemy for their own side and its negation for their opponents. The result is
// null while that side's handle is empty, so it has to be checked.
BattleSide* sideOf(bool isEnemy, const engine::Handle<wheel_Splayers>& players,
                   const engine::Handle<Gunfire_Senemies>& enemies) {
    if (isEnemy) return enemies.get();
    return players.get();
}

/// Tips a dead unit over, a little each frame, until it lies on its side.
void tipOver(engine::Object& o, float& fallen) {
    if (fallen >= 90) return;
    // The tilt runs at 300 degrees a second, and the last step is cut so that the total ends at
    // 90. At 60 frames a second that is 5 degrees a frame for 18 frames.
    float step = std::min(90 - fallen, 300 * o.world().time().deltaTime);
    fallen += step;
    o.rotate({0, 0, step});
}

}  // namespace

void HealthBar::set(engine::Object* fill, float amount) {
    if (!fill) return;
    // Health can drop below zero: 30 of 100 less a blow of 50 gives -0.2, which would turn the bar
    // inside out instead of emptying it.
    amount = std::clamp(amount, 0.f, 1.f);
    engine::Vec3 s = fill->localScale();
    fill->setLocalScale({amount, s.y, s.z});
}

// A missing controller counts as a stopped battle.
bool battleRuns(const engine::Handle<MiniBoss_Scontroller>& controller) {
    return controller && controller->game_run;
}

// The coins are paid even when the template is empty and no text appears. The text is a child of
// the unit, shifted sideways by a random amount so that texts from quick hits don't all lie on one
// spot. Without the battle UI the sum goes straight into the saved "coin" value.
void coinReward(engine::World& world, engine::Object& unit, const engine::Template& pref, int coins) {
    if (pref) {
        auto& text = world.instantiate(pref, unit.position(), engine::Quat{}, &unit);
        engine::Vec3 p = text.localPosition();
        text.setLocalPosition({world.random().floatInclusive(-1, 1), p.y, p.z});
        if (auto* popup = text.getInChildren<CoinPopup>()) popup->show(std::to_string(coins) + "$");
    }
    if (auto* ui = Gunfire_UI::instance.get()) {
        ui->spin_Wcalcul_total_coin_in_level(coins);
        ui->spin_Wincrease_money(coins);
    } else {
        setBattleInt(world, "coin", battleInt(world, "coin") + coins);
    }
}

// ---- both kinds ----

void BattleUnit::findScripts() {
    // Handles already set are kept, so this can run in both awake and start; the second call fills
    // what wasn't there yet during the first.
    if (!Players_script) Players_script = wheel_Splayers::instance;
    if (!enemies_script) {
        if (auto* e = world().findComponent<Gunfire_Senemies>(true))
            enemies_script = engine::Handle<Gunfire_Senemies>(*e);
    }
    if (!game_controller_script) game_controller_script = MiniBoss_Scontroller::Instance;
}

// True just for the blow that kills, so callers run their death steps once. With health 30 and
// blows of 20, the first leaves 10 and returns false, the second leaves -10 and returns true, and
// a third is ignored because active is now false.
bool BattleUnit::loseHealth(int nbr) {
    if (!active) return false;
    health -= nbr;
    HealthBar::set(bar_field.get(), static_cast<float>(health) / static_cast<float>(std::max(1, max_health)));
    if (health > 0) return false;
    active = false;
    return true;
}

// ---- monsters ----

void wheel_Smonster::awake() { findScripts(); }

void wheel_Smonster::start() {
    findScripts();
    max_health = health;
    // These two are overwritten here, so values given to them before start don't last.
    reverseDistance = 1;
    reverseDuration = 0.5f;
    if (!cm) cm = engine::Handle<engine::Object>(world().findWithTag("MainCamera"));
    if (!collideParticle) {
        if (auto* o = world().find("CollideParticle"))
            collideParticle = engine::Handle<engine::ParticleEffect>(o->get<engine::ParticleEffect>());
    }
    showBar(canvas_parrent, false);
}

void wheel_Smonster::spin_Wset_destination(engine::Object& tar) {
    agent.on = true;
    spin_Wanimate_monster("run");
    target = engine::Handle<engine::Object>(tar);
    // This is a snapshot of the position; update refreshes it while the monster chases and the
    // battle runs.
    agent.destination = tar.position();
}

void wheel_Smonster::spin_Wanimate_monster(const std::string& name_anim) {
    if (name_anim == current_anim) return;
    current_anim = name_anim;
}

void wheel_Smonster::StartBattleHandler() {
    showBar(canvas_parrent, true);
    HealthBar::set(bar_field.get(), static_cast<float>(health) / static_cast<float>(std::max(1, max_health)));
}

void wheel_Smonster::StartBattleHandlerSC() {
    // Every body here touches by distance already (bodyRadius); there is no collider to add.
}

// Freezing leaves active alone: a living frozen monster no longer walks, but its touchCheck still
// runs and other monsters can still bump into it.
void wheel_Smonster::freeze() {
    agent.on = false;
    frozen = true;
    stopRoutine("resume");
    showBar(canvas_parrent, false);
}

void wheel_Smonster::throwAway() {
    if (thrown) return;
    agent.on = false;
    thrown = true;
    stopRoutine("resume");
    auto& r = world().random();
    float a = static_cast<float>(r.rangeInclusive(-4, 0)), b = static_cast<float>(r.rangeInclusive(-4, 0));
    // A mirror for the player's side, so the dead fly away from the field's middle, not into it.
    float away = is_enemy ? -1.f : 1.f;
    // With magnitude 50 and a = -2, an enemy gets 50 * -2 * -1 / 10 = 10 along x and a player's
    // monster -10. The upward 4 lifts a body from the ground by about 0.8 and brings it down after
    // about 0.8 seconds.
    throwVelocity =
        engine::Vec3{magnitude * a * away, 0, magnitude * b * away} * (1 / kBodyMass) + engine::Vec3{0, 4, 0};
    showBar(canvas_parrent, false);
}

void wheel_Smonster::spin_Wdecrease_health(int nbr) {
    if (!loseHealth(nbr)) return;
    agent.on = false;
    const char* ownTag = is_enemy ? "Enemy" : "Player";
    if (BattleSide* side = sideOf(is_enemy, Players_script, enemies_script))
        side->spin_Wremove_from_active_monsters(*this);
    // The sweep covers all dead monsters found under this side's tag, not just this one; throwAway
    // skips those already thrown.
    for (engine::Object* body : world().findAllWithTag(ownTag)) {
        if (auto* m = body->get<wheel_Smonster>(); m && m->health <= 0) m->throwAway();
    }
    if (_partical) _partical->play();
    spin_Wanimate_monster("die");
}

void wheel_Smonster::spin_Winstantiate_text_coin(engine::Object& enemy, const engine::Template& pref) {
    coinReward(world(), enemy, pref, hit_coin);
}

// Both monsters of a touching pair get here from their own touchCheck, but the blows are dealt
// just in the branch where the other one is tagged Enemy and this one isn't. The enemy's own call
// only knocks it back, so one contact costs health once. Monsters of the same side ignore each
// other.
void wheel_Smonster::spin_Wbump(engine::Object& other) {
    bool iAmEnemy = object().compareTag("Enemy");
    bool iAmPlayer = object().compareTag("Player");
    auto* them = other.get<wheel_Smonster>();
    if (!them) return;
    auto knockBack = [&] {
        engine::Vec3 away = flat(object().position() - other.position());
        float len = away.length();
        // Two bodies on the same spot have no direction between them; the zero vector avoids a
        // division by zero and leaves the monster where it is.
        engine::Vec3 dir = len > 0 ? away * (1 / len) : engine::Vec3{};
        agent.destination = object().position() + dir * reverseDistance;
        stopRoutine("resume");
        startRoutine("resume", resume());
    };
    if (other.compareTag("Enemy") && !iAmEnemy) {
        if (collideParticle) collideParticle->play();
        if (cm)
            world().service<engine::Tweens>().shakePosition(*cm, duration, strength, vibrato, randomness,
                                                            true);
        // Both monsters lose this one's damage: with damage 20, each loses 20, whatever the
        // other's own damage is.
        int blow = damage;
        spin_Wdecrease_health(blow);
        them->spin_Wdecrease_health(blow);
        spin_Winstantiate_text_coin(other, them->text_pref);
        knockBack();
    } else if (other.compareTag("Player") && !iAmPlayer) {
        knockBack();
    }
}

engine::Routine wheel_Smonster::resume() {
    // While chasing_ is off, update neither replaces the knock-back destination with the target's
    // position nor turns the monster, so it backs away still facing its foe. A new bump restarts
    // the routine, and the pause counts from the latest one.
    chasing_ = false;
    co_await engine::Wait{reverseDuration};
    chasing_ = true;
    if (target) agent.destination = target->position();
}

void wheel_Smonster::retarget() {
    auto* t = target ? target->get<wheel_Smonster>() : nullptr;
    if (!t || t->active) return;
    // Its quarry died: it runs at another one of that side, or stands when there is none.
    BattleSide* foes = sideOf(!is_enemy, Players_script, enemies_script);
    // Monsters are preferred as the next target. Just the player's monsters go on to warriors once
    // no monster is left; an enemy monster stops instead.
    wheel_Smonster* next = foes ? foes->spin_Wget_active_monster() : nullptr;
    if (next) {
        spin_Wset_destination(next->object());
    } else if (auto* w = foes && !is_enemy ? foes->spin_Wget_active_warrior() : nullptr) {
        spin_Wset_destination(w->object());
    } else {
        target.reset();
        agent.on = false;
        spin_Wanimate_monster("idle");
    }
}

void wheel_Smonster::update() {
    float dt = world().time().deltaTime;
    if (thrown) {
        // The position moves with the old velocity before gravity is applied. The ground is at
        // height 0: there the vertical speed is cleared so it can't build up, and the body slides
        // on, losing a tenth of its speed each frame.
        engine::Vec3 p = object().position() + throwVelocity * dt;
        throwVelocity.y -= kGravity * dt;
        if (p.y <= 0) {
            p.y = 0;
            throwVelocity = throwVelocity * 0.9f;
            throwVelocity.y = 0;
        }
        object().setPosition(p);
        tipOver(object(), fallen_);
        return;
    }
    if (!active) {
        tipOver(object(), fallen_);
        return;
    }
    if (!frozen && agent.on) {
        if (chasing_ && battleRuns(game_controller_script)) {
            retarget();
            if (target) agent.destination = target->position();
        }
        // Asked again because retarget switches the agent off when it finds nobody left to chase.
        if (agent.on) {
            engine::Vec3 to = flat(agent.destination - object().position());
            float len = to.length();
            float step = agent.speed * dt;
            if (len > 1e-4f) {
                engine::Vec3 dir = to * (1 / len);
                // Capping the step at the remaining distance prevents overshooting: at speed 5 and
                // a 0.02 second frame the step is 0.1, but with 0.04 left it moves 0.04.
                object().setPosition(object().position() + dir * std::min(step, len));
                if (chasing_) object().setRotation(engine::Quat::lookRotation(dir));
            }
        }
    }
    touchCheck();
}

// touching_ holds the bodies already in contact, so a bump happens when contact begins and not on
// every frame of it. With both radii 0.5, contact begins at a distance of 1.0 and is forgotten
// beyond 1.05; the small gap keeps a pair at the edge from bumping over and over.
void wheel_Smonster::touchCheck() {
    std::erase_if(touching_, [&](const engine::Handle<engine::Object>& h) {
        return !h || flat(h->position() - object().position()).length() > 2 * bodyRadius + 0.05f;
    });
    for (const char* tag : {"Player", "Enemy"}) {
        for (engine::Object* body : world().findAllWithTag(tag)) {
            if (body == &object() || !body->activeInHierarchy()) continue;
            auto* m = body->get<wheel_Smonster>();
            if (!m || m->thrown || (!m->active && !m->frozen)) continue;
            if (flat(body->position() - object().position()).length() > bodyRadius + m->bodyRadius) continue;
            bool known =
                std::any_of(touching_.begin(), touching_.end(),
                            [&](const engine::Handle<engine::Object>& h) { return h.get() == body; });
            if (known) continue;
            touching_.emplace_back(*body);
            spin_Wbump(*body);
            // The bump may have killed this monster; going on would let it strike further bodies
            // after its death.
            if (thrown || !active) return;
        }
    }
}

// ---- warriors ----

void wheel_Swarrior::awake() { findScripts(); }

void wheel_Swarrior::start() {
    findScripts();
    max_health = health;
    // While active is false, loseHealth ignores hits, shooting ends and update tips the warrior
    // over.
    active = true;
    showBar(canvas_parrent, false);
    if (arrow_animation) arrow_animation->setActive(false);
}

void wheel_Swarrior::StartBattleHandler() {
    showBar(canvas_parrent, true);
    HealthBar::set(bar_field.get(), static_cast<float>(health) / static_cast<float>(std::max(1, max_health)));
}

// The name also controls the shooting: "hit" starts the routine and any other name stops it. A
// repeated name returns early, so a second "hit" doesn't restart the timing.
void wheel_Swarrior::spin_Wanimate_warrior(const std::string& name_anim) {
    if (name_anim == current_anim) return;
    world().log().info("name_anim :" + name_anim);
    current_anim = name_anim;
    if (current_anim == "hit") {
        startRoutine("shooting", shooting());
    } else {
        stopRoutine("shooting");
    }
}

// One shot takes time_between_hit: with 2 seconds, the held arrow appears after 1 and flies after
// 2. The state is tested again after each wait because the warrior may have died or changed
// animation meanwhile.
engine::Routine wheel_Swarrior::shooting() {
    while (active && current_anim == "hit") {
        co_await engine::Wait{time_between_hit * 0.5f};
        if (!active || current_anim != "hit") break;
        spin_Wactive_arrow();
        co_await engine::Wait{time_between_hit * 0.5f};
        if (!active || current_anim != "hit" || !battleRuns(game_controller_script)) break;
        spin_Wfight_arrow();
    }
}

void wheel_Swarrior::spin_Wactive_arrow() {
    if (arrow_animation) arrow_animation->setActive(true);
}

void wheel_Swarrior::spin_Wfight_arrow() {
    battleSound(world(), "arrow");
    BattleSide* foes = sideOf(!is_enemy, Players_script, enemies_script);
    engine::Object* chosen = nullptr;
    if (foes) {
        if (auto* m = foes->spin_Wget_active_monster()) {
            chosen = &m->object();
        } else if (auto* w = foes->spin_Wget_active_warrior()) {
            chosen = &w->object();
        }
    }
    // No foe is left. A player's warrior then sets its side's active warriors to "win", itself
    // included if listed, which also stops their shooting; an enemy warrior does nothing.
    if (!chosen) {
        if (is_enemy) return;
        if (Players_script) {
            for (auto& w : Players_script->list_active_warriors)
                if (w) w->spin_Wanimate_warrior("win");
        }
        if (enemies_script) {
            for (auto& w : enemies_script->list_active_warriors)
                if (w) w->spin_Wanimate_warrior("die");
        }
        return;
    }
    // An empty list has to stop here: the clamp below would get an upper bound of -1 and the
    // modulo would divide by zero.
    if (arrows.empty()) {
        world().log().error("warrior '" + object().name() + "' has no arrows");
        return;
    }
    target = engine::Handle<engine::Object>(*chosen);
    if (arrow_animation) arrow_animation->setActive(false);
    current_arrow_index = std::clamp(current_arrow_index, 0, static_cast<int>(arrows.size()) - 1);
    if (engine::Object* arrow = arrows[static_cast<size_t>(current_arrow_index)].get()) {
        arrow->setActive(true);
        if (auto* weapon = arrow->get<wheel_Sweapon>()) {
            engine::Component* unit = chosen->get<wheel_Smonster>();
            if (!unit) unit = chosen->get<wheel_Swarrior>();
            weapon->enemy = engine::Handle<engine::Component>(unit);
            weapon->damage = damage;
            if (!is_enemy) weapon->hit_coin = hit_coin;
            weapon->is_enemy = is_enemy;
            if (auto* m = chosen->get<wheel_Smonster>()) weapon->text_pref = m->text_pref;
            if (auto* w = chosen->get<wheel_Swarrior>()) weapon->text_pref = w->text_pref;
            weapon->spin_Wstart_follow(chosen);
        }
    }
    // Arrows take turns, with three of them 0, 1, 2, 0. One still in flight when its turn returns
    // is aimed at the new target from where it is.
    current_arrow_index = (current_arrow_index + 1) % static_cast<int>(arrows.size());
}

void wheel_Swarrior::spin_Wdecrease_health(int nbr) {
    if (!loseHealth(nbr)) return;
    HealthBar::set(bar_field.get(), 0);
    showBar(canvas_parrent, false);
    if (BattleSide* side = sideOf(is_enemy, Players_script, enemies_script))
        side->spin_Wremove_from_active_warriors(*this);
    spin_Wanimate_warrior("die");
}

void wheel_Swarrior::turnToTarget() {
    // A player's warrior turns its parent object when it has one; an enemy turns itself. The
    // target has to be set, which update checks before calling.
    engine::Object& turner = (!is_enemy && object().parent()) ? *object().parent() : object();
    engine::Vec3 to = flat(target->position() - turner.position());
    if (to.length() < 1e-4f) return;
    engine::Quat want = engine::Quat::lookRotation(to * (1 / to.length()));
    // This is a share of the angle still left, so the turn slows towards its end: a 0.02 second
    // frame covers 4 percent of it. The cap at 1 keeps long frames from turning too far.
    float t = std::min(1.f, world().time().deltaTime / kTurnSeconds);
    turner.setRotation(engine::slerp(turner.rotation(), want, t));
}

void wheel_Swarrior::update() {
    if (!active) {
        tipOver(object(), fallen_);
        return;
    }
    if (target && battleRuns(game_controller_script)) turnToTarget();
}

// ---- arrows ----

void wheel_Sweapon::start() {
    first_pos = object().localPosition();
    if (!game_controller_script) game_controller_script = MiniBoss_Scontroller::Instance;
}

// The argument isn't used: the flight follows enemy, which the warrior sets before this call. The
// controller is looked up here too, since without one the next update would count the battle as
// stopped and hide the arrow.
void wheel_Sweapon::spin_Wstart_follow(engine::Object* /*tr*/) {
    if (!game_controller_script) game_controller_script = MiniBoss_Scontroller::Instance;
    is_active = true;
}

void wheel_Sweapon::putBack() {
    // The resting place is a local position, so the arrow returns to its place under its parent
    // even if that has moved or turned.
    object().setLocalPosition(first_pos);
    is_active = false;
    object().setActive(false);
}

void wheel_Sweapon::update() {
    if (!is_active) return;
    if (!battleRuns(game_controller_script)) {
        is_active = false;
        object().setActive(false);
        return;
    }
    engine::Component* unit = enemy.get();
    if (!unit) {
        putBack();
        return;
    }
    // The goal is read anew each frame, so the arrow follows a moving target.
    engine::Vec3 goal = unit->object().position();
    engine::Vec3 to = goal - object().position();
    float len = to.length();
    float step = kSpeed * world().time().deltaTime;
    if (len > 1e-5f) {
        engine::Vec3 dir = to * (1 / len);
        object().setPosition(object().position() + dir * std::min(step, len));
        object().setRotation(engine::Quat::lookRotation(dir));
    }
    if ((goal - object().position()).length() <= kReach) spin_Won_reached();
}

void wheel_Sweapon::spin_Won_reached() {
    // putBack clears is_active, so a second call for the same flight deals no damage and pays
    // nothing.
    if (battleRuns(game_controller_script) && is_active) {
        engine::Component* unit = enemy.get();
        if (auto* m = dynamic_cast<wheel_Smonster*>(unit)) {
            if (m->active) m->spin_Wdecrease_health(damage);
        } else if (auto* w = dynamic_cast<wheel_Swarrior*>(unit)) {
            if (w->active) w->spin_Wdecrease_health(damage);
        }
        if (!is_enemy && unit) spin_Winstantiate_text_coin(text_pref);
    }
    putBack();
}

void wheel_Sweapon::spin_Winstantiate_text_coin(const engine::Template& pref) {
    if (engine::Component* unit = enemy.get()) coinReward(world(), unit->object(), pref, hit_coin);
}

}  // namespace game
