#include "foundation/RemoveWhitespace.h"

namespace LL {

namespace {

enum class Scan { Text, String, LineComment, BlockComment };

bool isWhitespace(char c) {
    return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ';
}

}  // namespace

// Each state knows only its own way out: a quote or a comment opener inside a comment does
// not count, and a comment opener inside a string is text. Otherwise one stray quote in a
// comment would swallow the rest of the document. Inside a string a backslash always takes
// the next byte with it, so a string ending in an escaped backslash still ends at its quote.
void RemoveWhitespace(const std::string& in, std::string& out) {
    out.clear();
    out.reserve(in.size());
    Scan scan = Scan::Text;
    int depth = 0;
    const std::size_t size = in.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char c = in[i];
        const char next = i + 1 < size ? in[i + 1] : '\0';
        switch (scan) {
            case Scan::Text:
                if (c == '"') {
                    out += c;
                    scan = Scan::String;
                } else if (c == '/' && next == '*') {
                    depth = 1;
                    scan = Scan::BlockComment;
                    ++i;
                } else if (c == '/' && next == '/') {
                    scan = Scan::LineComment;
                    ++i;
                } else if (c == '*' && next == '/') {
                    ++i;  // a closer without an opener is dropped and closes nothing
                } else if (!isWhitespace(c)) {
                    out += c;
                }
                break;
            case Scan::String:
                out += c;
                if (c == '\\' && i + 1 < size) {
                    out += next;
                    ++i;
                } else if (c == '"') {
                    scan = Scan::Text;
                }
                break;
            case Scan::LineComment:
                if (c == '\n') {
                    scan = Scan::Text;
                }
                break;
            case Scan::BlockComment:
                if (c == '/' && next == '*') {
                    ++depth;
                    ++i;
                } else if (c == '*' && next == '/') {
                    ++i;
                    if (--depth == 0) {
                        scan = Scan::Text;
                    }
                }
                break;
        }
    }
}

}  // namespace LL
