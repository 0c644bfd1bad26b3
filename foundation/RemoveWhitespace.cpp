#include "foundation/RemoveWhitespace.h"

#include <array>
#include <cstring>

namespace LL {

namespace {

// How a byte between tokens is treated: kept, dropped as whitespace, or one that may open a
// string or a comment and is looked at on its own.
enum class Between : unsigned char { Kept, Dropped, Special };

constexpr std::array<Between, 256> kBetween = [] {
    std::array<Between, 256> table{};
    for (const char c : {'\t', '\n', '\f', '\r', ' '}) {
        table[static_cast<unsigned char>(c)] = Between::Dropped;
    }
    for (const char c : {'"', '/', '*'}) {
        table[static_cast<unsigned char>(c)] = Between::Special;
    }
    return table;
}();

// Each state knows only its own way out: a quote or a comment opener inside a comment does
// not count, and a comment opener inside a string is text. Otherwise one stray quote in a
// comment would swallow the rest of the document. Inside a string a backslash always takes
// the next byte with it, so a string ending in an escaped backslash still ends at its quote.
//
// Documents are mostly short tokens between tabs and line feeds: bytes between tokens are
// stored unconditionally and the output pointer moves on only for kept ones, which spares a
// hard-to-predict branch per byte. The output never outgrows the input, so it is written
// into a buffer of the input's size, cut to length at the end.
class Stripper {
public:
    Stripper(const std::string& in, char* out)
        : position_(in.data()), end_(in.data() + in.size()), written_(out) {}

    char* run() {
        while (position_ < end_) {
            betweenTokens();
        }
        return written_;
    }

private:
    bool nextIs(char c) const { return position_ + 1 < end_ && position_[1] == c; }

    void betweenTokens() {
        while (position_ < end_) {
            const char c = *position_;
            const Between kind = kBetween[static_cast<unsigned char>(c)];
            if (kind == Between::Special) {
                break;
            }
            *written_ = c;
            written_ += kind == Between::Kept ? 1 : 0;
            ++position_;
        }
        if (position_ == end_) {
            return;
        }
        const char c = *position_;
        if (c == '"') {
            *written_++ = c;
            ++position_;
            string();
        } else if (c == '/' && nextIs('*')) {
            position_ += 2;
            blockComment();
        } else if (c == '/' && nextIs('/')) {
            position_ += 2;
            lineComment();
        } else if (c == '*' && nextIs('/')) {
            position_ += 2;  // a closer without an opener is dropped and closes nothing
        } else {
            *written_++ = c;
            ++position_;
        }
    }

    void string() {
        while (position_ < end_) {
            const char c = *position_++;
            *written_++ = c;
            if (c == '"') {
                return;
            }
            if (c == '\\' && position_ < end_) {
                *written_++ = *position_++;
            }
        }
    }

    void lineComment() {
        const void* lineFeed =
            std::memchr(position_, '\n', static_cast<std::size_t>(end_ - position_));
        position_ = lineFeed == nullptr ? end_ : static_cast<const char*>(lineFeed) + 1;
    }

    void blockComment() {
        int depth = 1;
        while (position_ < end_) {
            if (*position_ == '/' && nextIs('*')) {
                ++depth;
                position_ += 2;
            } else if (*position_ == '*' && nextIs('/')) {
                position_ += 2;
                if (--depth == 0) {
                    return;
                }
            } else {
                ++position_;
            }
        }
    }

    const char* position_;
    const char* const end_;
    char* written_;
};

}  // namespace

void RemoveWhitespace(const std::string& in, std::string& out) {
    out.clear();
    out.resize(in.size());
    const char* const written = Stripper(in, out.data()).run();
    out.resize(static_cast<std::size_t>(written - out.data()));
}

}  // namespace LL
