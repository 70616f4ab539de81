/*
 * Formats and parses date-time text from one pattern string, so both directions follow the same
 * field order and widths. forEachToken splits the pattern into letter runs and literals and hands
 * each to a callback: formatGeneral appends text for it, while parseGeneral consumes matching text
 * from the front of its input. Parsing stops at the first token that does not match.
 */
#include "engine/platform/culture.h"

#include <string_view>

namespace engine {
namespace {

constexpr std::string_view kAm = "AM";
constexpr std::string_view kPm = "PM";

bool isPatternLetter(char c) { return std::string_view("yMdhHmst").find(c) != std::string_view::npos; }

// Calls f(letter, count) for each run of one pattern letter and f(c, 0) for each literal character.
template <typename F>
bool forEachToken(std::string_view pattern, F&& f) {
    for (std::size_t i = 0; i < pattern.size();) {
        char c = pattern[i];
        // Literals keep a run of 1 and are passed on one by one; in "h:mm" the callback sees (h,
        // 1), (:, 0), (m, 2).
        std::size_t run = 1;
        if (isPatternLetter(c)) {
            while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        }
        if (!f(c, isPatternLetter(c) ? static_cast<int>(run) : 0)) return false;
        i += run;
    }
    return true;
}

void appendNumber(std::string& out, int value, int minDigits) {
    std::string digits = std::to_string(value);
    // Pads with zeros but never cuts: 7 with two digits gives "07", and 12 with one digit stays
    // "12".
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

// Hours 0 and 12 both show as 12, and 13 shows as 1.
int twelveHour(int hour) { return hour % 12 == 0 ? 12 : hour % 12; }

// Reads between minDigits and maxDigits ASCII digits from the front of text.
bool readNumber(std::string_view& text, int minDigits, int maxDigits, int& out) {
    int value = 0;
    int n = 0;
    // Takes as many digits as allowed, so "123" with a maximum of 2 reads 12 and leaves "3" for
    // the next token. The limit also keeps value small; on failure text and out stay untouched.
    while (n < maxDigits && n < static_cast<int>(text.size()) && text[n] >= '0' && text[n] <= '9') {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n < minDigits) return false;
    text.remove_prefix(n);
    out = value;
    return true;
}

bool readWord(std::string_view& text, std::string_view word) {
    if (!text.starts_with(word)) return false;
    text.remove_prefix(word.size());
    return true;
}

}  // namespace

Culture Culture::enUS() { return Culture("en-US", "M/d/yyyy h:mm:ss tt"); }

Culture Culture::invariant() { return Culture("invariant", "MM/dd/yyyy HH:mm:ss"); }

std::string Culture::formatGeneral(const DateTime& t) const {
    std::string out;
    forEachToken(pattern_, [&](char letter, int count) {
        // A count of 0 marks a literal and selects the default branch, which copies the character.
        switch (count == 0 ? '\0' : letter) {
            case 'y':
                appendNumber(out, t.year, count);
                break;
            case 'M':
                appendNumber(out, t.month, count);
                break;
            case 'd':
                appendNumber(out, t.day, count);
                break;
            case 'h':
                appendNumber(out, twelveHour(t.hour), count);
                break;
            case 'H':
                appendNumber(out, t.hour, count);
                break;
            case 'm':
                appendNumber(out, t.minute, count);
                break;
            case 's':
                appendNumber(out, t.second, count);
                break;
            case 't':
                out += t.hour < 12 ? kAm : kPm;
                break;
            default:
                out += letter;
        }
        return true;
    });
    return out;
}

bool Culture::parseGeneral(std::string_view text, DateTime& out) const {
    // Fields are collected in a local value so that a failure halfway leaves the caller's out
    // unchanged.
    DateTime t;
    int hour12 = 0;
    bool twelveHourClock = false;
    bool pm = false;
    bool ok = forEachToken(pattern_, [&](char letter, int count) {
        // A single letter accepts one or two digits, matching what appendNumber writes for it;
        // longer runs need exactly their own length, so "yyyy" takes four.
        int minDigits = count == 1 ? 1 : count;
        int maxDigits = count == 1 ? 2 : count;
        switch (count == 0 ? '\0' : letter) {
            case 'y':
                return readNumber(text, minDigits, maxDigits, t.year);
            case 'M':
                return readNumber(text, minDigits, maxDigits, t.month);
            case 'd':
                return readNumber(text, minDigits, maxDigits, t.day);
            case 'h':
                twelveHourClock = true;
                return readNumber(text, minDigits, maxDigits, hour12);
            case 'H':
                return readNumber(text, minDigits, maxDigits, t.hour);
            case 'm':
                return readNumber(text, minDigits, maxDigits, t.minute);
            case 's':
                return readNumber(text, minDigits, maxDigits, t.second);
            case 't':
                // PM is tried first; readWord consumes nothing on a mismatch, so AM can still be
                // tried on the same text.
                pm = readWord(text, kPm);
                return pm || readWord(text, kAm);
            default:
                return readWord(text, std::string_view(&letter, 1));
        }
    });
    if (!ok || !text.empty()) return false;
    if (twelveHourClock) {
        if (hour12 < 1 || hour12 > 12) return false;
        // The hour is settled only after the whole pattern, since the designator comes after it in
        // the text: 12 AM gives 0, 12 PM gives 12 and 8 PM gives 20.
        t.hour = hour12 % 12 + (pm ? 12 : 0);
    }
    if (!t.isValid()) return false;
    out = t;
    return true;
}

}  // namespace engine
