/*
 * Turns a `Format` into ready strings once, when it is set, so that only the indent is built on
 * each call.
 */
#include "foundation/FormatInterpreter.h"

namespace LL {

FormatInterpreter::FormatInterpreter(const Format& format) {
    SetFormat(format);
}

void FormatInterpreter::SetFormat(const Format& format) {
    format_ = format;
    indentCharacter_ = format.useTabs ? '\t' : ' ';
    spacing_ = format.spacing ? " " : "";
    // Reads `spacing_`, so it has to come after the line that sets it.
    lineBreak_ = format.newline ? "\n" : spacing_;
}

std::string FormatInterpreter::GetIndent(unsigned int level) const {
    if (!format_.newline) {
        return {};
    }
    return std::string(static_cast<std::size_t>(level) * format_.indentSize, indentCharacter_);
}

}  // namespace LL
