#include "engine/media/TextLayout.h"

#include "engine/media/Utf8.h"

#include <algorithm>
#include <string>
#include <utility>

namespace eng {

namespace {

bool isSpace(char32_t character) {
    return character == U' ' || character == U'\t';
}

// Scripts written without spaces between words: a line may break on either side of each of
// their characters.
bool breaksAround(char32_t character) {
    return (character >= 0x2E80 && character <= 0x9FFF) ||  // radicals, kana, ideographs
           (character >= 0xF900 && character <= 0xFAFF) ||  // compatibility ideographs
           (character >= 0xFE30 && character <= 0xFE4F) ||  // vertical forms
           (character >= 0xFF00 && character <= 0xFFEF) ||  // full-width forms
           (character >= 0x20000 && character <= 0x3FFFF);  // ideograph extensions
}

// A word with the spaces before it; each ideograph is a word of its own.
struct Token {
    std::u32string spaces;
    std::u32string word;
};

std::vector<Token> tokenize(std::u32string_view line) {
    std::vector<Token> tokens;
    Token current;
    auto flush = [&] {
        if (!current.spaces.empty() || !current.word.empty()) {
            tokens.push_back(std::move(current));
            current = Token();
        }
    };
    for (char32_t character : line) {
        if (isSpace(character)) {
            if (!current.word.empty()) {
                flush();
            }
            current.spaces += character;
        } else if (breaksAround(character)) {
            if (!current.word.empty()) {
                flush();
            }
            current.word += character;
            flush();
        } else {
            current.word += character;
        }
    }
    flush();
    return tokens;
}

class LineBuilder {
public:
    explicit LineBuilder(const TextLayout::Metrics& metrics) : metrics_(&metrics) {}

    // The width the line would have with `character` appended; the same additions, in the
    // same order, as `append`.
    float widthWith(char32_t character) const {
        if (!metrics_->takesRoom(character)) {
            return line_.width;
        }
        float width = line_.width;
        if (hasPrevious_) {
            width += metrics_->kerning(previous_, character);
        }
        return width + metrics_->advance(character);
    }

    void append(char32_t character) {
        if (!metrics_->takesRoom(character)) {
            return;
        }
        if (hasPrevious_) {
            line_.width += metrics_->kerning(previous_, character);
        }
        line_.glyphs.push_back({character, line_.width});
        line_.width += metrics_->advance(character);
        previous_ = character;
        hasPrevious_ = true;
    }
    void append(std::u32string_view text) {
        for (char32_t character : text) {
            append(character);
        }
    }

    bool empty() const { return line_.glyphs.empty(); }
    float width() const { return line_.width; }
    TextLayout::Line take() {
        TextLayout::Line line = std::move(line_);
        line_ = TextLayout::Line();
        hasPrevious_ = false;
        return line;
    }

private:
    const TextLayout::Metrics* metrics_;
    TextLayout::Line line_;
    bool hasPrevious_ = false;
    char32_t previous_ = 0;
};

void wrapLine(std::u32string_view text, const TextLayout::Metrics& metrics, float wrapWidth,
              std::vector<TextLayout::Line>& out) {
    // Room for rounding: a line exactly as wide as the limit fits.
    const float limit = wrapWidth + std::max(1e-3f, wrapWidth * 1e-5f);
    LineBuilder current(metrics);
    // Whether the current line began at a break, where leading spaces are dropped.
    bool continuation = false;
    auto breakLine = [&] {
        out.push_back(current.take());
        continuation = true;
    };

    for (const Token& token : tokenize(text)) {
        const bool dropSpaces = current.empty() && continuation;
        LineBuilder trial = current;
        if (!dropSpaces) {
            trial.append(token.spaces);
        }
        trial.append(token.word);
        if (trial.width() <= limit) {
            current = std::move(trial);
            continue;
        }
        if (token.word.empty()) {
            continue;  // spaces at the end of the line that do not fit: dropped
        }
        std::u32string_view pieces = token.word;
        std::u32string leading;
        if (!current.empty()) {
            breakLine();
            LineBuilder alone(metrics);
            alone.append(token.word);
            if (alone.width() <= limit) {
                current = std::move(alone);
                continue;
            }
        } else if (!dropSpaces) {
            leading = token.spaces + token.word;
            pieces = leading;
        }
        // A word wider than the whole line: broken between characters.
        for (char32_t character : pieces) {
            if (!current.empty() && current.widthWith(character) > limit) {
                breakLine();
                if (isSpace(character)) {
                    continue;
                }
            }
            current.append(character);
        }
    }
    out.push_back(current.take());
}

}  // namespace

TextLayout TextLayout::lay(std::string_view utf8, const Metrics& metrics, float wrapWidth) {
    TextLayout layout;
    layout.relay(utf8, metrics, wrapWidth);
    return layout;
}

void TextLayout::relay(std::string_view utf8, const Metrics& metrics, float wrapWidth) {
    if (wrapWidth > 0.0f) {
        layWrapped(utf8, metrics, wrapWidth);
    } else {
        layUnwrapped(utf8, metrics);
    }
    width_ = 0.0f;
    for (const Line& laid : lines_) {
        width_ = std::max(width_, laid.width);
    }
}

void TextLayout::layWrapped(std::string_view utf8, const Metrics& metrics, float wrapWidth) {
    lines_.clear();
    const std::u32string text = decodeUtf8(utf8);
    std::u32string line;
    for (char32_t character : text) {
        if (character == U'\n') {
            wrapLine(line, metrics, wrapWidth, lines_);
            line.clear();
        } else if (character != U'\r') {
            line += character;
        }
    }
    wrapLine(line, metrics, wrapWidth, lines_);
}

void TextLayout::layUnwrapped(std::string_view utf8, const Metrics& metrics) {
    // Straight into the lines of the previous layout, so that a label changing its text
    // every frame (a clock) reuses their storage.
    std::size_t count = 0;
    Line* line = nullptr;
    bool hasPrevious = false;
    char32_t previous = 0;
    const auto startLine = [&] {
        if (count == lines_.size()) {
            lines_.emplace_back();
        }
        line = &lines_[count++];
        line->glyphs.clear();
        line->width = 0.0f;
        hasPrevious = false;
    };
    startLine();
    std::size_t at = 0;
    while (at < utf8.size()) {
        const char32_t character = decodeUtf8At(utf8, at);
        if (character == U'\n') {
            startLine();
            continue;
        }
        if (character == U'\r' || !metrics.takesRoom(character)) {
            continue;
        }
        if (hasPrevious) {
            line->width += metrics.kerning(previous, character);
        }
        line->glyphs.push_back({character, line->width});
        line->width += metrics.advance(character);
        previous = character;
        hasPrevious = true;
    }
    lines_.resize(count);
}

}  // namespace eng
