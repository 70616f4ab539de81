#pragma once
// The tags the game writes into texts: <color=#RRGGBB> (or #RRGGBBAA, or a name such as red)
// ..</color>, <s>..</s> strike-through and <b>..</b> bold. They nest; anything else that looks like a
// tag is shown as written.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine {

/// A stretch of text drawn in one style.
struct TextRun {
    std::string text;
    Color color = Color::white();
    bool strike = false;
    bool bold = false;
    friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// Runs in reading order; neighbouring runs differ in style. Untagged text takes baseColor.
std::vector<TextRun> parseRichText(std::string_view text, Color baseColor = Color::white());
/// The text with its tags removed.
std::string plainText(std::string_view text);

}  // namespace engine
