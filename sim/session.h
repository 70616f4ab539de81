#pragma once
// One automation session: a world running a scene, driven by JSON requests, one answer per request.
// The program reads lines from stdin and writes the answers to stdout; tests call handle() directly.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/date_time.h"
#include "sim/input_driver.h"
#include "sim/json_values.h"
#include "sim/player_eye.h"
#include "sim/request.h"

namespace sim {

struct SessionOptions {
    std::string scene;              ///< empty: the game's first scene
    std::filesystem::path dataDir;  ///< saved state lives here (required)
    uint64_t seed = 1;
    float dt = 1.f / 60.f;  ///< seconds per frame
    /// The wall clock starts here and runs with the game's unscaled time; none: the real clock.
    std::optional<engine::DateTime> clock;
    /// Registers the scenes the session can load (default: every scene of the game).
    std::function<void(engine::World&)> registerScenes;
    /// Receives every log line as it is written (the program echoes them to stderr).
    engine::Log::Sink logEcho;
    EyeFinder findEye = findPlayerEye;
    size_t logBacklog = 1000;  ///< lines "log" keeps between calls; older ones are dropped
};

class Session {
public:
    /// Builds the world and loads the scene. Throws std::invalid_argument for a scene that is not
    /// registered or an unusable dt.
    explicit Session(SessionOptions options);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    /// One request line in, one answer line out (no newline). Never throws.
    std::string handle(std::string_view line);
    /// The answer to a parsed request.
    Json answer(const Json& request);
    /// A "quit" was handled.
    bool finished() const { return finished_; }

    /// Steps the world n frames of the session's dt, or until the game asks to quit (a quit button);
    /// returns the frames run.
    int64_t stepFrames(int64_t frames);
    /// The game asked to quit.
    bool quitRequested() const;
    /// Frames of dt that cover the seconds (at least the seconds).
    int64_t framesFor(double seconds) const;

    engine::World& world() { return *world_; }
    float dt() const { return options_.dt; }
    /// The last lines logged, oldest first, whether or not "log" has read them.
    const std::deque<engine::LogLine>& recentLog() const { return recent_; }

private:
    using Command = Json (Session::*)(const Request&);
    static const std::unordered_map<std::string_view, Command>& commands();

    void keepLogLine(const engine::LogLine& line);

    // World and scenes (session_world.cpp)
    Json step(const Request& r);
    Json load(const Request& r);
    Json time(const Request& r);
    Json focus(const Request& r);
    Json log(const Request& r);
    Json quit(const Request& r);
    Json clock(const Request& r);
    Json hash(const Request& r);
    Json timeFields() const;
    // Objects and components (session_objects.cpp)
    Json find(const Request& r);
    Json object(const Request& r);
    Json component(const Request& r);
    // Bound operations (session_methods.cpp)
    Json methods(const Request& r);
    Json call(const Request& r);
    // Widgets (session_widgets.cpp)
    Json text(const Request& r);
    Json image(const Request& r);
    Json button(const Request& r);
    Json click(const Request& r);
    Json press(const Request& r);
    Json release(const Request& r);
    Json slider(const Request& r);
    Json type(const Request& r);
    // Saved state (session_state.cpp)
    Json state(const Request& r);
    // The player (session_player.cpp)
    Json input(const Request& r);
    Json aim(const Request& r);

    engine::Object& objectAt(const Request& r, std::string_view field = "path") const;
    /// The component named by "component" (or `nameField`) and "index" on the object at "path".
    engine::Component& componentAt(const Request& r, std::string_view nameField) const;
    template <class T>
    T& widgetAt(const Request& r, std::string_view what) const;

    SessionOptions options_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<InputDriver> input_;
    std::deque<engine::LogLine> unread_;
    size_t droppedLines_ = 0;
    std::deque<engine::LogLine> recent_;
    bool finished_ = false;
};

}  // namespace sim
