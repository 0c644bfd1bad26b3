/*
 * Lists the checks in the order they run, and finds a picture's size from its header without
 * decoding pixels. pictureSize loads the whole file, tries the PNG signature first and otherwise
 * walks the JPEG segments up to the frame header.
 */
#include "tools/checker/CheckContext.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace checker {

const std::vector<Rule>& rules() {
    static const std::vector<Rule> all = {
        {"code names", checkCodeNames}, {"sheets", checkSheets},
        {"pictures", checkPictures},    {"sounds and files", checkSoundsAndFiles},
        {"flipbooks", checkFlipbooks},  {"text keys", checkTextKeys},
        {"languages", checkLanguages},
    };
    return all;
}

bool pictureSize(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto be16 = [&](std::size_t at) { return (bytes[at] << 8) | bytes[at + 1]; };
    auto be32 = [&](std::size_t at) {
        return static_cast<int>((static_cast<std::uint32_t>(bytes[at]) << 24) |
                                (static_cast<std::uint32_t>(bytes[at + 1]) << 16) |
                                (static_cast<std::uint32_t>(bytes[at + 2]) << 8) | bytes[at + 3]);
    };
    static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // A PNG's header chunk puts the width at bytes 16 to 19 and the height at 20 to 23, hence 24.
    if (bytes.size() >= 24 && std::equal(png, png + 8, bytes.begin())) {
        width = be32(16);
        height = be32(20);
        return true;
    }
    if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) {
        return false;
    }
    std::size_t at = 2;
    while (at + 9 < bytes.size()) {
        if (bytes[at] != 0xff) {
            return false;
        }
        const int marker = bytes[at + 1];
        const int length = be16(at + 2);
        // These markers open a frame header, except c4, c8 and cc, which share the range but carry
        // no size.
        if (marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 &&
            marker != 0xcc) {
            height = be16(at + 5);
            width = be16(at + 7);
            return true;
        }
        // The length counts its own two bytes but not the marker's: 16 moves on by 18.
        at += 2 + static_cast<std::size_t>(length);
    }
    return false;
}

}  // namespace checker
