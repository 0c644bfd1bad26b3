#pragma once

#include <cstdint>

namespace LL {

// Options of the writer. All false with indent size 0 is the compact form: no breaks, no
// spaces. The profile store writes with {true, true, true, 1}: one tab per level, a line feed
// after every opening bracket and comma, and ": " between a name and its value.
struct Format {
    bool newline = false;
    bool spacing = false;
    bool useTabs = false;
    std::uint32_t indentSize = 0;
};

}  // namespace LL
