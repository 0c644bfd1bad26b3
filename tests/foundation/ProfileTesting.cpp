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
        result.push_back(
            static_cast<char>(static_cast<unsigned char>(c) ^ LL::ProfileBinaryCodec::kMask));
    }
    return result;
}

}  // namespace foundation_testing
