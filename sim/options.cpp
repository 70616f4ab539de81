/*
 * Turns the command-line arguments into an Options value, or into the first error found.
 * parseOptions goes through the arguments once: bare switches set their flag directly, while other
 * names are looked up in a table whose setter parses the value and writes the field. The
 * combination of options is judged only after the last argument, so their order on the command
 * line does not matter. Errors travel as strings, and an empty string means success.
 */
#include "sim/options.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>

#include "engine/platform/culture.h"
#include "scenes/scenes.h"

namespace sim {

namespace {

constexpr float kMaxDt = 1.f;
constexpr double kMaxSeconds = 1e9;  // about 32 years of game time

using Setter = std::function<std::string(Options&, std::string_view)>;  // returns an error or ""

// Accepts the text only when all of it is one number: from_chars must succeed and also stop at the
// very end, so "12x", "" and " 5" are refused. A value too large for T is an error too and is not
// clipped to the nearest limit.
template <class T>
bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::string setSeconds(Options& o, std::string_view v) {
    double s = 0;
    // Written as "not inside the range" so that NaN, which from_chars reads from "nan", is refused
    // as well: every comparison with NaN is false. The upper bound also refuses infinity. The
    // message spells the limit out by hand, so change it together with kMaxSeconds.
    if (!parseNumber(v, s) || !(s >= 0 && s <= kMaxSeconds))
        return "--seconds needs a number of seconds from 0 to 1e9";
    o.seconds = s;
    return {};
}

std::string setFrames(Options& o, std::string_view v) {
    int64_t n = 0;
    if (!parseNumber(v, n) || n < 0) return "--frames needs a whole number, 0 or more";
    o.frames = n;
    return {};
}

std::string setDt(Options& o, std::string_view v) {
    float dt = 0;
    // Zero would never advance the game, so the lower bound is exclusive; the negated test also
    // refuses NaN. "0.5" and "1" pass, "0" and "1.5" do not.
    if (!parseNumber(v, dt) || !(dt > 0) || dt > kMaxDt)
        return "--dt needs seconds per frame, above 0 and at most 1";
    o.dt = dt;
    return {};
}

std::string setSeed(Options& o, std::string_view v) {
    // Parses straight into the field, which from_chars leaves alone on failure. The field is
    // unsigned, so "-1" is an error and does not wrap to a huge seed.
    if (!parseNumber(v, o.seed)) return "--seed needs a whole number, 0 or more";
    return {};
}

std::string setDays(Options& o, std::string_view v) {
    int n = 0;
    if (!parseNumber(v, n) || n < 1) return "--days needs a whole number of days, 1 or more";
    o.days = n;
    return {};
}

std::string setLog(Options& o, std::string_view v) {
    if (!engine::parseLogLevel(v, o.logLevel)) return "--log needs info, warning, error or off";
    return {};
}

std::string setClock(Options& o, std::string_view v) {
    engine::DateTime t;
    if (!engine::Culture::enUS().parseGeneral(v, t))
        return "--clock needs a date and time such as \"12/24/2026 8:00:00 AM\"";
    o.clock = t;
    return {};
}

// Built on the first call and shared afterwards. The keys are views of string literals, which live
// as long as the program. An option that takes a value needs an entry here and a line in usage().
const std::map<std::string_view, Setter>& valued() {
    static const std::map<std::string_view, Setter> table{
        {"--scene",
         [](Options& o, std::string_view v) {
             // An empty scene in Options stands for the default, but an explicitly empty one, as
             // in "--scene=", is reported as an error.
             o.scene = v;
             return v.empty() ? std::string("--scene needs a scene name") : std::string();
         }},
        {"--data-dir",
         [](Options& o, std::string_view v) {
             o.dataDir = std::filesystem::path(v);
             return v.empty() ? std::string("--data-dir needs a folder") : std::string();
         }},
        {"--seed", setSeed},
        {"--dt", setDt},
        {"--seconds", setSeconds},
        {"--frames", setFrames},
        {"--log", setLog},
        {"--days", setDays},
        {"--clock", setClock},
    };
    return table;
}

std::string checkModes(const Options& o) {
    // Help needs no other option, so it skips the checks below. It does not hide an error found
    // earlier: an unknown option beside --help still fails in parseOptions.
    if (o.help) return {};
    if (o.autoplay) {
        // The optionals are tested for presence, not for their value, so "--seconds 0" counts as
        // given here and in the checks below.
        if (o.drive || o.seconds || o.frames) return "--autoplay takes no --drive, --seconds or --frames";
        if (!o.days) return "--autoplay needs --days N";
        return {};
    }
    if (o.days || o.json || o.progress || o.soak)
        return "--days, --json, --progress and --soak go with --autoplay";
    if (o.seconds && o.frames) return "give --seconds or --frames, not both";
    if (o.drive && (o.seconds || o.frames))
        return "--drive runs until quit; it takes no --seconds or --frames";
    if (!o.drive && !o.seconds && !o.frames) return "nothing to do: give --seconds, --frames or --drive";
    return {};
}

}  // namespace

ParsedOptions parseOptions(std::span<const std::string_view> args) {
    ParsedOptions out;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out.options.help = true;
            continue;
        }
        if (arg == "--drive") {
            out.options.drive = true;
            continue;
        }
        // The chained conditional picks the flag itself, not a copy of it, so the one assignment
        // at its end sets the chosen field.
        if (arg == "--autoplay" || arg == "--json" || arg == "--progress" || arg == "--soak") {
            (arg == "--autoplay" ? out.options.autoplay
             : arg == "--json"   ? out.options.json
             : arg == "--soak"   ? out.options.soak
                                 : out.options.progress) = true;
            continue;
        }
        // Without a "=", find returns npos and substr keeps the whole argument; "--dt=0.5" gives
        // "--dt". Switches were compared whole above, so "--json=1" gets here and ends as an
        // unknown option.
        std::string_view name = arg.substr(0, arg.find('='));
        auto it = valued().find(name);
        if (it == valued().end()) {
            out.error = "unknown option '" + std::string(arg) + "'";
            return out;
        }
        std::string_view value;
        if (name.size() < arg.size()) {
            value = arg.substr(name.size() + 1);
        } else if (i + 1 < args.size()) {
            // Takes the next argument whatever it looks like and steps over it, so "--seconds -1"
            // reaches the setter, which refuses it by its range.
            value = args[++i];
        } else {
            out.error = std::string(name) + " needs a value";
            return out;
        }
        // Stops at the first error, with the fields set before it still filled in, so a caller has
        // to look at the error before using the options. A repeated option overwrites the earlier
        // value.
        if (std::string error = it->second(out.options, value); !error.empty()) {
            out.error = error;
            return out;
        }
    }
    out.error = checkModes(out.options);
    return out;
}

