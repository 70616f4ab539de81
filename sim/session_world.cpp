// Session commands about the world as a whole: stepping, scenes, time, focus, the log, quitting.
#include <cmath>

#include "engine/platform/culture.h"
#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "sim/session.h"

namespace sim {

namespace {
constexpr int64_t kMaxFramesPerStep = 100'000'000;
constexpr int kMaxLoadFrames = 10'000;
constexpr double kMaxClockAdvance = 1e10;  // seconds, about three centuries either way

// Game time to the microsecond: the frame sums carry float noise no reader wants to see.
Json seconds(double t) { return jsonNumber(std::round(t * 1e6) / 1e6); }
}  // namespace

Json Session::timeFields() const {
    const engine::Time& t = world_->time();
    Json answer = {{"time", seconds(t.time)},
                   {"frame", t.frameCount},
                   {"unscaledTime", seconds(t.unscaledTime)},
                   {"timeScale", jsonNumber(t.timeScale)},
                   {"scene", world_->activeScene()}};
    if (quitRequested()) answer["quitRequested"] = true;  // steps stop; the session stays open
    return answer;
}

Json Session::step(const Request& r) {
    if (r.has("frames") && r.has("seconds")) throw CommandError("give 'frames' or 'seconds', not both");
    int64_t frames = 1;
    if (auto n = r.optInteger("frames", 0, kMaxFramesPerStep)) frames = *n;
    if (auto s = r.optNumber("seconds")) {
        if (!(*s >= 0)) throw CommandError("'seconds' must be 0 or more");
        frames = framesFor(*s);
        if (frames > kMaxFramesPerStep)
            throw CommandError("'seconds' is too long for one step (at most " +
                               std::to_string(kMaxFramesPerStep) + " frames)");
    }
    int64_t ran = stepFrames(frames);
    Json answer = timeFields();
    answer["frames"] = ran;
    return answer;
}

Json Session::load(const Request& r) {
    std::string scene = r.text("scene");
    if (!world_->hasScene(scene)) {
        std::string names;
        for (const auto& n : world_->sceneNames()) names += (names.empty() ? "" : ", ") + n;
        throw CommandError("no scene named '" + scene + "' (scenes: " + names + ")");
    }
    // As the game loads: asynchronously, the old scene running until the new one is ready.
    auto progress = world_->loadSceneAsync(scene);
    int frames = 0;
    while (!progress->isDone) {
        if (frames == kMaxLoadFrames) throw CommandError("the load of '" + scene + "' did not finish");
        world_->step(options_.dt);
        ++frames;
    }
    Json answer = timeFields();
    answer["frames"] = frames;
    return answer;
}

Json Session::time(const Request&) {
    Json answer = timeFields();
    answer["dt"] = jsonNumber(options_.dt);
    return answer;
}

Json Session::focus(const Request& r) {
    world_->setFocus(r.flag("value"));
    return {{"focus", world_->hasFocus()}};
}

Json Session::log(const Request&) {
    Json lines = Json::array();
    for (const auto& line : unread_)
        lines.push_back({{"level", std::string(engine::toString(line.level))}, {"text", line.text}});
    Json answer = {{"lines", std::move(lines)}};
    if (droppedLines_ > 0) answer["dropped"] = droppedLines_;
    unread_.clear();
    droppedLines_ = 0;
    return answer;
}

Json Session::clock(const Request& r) {
    auto& platform = world_->service<engine::Platform>();
    const engine::Culture culture = engine::Culture::enUS();
    std::optional<engine::DateTime> start;
    if (auto text = r.optText("set")) {
        engine::DateTime t;
        if (!culture.parseGeneral(*text, t))
            throw CommandError("'set' must be a date and time such as \"12/24/2026 8:00:00 AM\"");
        start = t;
    }
    std::optional<double> advance = r.optNumber("advance");
    if (advance && !(std::fabs(*advance) <= kMaxClockAdvance))
        throw CommandError("'advance' must be a number of seconds within +-1e10");
    // Either one fixes the clock; from the real clock, an advance starts at the real time.
    if (start || advance) {
        engine::GameTimeClock* fixed = platform.gameTimeClock();
        if (!fixed) fixed = &platform.useGameTimeClock(platform.now());
        if (start) fixed->set(*start);
        if (advance) fixed->advance(*advance);
    }
    return {{"clock", culture.formatGeneral(platform.now())}, {"fixed", platform.gameTimeClock() != nullptr}};
}

Json Session::quit(const Request&) {
    finished_ = true;
    world_->service<engine::Store>().flush();  // on disk before the answer goes out
    return Json::object();
}

}  // namespace sim
