#pragma once
// Lays styled text runs out in lines that fit a width: words wrap as wholes (a word may span runs,
// as in "<b>Pet</b>s"), spaces at a wrap are dropped, "\n" breaks a line. Measuring is given, so this
// works with any font.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/rich_text.h"

namespace client {

struct TextPiece {
    std::string text;
    size_t run = 0;  ///< index of its run (its style)
    float x = 0;     ///< from the line's left edge
    float width = 0;
};

struct TextLine {
    std::vector<TextPiece> pieces;
    float width = 0;
};

/// Width of a text drawn in the regular or bold face.
using MeasureText = std::function<float(std::string_view text, bool bold)>;

/// maxWidth <= 0: no wrapping.
std::vector<TextLine> layoutRichText(const std::vector<engine::TextRun>& runs, float maxWidth,
                                     const MeasureText& measure);

}  // namespace client
