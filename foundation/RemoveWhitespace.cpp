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
// What is kept goes to a sink: `keep(c, at)` for a byte kept for certain, `maybe(c, kept, at)`
// for a byte between tokens, with `at` where the byte stands in the input.
template <class Sink>
class Stripper {
public:
    Stripper(const std::string& in, Sink& sink)
        : position_(in.data()), end_(in.data() + in.size()), sink_(sink) {}

    void run() {
        while (position_ < end_) {
            betweenTokens();
        }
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
            sink_.maybe(c, kind == Between::Kept, position_);
            ++position_;
        }
        if (position_ == end_) {
            return;
        }
        const char c = *position_;
        if (c == '"') {
            sink_.keep(c, position_);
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
            sink_.keep(c, position_);
            ++position_;
        }
    }

    void string() {
        while (position_ < end_) {
            const char c = *position_;
            sink_.keep(c, position_);
            ++position_;
            if (c == '"') {
                return;
            }
            if (c == '\\' && position_ < end_) {
                sink_.keep(*position_, position_);
                ++position_;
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
    Sink& sink_;
};

// Documents are mostly short tokens between tabs and line feeds: bytes between tokens are
// stored unconditionally and the output pointer moves on only for kept ones, which spares a
// hard-to-predict branch per byte. The output never outgrows the input, so it is written
// into a buffer of the input's size, cut to length at the end.
class BufferSink {
public:
    explicit BufferSink(char* out) : written_(out) {}

    void keep(char c, const char*) { *written_++ = c; }
    void maybe(char c, bool kept, const char*) {
        *written_ = c;
        written_ += kept ? 1 : 0;
    }
    const char* written() const { return written_; }

private:
    char* written_;
};

// Notes where the kept byte of a given index stands in the input.
class OffsetSink {
public:
    explicit OffsetSink(std::size_t wanted) : wanted_(wanted) {}

    void keep(char, const char* at) {
        if (kept_++ == wanted_) {
            found_ = at;
        }
    }
    void maybe(char c, bool kept, const char* at) {
        if (kept) {
            keep(c, at);
        }
    }
    const char* found() const { return found_; }

private:
    std::size_t wanted_;
    std::size_t kept_ = 0;
    const char* found_ = nullptr;
};

}  // namespace

void RemoveWhitespace(const std::string& in, std::string& out) {
    out.clear();
    out.resize(in.size());
    BufferSink sink(out.data());
    Stripper<BufferSink>(in, sink).run();
    out.resize(static_cast<std::size_t>(sink.written() - out.data()));
}

std::size_t OffsetBeforeRemoval(const std::string& in, std::size_t strippedOffset) {
    OffsetSink sink(strippedOffset);
    Stripper<OffsetSink>(in, sink).run();
    return sink.found() == nullptr ? in.size() : static_cast<std::size_t>(sink.found() - in.data());
}

}  // namespace LL
