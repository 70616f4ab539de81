/*
 * Splits marked-up text into runs of one style each. parseRichText looks for angle bracket pairs
 * and feeds plain pieces and tag bodies, in order, to a Parser that holds the style in force. Text
 * takes the style current when it arrives, so a tag affects only what follows it. plainText uses
 * the same parse and joins the runs, so both agree on what counts as a tag.
 */
#include "engine/ui/rich_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <utility>

namespace engine {
namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, which a plain char can hold for
    // non-ASCII bytes, hence the cast to unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::optional<Color> hexColor(std::string_view hex) {
    // Both accepted lengths are even, so reading hex[i + 1] below stays in range.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1 and is replaced only by eight digits: FF800080 gives red 1, green about
    // 0.5, blue 0 and alpha about 0.5.
    std::array<float, 4> ch{1, 1, 1, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int hi = hexDigit(hex[i]), lo = hexDigit(hex[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        ch[i / 2] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

std::optional<Color> namedColor(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> kNames[] = {
        {"black", "000000"},  {"blue", "0000FF"}, {"green", "00FF00"}, {"orange", "FF8000"},
        {"purple", "A020F0"}, {"red", "FF0000"},  {"white", "FFFFFF"}, {"yellow", "FFFF00"},
    };
    for (auto [n, hex] : kNames)
        if (n == name) return hexColor(hex);
    return std::nullopt;
}

std::optional<Color> parseColor(std::string_view value) {
    // Only a matching pair of quotes is stripped. The length check keeps a single quote character
    // from counting as both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return hexColor(value.substr(1));
    return namedColor(lower(value));
}

class Parser {
public:
    explicit Parser(Color base) : base_(base) {}

    /// Applies the tag body (between < and >); false when it is no tag we know.
    bool tag(std::string_view body) {
        std::string name = lower(body);
        // A closing tag without its opening one is dropped and changes nothing.
        if (name == "b" || name == "/b") {
            // Counting depth lets nested tags close one at a time: after two openings and one
            // closing, text is still bold.
            bold_ = std::max(0, bold_ + (name == "b" ? 1 : -1));
            return true;
        }
        if (name == "s" || name == "/s") {
            strike_ = std::max(0, strike_ + (name == "s" ? 1 : -1));
            return true;
        }
        if (name == "/color") {
            if (!colors_.empty()) colors_.pop_back();
            return true;
        }
        if (name.starts_with("color=")) {
            // An unreadable colour pushes nothing and returns false, so the tag is shown as text.
            auto c = parseColor(body.substr(6));
            if (c) colors_.push_back(*c);
            return c.has_value();
        }
        return false;
    }

    void text(std::string_view t) {
        if (t.empty()) return;
        TextRun style{{}, colors_.empty() ? base_ : colors_.back(), strike_ > 0, bold_ > 0};
        if (!runs_.empty()) {
            TextRun& last = runs_.back();
            // Merging keeps a '<' that turned out to be plain text in the same run as the words
            // around it.
            if (last.color == style.color && last.strike == style.strike && last.bold == style.bold) {
                last.text.append(t);
                return;
            }
        }
        style.text = std::string(t);
        runs_.push_back(std::move(style));
    }

    // Moves the runs out, so it is meant as the last call on a parser.
    std::vector<TextRun> take() { return std::move(runs_); }

private:
    Color base_;
    std::vector<Color> colors_;
    int bold_ = 0, strike_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> parseRichText(std::string_view text, Color baseColor) {
    Parser p(baseColor);
    size_t i = 0;
    while (i < text.size()) {
        size_t open = text.find('<', i);
        // Without a complete bracket pair ahead, everything from i onwards is plain text and is
        // added after the loop.
        if (open == std::string_view::npos) break;
        size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) break;
        // Text before the '<' is plain; an unknown tag stays as text up to its '<'.
        p.text(text.substr(i, open - i));
        if (p.tag(text.substr(open + 1, close - open - 1))) {
            i = close + 1;
        } else {
            p.text(text.substr(open, 1));
            // Resuming just after the '<' lets a real tag behind a stray one be found: the first
            // try spans from the stray '<' to the tag's '>' and fails, and the next starts at the
            // tag itself.
            i = open + 1;
        }
    }
    p.text(text.substr(std::min(i, text.size())));
    return p.take();
}

std::string plainText(std::string_view text) {
    std::string out;
    for (const TextRun& r : parseRichText(text)) out += r.text;
    return out;
}

}  // namespace engine
