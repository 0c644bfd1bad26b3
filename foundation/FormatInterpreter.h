#pragma once

#include <string>

#include "foundation/Format.h"

namespace LL {

// The strings a `Format` stands for: the indent of a level, the break after opening brackets
// and commas, and the spacing after a name's colon.
class FormatInterpreter {
public:
    FormatInterpreter() = default;
    explicit FormatInterpreter(const Format& format);

    void SetFormat(const Format& format);
    const Format& GetFormat() const { return format_; }

    // Level × indent size indent characters with newline on, else empty.
    std::string GetIndent(unsigned int level) const;
    // A line feed with newline on, else the spacing string.
    const std::string& GetBreak() const { return lineBreak_; }
    // One space with spacing on, else empty.
    const std::string& GetSpacing() const { return spacing_; }

private:
    Format format_;
    char indentCharacter_ = ' ';
    std::string lineBreak_;
    std::string spacing_;
};

}  // namespace LL
