#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace LL {

// The binary profile form: the 10 bytes "PROFILEDAT", then one record holding the root map.
// A record is an 8-byte header — count (4 bytes), tag (1 byte), 3 reserved zero bytes — and
// a payload; integers are little-endian.
//
//   tag 1 map      count entries: key length (4 bytes), key bytes, value record
//   tag 2 vector   count element records
//   tag 3 string   count bytes
//   tag 4 integer  4-byte signed      tag 5 float  4-byte IEEE single
//   tag 6 double   8-byte IEEE double tag 7 bool   1 byte, non-zero is true
//
// Key and string bytes are stored exclusive-or'ed with `kMask`. Integer-keyed maps are
// written as maps with decimal keys. A none value is written as a bare header with tag 0 and
// a byte as an integer; readers skip the header of any unknown tag and leave a none there.
class ProfileBinaryCodec {
public:
    static constexpr std::string_view kMagic = "PROFILEDAT";
    static constexpr std::uint8_t kMask = 0xA7;
    // At most this many containers nest, the root map counted: deeper ones would exhaust the
    // stack. The reader stops at a deeper one and keeps none of it; the writer writes a deeper
    // one as none, so that every file it writes reads back whole.
    static constexpr int kMaxDepth = 256;

    // Why and where reading stopped: `offset` counts bytes from the start of the file.
    struct Fault {
        std::string_view reason;
        std::size_t offset = 0;
    };

    static std::string encode(const eng::ValueMap& root);
    // Fills `root` with what the bytes hold. False when they are not a complete profile
    // (another magic, a root that is not a map, a record cut short or nested too deep), with
    // `*fault` set when given; the entries read before the fault are kept, and what is kept
    // is always written back as a complete profile.
    static bool decode(std::string_view bytes, eng::ValueMap& root, Fault* fault = nullptr);
};

}  // namespace LL
