/*
 * Assembles the bytes of binary profiles from the inside out. Integers are laid down low byte
 * first, a header adds a tag and padding, an entry puts a scrambled key before its record, and the
 * nesting functions wrap finished records in further headers.
 */
#include "ProfileTesting.h"

#include "foundation/ProfileBinaryCodec.h"

namespace foundation_testing {

std::string littleEndian32(unsigned value) {
    std::string bytes;
    for (int i = 0; i < 4; ++i) {
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
    return bytes;
}

std::string binaryHeader(unsigned count, unsigned char tag) {
    return littleEndian32(count) + static_cast<char>(tag) + std::string(3, '\0');
}

std::string scrambled(const std::string& text) {
    std::string result;
    for (const char c : text) {
        // XOR with a fixed mask keeps the length, so the key size written by binaryEntry also
        // counts the scrambled bytes.
        result.push_back(
            static_cast<char>(static_cast<unsigned char>(c) ^ LL::ProfileBinaryCodec::kMask));
    }
    return result;
}

std::string binaryEntry(const std::string& key, const std::string& record) {
    return littleEndian32(static_cast<unsigned>(key.size())) + scrambled(key) + record;
}

std::string nestedRecord(int levels, unsigned char tag) {
    std::string record = binaryHeader(0, tag);
    for (int level = 1; level < levels; ++level) {
        record = binaryHeader(1, tag) + (tag == 1 ? binaryEntry("d", record) : record);
    }
    return record;
}

std::string profileWithNesting(int levels, unsigned char tag) {
    const std::string one = binaryHeader(0, 4) + littleEndian32(1);
    const std::string two = binaryHeader(0, 4) + littleEndian32(2);
    // The header's count of 3 must match the number of entries appended here.
    return "PROFILEDAT" + binaryHeader(3, 1) + binaryEntry("a", one) +
           binaryEntry("deep", nestedRecord(levels, tag)) + binaryEntry("z", two);
}

}  // namespace foundation_testing
