/*
 * Turns the command-line words into an Options value, or into an error text that tells the user
 * what is wrong. One pass reads the words from left to right, handing numbers and sizes to small
 * strict parsers, and stops at the first bad one. Rules about combinations are checked after that
 * pass, so the order of options does not matter. Options may be partly filled when an error is
 * set, so callers need to check ok() before using them.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>

namespace client {
namespace {

// std::stod stops at the first character it cannot use and accepts "inf" and "nan", hence the
// checks on the used length and on finiteness: "3s" fails. It throws on text without a number or
// out of range, which becomes false here. `out` changes on success alone.
bool parseSeconds(const std::string& text, double& out) {
    try {
        size_t used = 0;
        double v = std::stod(text, &used);
        if (used != text.size() || !std::isfinite(v) || v < 0) return false;
        out = v;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// Accepts decimal digits and nothing else: signs, spaces and values beyond 64 bits fail. `out` may
// already be written when trailing text causes the failure, as with "12x".
bool parseUnsigned(const std::string& text, uint64_t& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// Splits at the first 'x', so "1280x720x2" fails on its second half, "720x2". The range check
// comes before the casts, so both values fit an int.
bool parseSize(const std::string& text, int& w, int& h) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    uint64_t a = 0, b = 0;
    if (!parseUnsigned(text.substr(0, x), a) || !parseUnsigned(text.substr(x + 1), b)) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions p;
    Options& o = p.options;
    // Record that the option was present, since a value equal to the default would look the same
    // as none.
    bool afterGiven = false, speedGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            o.help = true;
            continue;
        }
        if (a == "--flat" || a == "--autoplay") {
            (a == "--flat" ? o.flat : o.autoplay) = true;
            continue;
        }
        // Keep this list in step with the chain below: a name listed here without its own branch
        // would fall to the last else and be read as a window size.
        bool takesValue = a == "--screenshot" || a == "--after" || a == "--data-dir" || a == "--scene" ||
                          a == "--seed" || a == "--windowed" || a == "--compare-looks" || a == "--speed";
        if (!takesValue) {
            p.error = "unknown argument '" + a + "'";
            return p;
        }
        if (i + 1 >= args.size()) {
            p.error = a + " needs a value";
            return p;
        }
        // Takes the next word whatever it looks like, so "--scene --flat" names a scene "--flat".
        // When an option is repeated, the last value stands.
        const std::string& v = args[++i];
        bool good = true;
        if (a == "--screenshot") {
            good = !v.empty();
            o.screenshot = v;
        } else if (a == "--after") {
            good = parseSeconds(v, o.screenshotAfter);
            afterGiven = true;
        } else if (a == "--data-dir") {
            good = !v.empty();
            o.dataDir = v;
        } else if (a == "--scene") {
            good = !v.empty();
            o.scene = v;
        } else if (a == "--seed") {
            good = parseUnsigned(v, o.seed);
        } else if (a == "--speed") {
            good = parseSeconds(v, o.speed) && o.speed >= 0.25 && o.speed <= 64;
            speedGiven = true;
        } else if (a == "--compare-looks") {
            // Zero passes parseSeconds but means "off" in this field, so it is refused here.
            good = parseSeconds(v, o.compareLooks) && o.compareLooks > 0;
        } else {
            good = parseSize(v, o.width, o.height);
        }
        if (!good) {
            p.error = "bad value '" + v + "' for " + a;
            return p;
        }
    }
    // Each of these checks overwrites the error before it, so with several conflicts the last one
    // is reported.
    if (afterGiven && !o.screenshot) p.error = "--after needs --screenshot";
    if (o.flat && o.compareLooks > 0) p.error = "--compare-looks draws both looks; leave out --flat";
    if (speedGiven && !o.autoplay) p.error = "--speed needs --autoplay";
    if (o.autoplay && (!o.scene.empty() || o.dataDir || o.compareLooks > 0))
        p.error =
            "--autoplay plays a new game of its own: it takes no --scene, --data-dir or --compare-looks";
    return p;
}

// The defaults in this text are written by hand; a change to those in Options has to be repeated
// here.
std::string usageText() {
    return "usage: petshop [options]\n"
           "  --screenshot FILE   render, write FILE (PNG) and quit\n"
           "  --after SECONDS     seconds of play before the screenshot (default 3)\n"
           "  --data-dir DIR      where the saved game lives (default: the per-user data folder)\n"
           "  --scene NAME        the scene to start in (default: Splash, which loads PetShop)\n"
           "  --seed N            seed of the game's randomness (default 1)\n"
           "  --windowed WxH      window size in pixels (default 1280x720)\n"
           "  --flat              plain colours only (no textures, models, lamps or shadows)\n"
           "  --compare-looks S   run S seconds drawing the full and the flat look in turn, log both\n"
           "                      frame times and quit\n"
           "  --autoplay          watch the autopilot play a new game (in a folder of its own), day\n"
           "                      after day, with the player's taps, looks and walks\n"
           "  --speed S           with --autoplay: S game seconds a second, 0.25 to 64 (default 1)\n"
           "  --help              this text\n";
}

}  // namespace client
