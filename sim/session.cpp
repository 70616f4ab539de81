/*
 * Owns one game world and works it through JSON requests or plain frame stepping. A request line
 * passes a depth check and the parser, then answer finds the command by name, runs it and turns
 * exceptions into error answers, so a failed request does not end the session. Meanwhile the
 * world's log lines arrive through a sink and are kept in two bounded queues, one of unread lines
 * and one of recent lines.
 */
#include "sim/session.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/platform/platform.h"
#include "engine/state/store.h"
#include "engine/ui/ui_service.h"
#include "scenes/scenes.h"
#include "sim/object_path.h"

namespace sim {

namespace {
constexpr size_t kRecentLines = 20;
constexpr int kMaxDepth = 32;         // lists and records inside one another in a request
constexpr size_t kMaxIdLength = 256;  // characters of a text id

// The deepest nesting of lists and records in a JSON text, counted without parsing it, so that a
// hostile line cannot make the parser or a copy of the request recurse without end.
int nestingDepth(std::string_view line) {
    // Brackets inside a text do not count: [{"a":[1]}] has depth 3, ["[["] has depth 1.
    int depth = 0, deepest = 0;
    bool inText = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inText) {
            if (c == '\\') {
                // Skips the character after a backslash, so an escaped quote does not end the
                // text.
                ++i;
            } else if (c == '"') {
                inText = false;
            }
        } else if (c == '"') {
            inText = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// Every answer repeats the id: only a number or a short text is taken.
bool usableId(const Json& id) {
    return id.is_number() || (id.is_string() && id.get_ref<const std::string&>().size() <= kMaxIdLength);
}

std::string sceneList(const engine::World& world) {
    std::string out;
    for (const auto& name : world.sceneNames()) out += (out.empty() ? "" : ", ") + name;
    return out;
}
}  // namespace

Session::Session(SessionOptions options) : options_(std::move(options)) {
    // The negated comparison also refuses NaN, and isfinite refuses infinity. Either would spoil
    // the game time from the first step on.
    if (!(options_.dt > 0) || !std::isfinite(options_.dt))
        throw std::invalid_argument("the frame time must be above 0");
    if (options_.scene.empty()) options_.scene = scenes::kFirstScene;
    engine::WorldConfig config;
    config.dataDir = options_.dataDir;
    config.seed = options_.seed;
    world_ = std::make_unique<engine::World>(config);
    // Added before the scenes are registered and loaded, so lines logged by that work are kept.
    // The sink holds this session's address, so the session must stay where it is while the world
    // lives.
    world_->log().addSink([this](const engine::LogLine& line) { keepLogLine(line); });
    if (options_.registerScenes) {
        options_.registerScenes(*world_);
    } else {
        scenes::registerAll(*world_);
    }
    // Can only be asked once the scenes are registered. The runner turns this exception into exit
    // code 2.
    if (!world_->hasScene(options_.scene))
        throw std::invalid_argument("no scene named '" + options_.scene + "' (scenes: " + sceneList(*world_) +
                                    ")");
    world_->service<engine::Store>();      // opened before the scene, as the game's first read would
    world_->service<engine::UiService>();  // routes the pointer to widgets, as in the desktop client
    // Set before the scene loads, so that code running during the load already sees the chosen
    // time.
    if (options_.clock) world_->service<engine::Platform>().useGameTimeClock(*options_.clock);
    input_ = std::make_unique<InputDriver>(*world_);
    world_->loadScene(options_.scene);
}

Session::~Session() {
    // The input driver was built on the world, so it goes first.
    input_.reset();
    world_.reset();  // while the log sink can still reach this session
}

void Session::keepLogLine(const engine::LogLine& line) {
    // The echo gets each line before either queue is trimmed, so it misses none.
    if (options_.logEcho) options_.logEcho(line);
    unread_.push_back(line);
    // A full backlog loses its oldest line, and the loss is counted. The recent lines are trimmed
    // separately, so reading or dropping unread lines leaves the report's log tail alone.
    if (unread_.size() > options_.logBacklog) {
        unread_.pop_front();
        ++droppedLines_;
    }
    recent_.push_back(line);
    if (recent_.size() > kRecentLines) recent_.pop_front();
}

// Maps a request's "cmd" to the member function that serves it. The table is shared by all
// sessions, so it holds member pointers and the caller supplies the session. A new command is
// unknown until it is listed here.
const std::unordered_map<std::string_view, Session::Command>& Session::commands() {
    static const std::unordered_map<std::string_view, Command> table{
        {"step", &Session::step},     {"load", &Session::load},       {"time", &Session::time},
        {"focus", &Session::focus},   {"log", &Session::log},         {"quit", &Session::quit},
        {"find", &Session::find},     {"object", &Session::object},   {"component", &Session::component},
        {"text", &Session::text},     {"image", &Session::image},     {"button", &Session::button},
        {"click", &Session::click},   {"press", &Session::press},     {"release", &Session::release},
        {"slider", &Session::slider}, {"type", &Session::type},       {"state", &Session::state},
        {"input", &Session::input},   {"aim", &Session::aim},         {"clock", &Session::clock},
        {"hash", &Session::hash},     {"methods", &Session::methods}, {"call", &Session::call},
    };
    return table;
}

std::string Session::handle(std::string_view line) {
    // Has to come before the parse, since it guards the parser's own recursion as well as later
    // copies of the request.
    if (nestingDepth(line) > kMaxDepth)
        return dumpLine({{"ok", false},
                         {"error", "the request nests lists and records deeper than " +
                                       std::to_string(kMaxDepth) + " levels"}});
    // With exceptions off, bad input gives a discarded value, which must be tested for before use.
    Json request = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (request.is_discarded()) return dumpLine({{"ok", false}, {"error", "the line is not valid JSON"}});
    return dumpLine(answer(request));
}

Json Session::answer(const Json& request) {
    Json out;
    try {
        if (!request.is_object()) throw CommandError("a request is a JSON object such as {\"cmd\":\"time\"}");
        // Checked before the command is looked up, so a request with an unusable id changes
        // nothing in the game.
        if (request.contains("id") && !usableId(request["id"]))
            throw CommandError("'id' must be a number or a text of at most " + std::to_string(kMaxIdLength) +
                               " characters");
        Request r(request);
        std::string name = r.text("cmd");
        auto it = commands().find(name);
        if (it == commands().end()) throw CommandError("unknown command '" + name + "'");
        out = {{"ok", true}};
        // Merges the command's fields into the answer beside "ok". If the command throws, the
        // handlers replace the whole answer, so no partial result is sent.
        out.update((this->*it->second)(r));
    } catch (const CommandError& e) {
        out = {{"ok", false}, {"error", e.what()}};
    } catch (const std::exception& e) {
        // Something inside the game threw; the session goes on.
        out = {{"ok", false}, {"error", std::string("internal error: ") + e.what()}};
    }
    // Done after the handlers so that error answers carry the id too. The tests are repeated
    // because a request refused above also gets here.
    if (request.is_object() && request.contains("id") && usableId(request["id"])) out["id"] = request["id"];
    return out;
}

int64_t Session::stepFrames(int64_t frames) {
    for (int64_t i = 0; i < frames; ++i) {
        // Asked before each frame: if the game asks to quit during the third frame, that frame is
        // completed and 3 is returned.
        if (quitRequested()) return i;
        world_->step(options_.dt);
    }
    return frames;
}

bool Session::quitRequested() const {
    auto* platform = world_->findService<engine::Platform>();  // no platform: nobody could ask
    return platform && platform->services().quitRequested();
}

int64_t Session::framesFor(double seconds) const {
    // Rounds up so the frames cover the whole time, less a sliver of a frame for rounding. As a
    // float, 0.01 is slightly too small, so 1 s comes to 100.000002 frames; without the sliver
    // that would become 101.
    double frames = std::ceil(seconds / static_cast<double>(options_.dt) - 1e-4);
    if (!(frames > 0)) return 0;
    constexpr double kMost = 9.0e18;  // below the largest int64
    // Converting a double beyond the int64 range is undefined, so huge counts are capped first.
    return frames < kMost ? static_cast<int64_t>(frames) : static_cast<int64_t>(kMost);
}

engine::Object& Session::objectAt(const Request& r, std::string_view field) const {
    PathLookup found = resolvePath(*world_, r.text(field));
    // Passes on the lookup's own reason, which answer then sends as the error.
    if (!found.object) throw CommandError(found.error);
    return *found.object;
}

}  // namespace sim
