#pragma once

#include <ostream>
#include <string>

#include "engine/base/Value.h"
#include "foundation/ProfileManager.h"

namespace eng {
// Readable failure messages for the engine's values.
inline void PrintTo(const Value& value, std::ostream* out) {
    *out << value.getDescription();
}
}  // namespace eng

namespace foundation_testing {

// The profile form a test runs with, for parameterised tests and their names.
enum class ProfileForm { Text, Binary };

inline bool isBinary(ProfileForm form) {
    return form == ProfileForm::Binary;
}

inline std::string formName(ProfileForm form) {
    return isBinary(form) ? "Binary" : "Text";
}

// Bytes of a binary record header: count, tag, three reserved zeros.
std::string binaryHeader(unsigned count, unsigned char tag);
// Little-endian bytes of a 32-bit integer.
std::string littleEndian32(unsigned value);
// Text scrambled as the binary form stores keys and strings.
std::string scrambled(const std::string& text);
// A map entry of the binary form: key length, scrambled key, value record.
std::string binaryEntry(const std::string& key, const std::string& record);
// `levels` containers of one tag (1 map, 2 vector), each holding the next, the innermost
// empty; maps hold theirs under the key "d".
std::string nestedRecord(int levels, unsigned char tag);
// A binary profile holding "a" → 1, "deep" → `nestedRecord(levels, tag)`, "z" → 2, in this order.
std::string profileWithNesting(int levels, unsigned char tag);

}  // namespace foundation_testing
