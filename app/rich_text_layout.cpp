/*
 * Breaks styled runs into lines in two steps: tokenize cuts the text into words, stretches of
 * spaces and line breaks, then layoutRichText walks those tokens, measures whole words and hands
 * them to LineBuilder. Spaces wait in a list until the next word is known to fit behind them.
 * LineBuilder keeps the running width, which gives the next piece its x, and joins neighbouring
 * text of the same run into one piece.
 */
#include "app/rich_text_layout.h"

namespace client {
namespace {

enum class TokenKind { Word, Space, Break };

struct Token {
    TokenKind kind;
    size_t run;
    std::string text;
};

std::vector<Token> tokenize(const std::vector<engine::TextRun>& runs) {
    std::vector<Token> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            TokenKind kind = s[i] == '\n'  ? TokenKind::Break
                             : s[i] == ' ' ? TokenKind::Space
                                           : TokenKind::Word;
            size_t j = i + 1;
            // Extends the token while the characters stay on the same side of the space test; a
            // break stays one character long. "a  b" gives a word, one token of two spaces, and a
            // word.
            if (kind != TokenKind::Break)
                while (j < s.size() && s[j] != '\n' && (s[j] == ' ') == (kind == TokenKind::Space)) ++j;
            out.push_back({kind, r, s.substr(i, j - i)});
            i = j;
        }
    }
    return out;
}

class LineBuilder {
public:
    LineBuilder(const std::vector<engine::TextRun>& runs, const MeasureText& measure)
        : runs_(runs), measure_(measure) {}

    float width(const Token& t) const { return measure_(t.text, runs_[t.run].bold); }

    void append(const Token& t, float w) {
        TextLine& line = current();
        if (!line.pieces.empty() && line.pieces.back().run == t.run) {
            line.pieces.back().text += t.text;
            line.pieces.back().width += w;
        } else {
            // x is the line's width before this piece, so the width may grow only after the push.
            line.pieces.push_back({t.text, t.run, line.width, w});
        }
        line.width += w;
    }
    bool lineEmpty() { return current().pieces.empty(); }
    float lineWidth() { return current().width; }
    void breakLine() { lines_.emplace_back(); }
    std::vector<TextLine> finish() {
        // Makes sure there is a line, so empty input yields one empty line. The lines are then
        // moved out, so call this last.
        current();
        return std::move(lines_);
    }

private:
    TextLine& current() {
        if (lines_.empty()) lines_.emplace_back();
        return lines_.back();
    }
    const std::vector<engine::TextRun>& runs_;
    const MeasureText& measure_;
    std::vector<TextLine> lines_;
};

}  // namespace

std::vector<TextLine> layoutRichText(const std::vector<engine::TextRun>& runs, float maxWidth,
                                     const MeasureText& measure) {
    std::vector<Token> tokens = tokenize(runs);
    LineBuilder lines(runs, measure);
    std::vector<const Token*> spaces;  // held until the next word shows they stay on this line
    for (size_t i = 0; i < tokens.size();) {
        const Token& t = tokens[i];
        if (t.kind == TokenKind::Break) {
            spaces.clear();
            lines.breakLine();
            ++i;
            continue;
        }
        if (t.kind == TokenKind::Space) {
            if (!lines.lineEmpty()) spaces.push_back(&t);
            ++i;
            continue;
        }
        // A word: every word token up to the next space or break, whatever runs they belong to.
        size_t end = i;
        float wordWidth = 0, spaceWidth = 0;
        while (end < tokens.size() && tokens[end].kind == TokenKind::Word)
            wordWidth += lines.width(tokens[end++]);
        for (const Token* s : spaces) spaceWidth += lines.width(*s);
        // With 10 per character and a limit of 60, "ab cd" takes 50 and " ef" would make it 80, so
        // "ef" starts a new line and its space is dropped. A word too wide for an empty line stays
        // there and overhangs.
        if (maxWidth > 0 && !lines.lineEmpty() && lines.lineWidth() + spaceWidth + wordWidth > maxWidth) {
            lines.breakLine();
        } else {
            for (const Token* s : spaces) lines.append(*s, lines.width(*s));
        }
        spaces.clear();
        for (; i < end; ++i) lines.append(tokens[i], lines.width(tokens[i]));
    }
    return lines.finish();
}

}  // namespace client
