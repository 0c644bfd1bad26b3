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
    // Builds into the room `reused` has, from an empty line.
    LineBuilder(const TextLayout::Metrics& metrics, TextLayout::Line&& reused)
        : metrics_(&metrics), line_(std::move(reused)) {
        line_.glyphs.clear();
        line_.width = 0.0f;
    }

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
    const std::u32string text = decodeUtf8(utf8);
    std::u32string line;
    auto endLine = [&] {
        if (wrapWidth > 0.0f) {
            wrapLine(line, metrics, wrapWidth, layout.lines_);
        } else {
            LineBuilder builder(metrics);
            builder.append(line);
            layout.lines_.push_back(builder.take());
        }
        line.clear();
    };
    for (char32_t character : text) {
        if (character == U'\n') {
            endLine();
        } else if (character != U'\r') {
            line += character;
        }
    }
    endLine();
    layout.measureWidth();
    return layout;
}

void TextLayout::relay(std::string_view utf8, const Metrics& metrics, float wrapWidth) {
    if (wrapWidth > 0.0f) {
        *this = lay(utf8, metrics, wrapWidth);
        return;
    }
    // Line k is built in the room line k had; the text is decoded as it is read.
    std::size_t count = 0;
    const auto roomOfNextLine = [&] {
        return count < lines_.size() ? std::move(lines_[count]) : Line();
    };
    LineBuilder builder(metrics, roomOfNextLine());
    const auto endLine = [&] {
        if (count < lines_.size()) {
            lines_[count] = builder.take();
        } else {
            lines_.push_back(builder.take());
        }
        ++count;
        builder = LineBuilder(metrics, roomOfNextLine());
    };
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t character = decodeUtf8At(utf8, i);
        if (character == U'\n') {
            endLine();
        } else if (character != U'\r') {
            builder.append(character);
        }
    }
    endLine();
    lines_.resize(count);
    measureWidth();
}

void TextLayout::measureWidth() {
    width_ = 0.0f;
    for (const Line& laid : lines_) {
        width_ = std::max(width_, laid.width);
    }
}

}  // namespace eng
