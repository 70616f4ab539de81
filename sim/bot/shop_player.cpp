/*
 * Plays the shop scene by setting input on the engine's input service and stepping the world, so a
 * tap, a turn or a walk costs game time. Widget moves resolve a path to an object, check that the
 * touch would really reach it, then press and release. Looking and walking are feedback loops:
 * each frame measures the remaining error, sets the axes for one step and runs it, up to a frame
 * limit. A move that cannot be done is reported through fail() and does not throw, so callers go
 * on unless they check the result.
 */
#include "sim/bot/shop_player.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <numbers>

#include "engine/format/format.h"
#include "engine/platform/platform.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_service.h"
#include "scenes/scenes.h"
#include "scenes/settings.h"

namespace bot {

namespace {
constexpr float kDegrees = 180.f / std::numbers::pi_v<float>;

std::string where(engine::Vec3 p) {
    return engine::format::general(p.x) + ", " + engine::format::general(p.y) + ", " +
           engine::format::general(p.z);
}

}  // namespace

// The handler and the clock are set before load() runs, because load() reads the clock.
ShopPlayer::ShopPlayer(uint64_t seed, FailureHandler onFailure, std::optional<engine::DateTime> clock)
    : w(seed), onFailure_(std::move(onFailure)), clock_(clock) {
    load();
}

void ShopPlayer::fail(const std::string& what) {
    if (onFailure_) {
        onFailure_(what);
    } else {
        failures_.push_back(what);
    }
}

// Order matters here: the settings file, the clock, the UI service and the scene registrations are
// all in place before the first scene loads. The temporary stream closes at the end of its
// statement, so the file is complete by then. Opening it truncates it, so a restart replaces
// whatever settings were there, and a given clock is set to the same start again.
void ShopPlayer::load() {
    // A day played through the shop's own inputs: no interstitial comes over the counter meanwhile.
    std::ofstream(w.dataDir() / scenes::kSettingsFile) << R"({"ads": "off"})";
    if (clock_) w->service<engine::Platform>().useGameTimeClock(*clock_);
    w->service<engine::UiService>();  // routes touches to the widgets, as the desktop client does
    scenes::registerAll(w.world());
    w->loadScene(scenes::kFirstScene);
    w.step();
}

void ShopPlayer::restart() {
    w.restart();
    load();
}

game::PlayerController& ShopPlayer::body() {
    if (!body_) body_ = engine::Handle<game::PlayerController>(w->findComponent<game::PlayerController>());
    return *body_;
}

// Matches the first name against the roots and leaves the rest to the root's own find(): "A/B/C"
// looks for "B/C" under a root "A". When several roots share the name, each is tried until one
// holds the rest.
engine::Object* ShopPlayer::find(std::string_view path) {
    size_t slash = path.find('/');
    for (engine::Object* r : w->roots()) {
        if (r->name() != path.substr(0, slash)) continue;
        if (slash == std::string_view::npos) return r;
        if (engine::Object* o = r->find(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

engine::Object& ShopPlayer::at(std::string_view path) {
    if (engine::Object* o = find(path)) return *o;
    fail("no object at " + std::string(path));
    return w->create("missing");
}

bool ShopPlayer::shown(std::string_view path) {
    engine::Object* o = find(path);
    return o && o->activeInHierarchy();
}

std::string ShopPlayer::text(std::string_view path) {
    auto* t = at(path).get<engine::Text>();
    return t ? t->text : "<no text>";
}

bool ShopPlayer::tap(std::string_view path, float seconds) { return press(path, {0.5f, 0.5f}, seconds); }

bool ShopPlayer::tapAt(std::string_view path, engine::Vec2 fraction) { return press(path, fraction, kDt); }

// The fraction is applied in the widget's local box before the transform to the screen: with
// corners (-100, -20) and (100, 20), the fraction (0.25, 0.5) gives the local point (-50, 0).
bool ShopPlayer::press(std::string_view path, engine::Vec2 fraction, float seconds) {
    engine::Object& o = at(path);
    auto& ui = w->service<engine::UiService>();
    auto box = engine::boxOf(o, ui.screenSize());
    if (!box || !o.activeInHierarchy()) {
        fail(std::string(path) + " is not on screen");
        return false;
    }
    engine::Vec2 lo = box->localMin(), hi = box->localMax();
    engine::Vec2 c =
        box->toScreen.apply({lo.x + (hi.x - lo.x) * fraction.x, lo.y + (hi.y - lo.y) * fraction.y});
    engine::UiTarget target = ui.topmostAt(c);
    // The topmost target must be this very object. A touch taken by its child or by an overlay
    // counts as a miss, and no input is sent.
    if (target.object != &o) {
        engine::Object* top = ui.blockerAt(c);
        fail("a tap on " + std::string(path) + " lands on " + (top ? top->name() : std::string("nothing")));
        return false;
    }
    input().setTouch(0, c, true);
    w.run(seconds, kDt);
    input().setTouch(0, c, false);
    // One more frame with the finger up lets the game see the release before the caller goes on.
    w.step(1, kDt);
    return true;
}

// The text gets its own frame before Return goes down, so it is in the field when the edit ends.
// Return is released again so that it does not stay held.
void ShopPlayer::type(std::string_view path, std::string_view typed) {
    if (!tap(path)) return;
    input().addText(typed);
    w.step(1, kDt);
    input().setKey("Return", true);
    w.step(1, kDt);
    input().setKey("Return", false);
    w.step(1, kDt);
}

void ShopPlayer::erase(std::string_view path) {
    if (!tap(path)) return;
    auto* field = at(path).get<engine::TextInput>();
    // Each round is a press and a release in separate frames, so the next round is a new press.
    // The limit of 200 rounds ends the loop when the field does not empty.
    for (int i = 0; field && !field->text().empty() && i < 200; ++i) {
        input().setKey("Backspace", true);
        w.step(1, kDt);
        input().setKey("Backspace", false);
        w.step(1, kDt);
    }
    if (!(field && field->text().empty())) fail(std::string(path) + " is not emptied");
    input().setKey("Return", true);
    w.step(1, kDt);
    input().setKey("Return", false);
    w.step(1, kDt);
}

// Yaw is 0 along +z and 90 along +x. At 720 degrees a second and frames of 0.02 s a step is at
// most 14.4 degrees, so a 90 degree turn takes six full steps and a last one of 3.6. The target is
// measured again in each frame, for 200 frames at most.
bool ShopPlayer::lookAt(engine::Vec3 target, float rate) {
    auto& in = input();
    for (int frame = 0; frame < 200; ++frame) {
        engine::Vec3 d = target - eye().position();
        float yaw = std::atan2(d.x, d.z) * kDegrees;
        float up = std::atan2(d.y, std::hypot(d.x, d.z)) * kDegrees;
        float yawError = engine::signedDegrees(yaw - body().object().eulerAngles().y);
        float pitchError = up - body().clampX;
        if (std::abs(yawError) < 0.2f && std::abs(pitchError) < 0.2f) {
            in.setAxis("Mouse X", 0);
            in.setAxis("Mouse Y", 0);
            w.step(1, kDt);  // the look rays run on the new view
            return true;
        }
        // The controller turns by axis x 2 x sensitivity x frame time.
        float perUnit = 2 * body().mouseSensetivity * kDt;
        float step = rate * kDt;
        in.setAxis("Mouse X", std::clamp(yawError, -step, step) / perUnit);
        in.setAxis("Mouse Y", std::clamp(pitchError, -step, step) / perUnit);
        w.step(1, kDt);
    }
    in.setAxis("Mouse X", 0);
    in.setAxis("Mouse Y", 0);
    fail("could not turn to look at " + where(target));
    return false;
}

bool ShopPlayer::walk(std::initializer_list<engine::Vec2> points) {
    return walkAlong(std::vector<engine::Vec2>(points));
}

// Each point gets up to 1000 frames, and the first one not reached ends the walk. Only the floor
// distance counts, with 0.15 as close enough.
bool ShopPlayer::walkAlong(const std::vector<engine::Vec2>& points, bool stuckFails) {
    auto& in = input();
    for (engine::Vec2 p : points) {
        bool arrived = false;
        for (int frame = 0; frame < 1000 && !arrived; ++frame) {
            engine::Vec3 f = feet();
            // The y of this vector carries the world's z difference.
            engine::Vec2 d{p.x - f.x, p.y - f.z};
            float distance = std::hypot(d.x, d.y);
            if (distance < 0.15f) {
                arrived = true;
                break;
            }
            float yawError =
                engine::signedDegrees(std::atan2(d.x, d.y) * kDegrees - body().object().eulerAngles().y);
            float perUnit = 2 * body().mouseSensetivity * kDt;
            float step = 720 * kDt;
            in.setAxis("Mouse X", std::clamp(yawError, -step, step) / perUnit);
            // Slows down for the last half metre so as not to overshoot.
            in.setAxis("Vertical", std::abs(yawError) > 10 ? 0 : std::min(1.f, distance));
            w.step(1, kDt);
        }
        // Clearing the axes on arrival and on failure alike keeps the player from drifting on
        // after the call.
        in.setAxis("Mouse X", 0);
        in.setAxis("Vertical", 0);
        w.step(1, kDt);
        if (!arrived) {
            engine::Vec3 f = feet();
            if (stuckFails) fail("could not walk to " + where({p.x, 0, p.y}) + "; stuck at " + where(f));
            return false;
        }
    }
    return true;
}

std::vector<std::string> ShopPlayer::errors() {
    std::vector<std::string> out;
    for (const auto& l : w.log().lines())
        if (l.level == engine::LogLevel::Error) out.push_back(l.text);
    return out;
}

}  // namespace bot