std::string usage() {
    return R"(Usage: petshop-sim [options] (--seconds S | --frames N | --drive | --autoplay --days N)

Runs a scene of the game without a window.

  --scene NAME     the scene to start in (default: )" +
           std::string(scenes::kFirstScene) + R"()
  --data-dir DIR   the saved state's folder; state persists between runs
                   (default: a fresh temporary folder, removed at exit)
  --seed N         seed of the world's random generator (default: 1)
  --dt SECONDS     real seconds per frame, above 0 and at most 1 (default: 1/60)
  --seconds S      run S seconds (S/dt frames), print a report and exit
  --frames N       run N frames, print a report and exit
  --drive          read one JSON request per line on stdin and answer each with one
                   JSON line on stdout (docs/automation.md describes the requests)
  --autoplay       play a new game as a player would (taps, looks and walks only)
                   for --days N days, one line per day and a summary; exit code 1
                   when a move failed, an error was logged or a day's ledger is off
  --days N         days the autopilot plays, 1 or more
  --json           the autopilot's lines as one JSON object each
  --progress       the autopilot draws a progress bar on stderr
  --soak           after each day the autopilot also checks that the balance follows
                   from the day's money, box numbers only grow, no unit is on two
                   racks and the saved state reopens with the same values
  --clock TIME     the wall clock starts at TIME ("12/24/2026 8:00:00 AM") and runs
                   with the game's unscaled time (default: the real clock)
  --log LEVEL      log lines at or above LEVEL go to stderr: info, warning, error
                   or off (default: warning); never to stdout
  --help           show this text

Exit codes: 0 done, 1 the run failed, 2 bad arguments.
)";
}

}  // namespace sim
