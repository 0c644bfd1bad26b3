/*
 * Splits a JNI method signature into the text of its types by walking one index through it:
 * `parse` checks the brackets and `readType` moves the index past one type each time. "([BZ)V"
 * gives "[B" and "Z", with result "V".
 */
#include "services/hosts/JniSignature.h"

#include <cstddef>

namespace LL {

namespace {

// Reads one type at `at` and moves past it; empty when there is none.
std::string readType(std::string_view text, std::size_t& at, bool allowVoid) {
    const std::size_t start = at;
    // Array marks stay part of the type. They also move `at` off `start`, which makes "[V" fail
    // below.
    while (at < text.size() && text[at] == '[') {
        ++at;
    }
    if (at >= text.size()) {
        return {};
    }
    const char code = text[at];
    if (code == 'L') {
        const std::size_t end = text.find(';', at);
        // A class name needs its semicolon and at least one character, so "L;" is refused.
        if (end == std::string_view::npos || end == at + 1) {
            return {};
        }
        at = end + 1;
    } else if (std::string_view("ZBCSIJFD").find(code) != std::string_view::npos ||
               (code == 'V' && allowVoid && at == start)) {
        ++at;
    } else {
        return {};
    }
    return std::string(text.substr(start, at - start));
}

}  // namespace

std::optional<JniSignature> JniSignature::parse(std::string_view signature) {
    if (signature.empty() || signature[0] != '(') {
        return std::nullopt;
    }
    JniSignature parsed;
    std::size_t at = 1;
    while (at < signature.size() && signature[at] != ')') {
        std::string type = readType(signature, at, false);
        if (type.empty()) {
            return std::nullopt;
        }
        parsed.parameters.push_back(std::move(type));
    }
    if (at >= signature.size()) {
        return std::nullopt;
    }
    ++at;
    parsed.result = readType(signature, at, true);
    // Text after the result is refused too: "()VI" stops one character short.
    if (parsed.result.empty() || at != signature.size()) {
        return std::nullopt;
    }
    return parsed;
}

}  // namespace LL
