#pragma once
// A player in the real shop scene: taps on the screen through the UI's hit testing, looks with the
// mouse axes and walks with the movement axes, as the desktop client's input would. The autopilot plays
// with it and the scene tests drive it; what goes wrong (a tap that lands elsewhere, a walk that gets
// stuck) goes to the failure handler.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/input.h"
#include "engine/platform/date_time.h"
#include "engine/state/store.h"
#include "engine/testing/test_world.h"
#include "game/core/player_controller.h"

namespace bot {

inline constexpr float kDt = 0.02f;

class ShopPlayer {
public:
    using FailureHandler = std::function<void(const std::string&)>;

    engine::testing::World w;

    /// Loads the shop from an empty data folder and runs its first frame. Without a handler, failures
    /// are kept in failures(). With a clock, the wall clock starts there and runs with the game's time.
    explicit ShopPlayer(uint64_t seed = 1, FailureHandler onFailure = {},
                        std::optional<engine::DateTime> clock = std::nullopt);
    void load();
    /// Quits and starts the game again on the same data folder.
    void restart();

    engine::Store& store() { return w->service<engine::Store>(); }
    engine::Input& input() { return w->service<engine::Input>(); }
    game::PlayerController& body();
    engine::Object& eye() { return *body().cameraTransform; }
    engine::Vec3 feet() { return body().object().position() - engine::Vec3{0, 0.9f, 0}; }

    /// The object at a path from a root, shown or not (null when there is none).
    engine::Object* find(std::string_view path);
    /// The same, failing when there is none.
    engine::Object& at(std::string_view path);
    bool shown(std::string_view path);
    std::string text(std::string_view path);

    /// A finger down on the middle of the widget for `seconds` and up; fails when something else takes
    /// the touch.
    bool tap(std::string_view path, float seconds = kDt);
    /// A finger down and up at a point of the widget given as a fraction of its width and height from
    /// its bottom left corner (a slider's value, say).
    bool tapAt(std::string_view path, engine::Vec2 fraction);
    /// Taps a text field, types into it and ends the edit with Return.
    void type(std::string_view path, std::string_view typed);
    /// Taps a text field, erases it with Backspace and ends the edit with Return.
    void erase(std::string_view path);
    /// Turns the view with the mouse axes, at most `rate` degrees a second, until the eye looks at
    /// the point. Fails when the point is out of the pitch limits or the turn takes too long.
    bool lookAt(engine::Vec3 target, float rate = 720);
    /// Walks along the floor through the points (x, z), turning towards each before walking on.
    bool walk(std::initializer_list<engine::Vec2> points);
    /// The same; a walk that gets stuck fails only when `stuckFails`, and returns false either way.
    bool walkAlong(const std::vector<engine::Vec2>& points, bool stuckFails = true);

    /// Error lines the game logged.
    std::vector<std::string> errors();
    /// What went wrong with the player's own moves (when no handler was given).
    const std::vector<std::string>& failures() const { return failures_; }
    void fail(const std::string& what);

private:
    bool press(std::string_view path, engine::Vec2 fraction, float seconds);

    FailureHandler onFailure_;
    std::optional<engine::DateTime> clock_;
    engine::Handle<game::PlayerController> body_;  ///< found again after each scene load
    std::vector<std::string> failures_;
};

}  // namespace bot
