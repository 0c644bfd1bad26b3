#pragma once

#include "engine/base/Value.h"

#include <string_view>

namespace eng {

// Reads XML property lists into values.
//
//   <dict>          map; <key> names the element after it. A key without a value is left
//                   out, a value without a key is ignored, and a repeated key keeps the
//                   later value.
//   <array>         vector
//   <string>        string, exactly as written (entities and CDATA resolved)
//   <integer>       integer when it fits an int; larger values become a double, which keeps
//                   them exactly up to 2^53 (there is no 64-bit kind)
//   <real>          double
//   <true/> <false/> boolean
//   <date>          string holding the date's text
//   <data>, others  left out
//
// Only the XML form is read; the binary form is reported like malformed text.
// Number text follows Value's conversion of text: the leading number, 0 when there is none.
// The root may be wrapped in <plist> or stand alone. Malformed XML, nesting deeper than
// kMaxDepth, or a root of the wrong kind gives the empty result and one warning line that
// names `sourceName` (and the line, for XML errors).
class PropertyList {
public:
    static constexpr int kMaxDepth = 256;

    // The root of any kind; none when the text cannot be read.
    static Value parse(std::string_view text, std::string_view sourceName);
    static ValueMap parseValueMap(std::string_view text, std::string_view sourceName);
    // What `parseValueMap` answers, holding only the entry for `key` (none when it has none).
    // The other entries are checked (for depth) but not read, which is much cheaper for a
    // large list of which one part is needed.
    static ValueMap parseValueMapEntry(std::string_view text, std::string_view sourceName,
                                       std::string_view key);
    static ValueVector parseValueVector(std::string_view text, std::string_view sourceName);
};

}  // namespace eng
