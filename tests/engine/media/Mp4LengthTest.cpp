/*
 * Builds small MP4 files byte by byte and checks the length in seconds that readMp4Length reports
 * for each. The helpers nest: bigEndian writes the numbers, box puts a size and type before its
 * content, and movieHeader makes the box that holds time scale and length. Malformed or incomplete
 * files must give no value rather than a wrong one.
 */
#include "engine/media/Mp4Length.h"
#include "tests/common/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

namespace eng::test {
namespace {

// Writes the lowest `bytes` bytes, highest first: 1000 in 4 bytes becomes 00 00 03 e8.
std::string bigEndian(std::uint64_t value, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    return out;
}

// The size counts its own four bytes and the four of the type, hence the 8: "ftyp" with 12 bytes
// of content is 20 long.
std::string box(const std::string& type, const std::string& content) {
    return bigEndian(content.size() + 8, 4) + type + content;
}

// A movie header: version 0 has 32-bit times and length, version 1 64-bit ones.
std::string movieHeader(int version, std::uint32_t timeScale, std::uint64_t length) {
    std::string content = std::string(1, static_cast<char>(version)) + std::string(3, '\0');
    const int wide = version == 1 ? 8 : 4;
    content += std::string(2 * wide, '\0') + bigEndian(timeScale, 4) + bigEndian(length, wide);
    return box("mvhd", content + std::string(80, '\0'));
}

const std::string kType = box("ftyp", "isomiso2mp41");
const std::string kMedia = box("mdat", std::string(5000, 'x'));

TEST(Mp4LengthTest, TheMovieHeaderGivesTheLength) {
    struct Case {
        const char* what;
        std::string bytes;
        std::optional<double> length;
    };
    const std::string header = movieHeader(0, 1000, 4000);
    const std::string moov = box("moov", box("trak", std::string(40, 't')) + header);
    // The length is the header's length divided by its time scale: 4000 / 1000 = 4.0 and 1500 /
    // 600 = 2.5. A box size of 1 means a 64-bit size follows the type, and 0 means the box runs to
    // the end of the file. The header cut to 20 bytes stops just before the time scale. In the
    // oversized child case a whole header follows the 16-byte movie box, and it must not be picked
    // up from there.
    const Case cases[] = {
        {"media before the movie", kType + kMedia + moov, 4.0},
        {"movie first", kType + moov + kMedia, 4.0},
        {"64-bit times", kType + box("moov", movieHeader(1, 600, 1500)), 2.5},
        {"a 64-bit box size",
         kType + bigEndian(1, 4) + "mdat" + bigEndian(16 + 100, 8) + std::string(100, 'x') + moov,
         4.0},
        {"a last box that runs to the end", kType + bigEndian(0, 4) + "moov" + header, 4.0},
        {"no movie", kType + kMedia, std::nullopt},
        {"no movie header", kType + box("moov", box("trak", "")), std::nullopt},
        {"a movie header cut short", kType + box("moov", header.substr(0, 20)), std::nullopt},
        {"a box that claims more than the file", kType + bigEndian(9000, 4) + "mdat" + moov,
         std::nullopt},
        {"a box smaller than its header", kType + bigEndian(4, 4) + "mdat" + moov, std::nullopt},
        {"a child larger than its movie",
         kType + bigEndian(16, 4) + "moov" + bigEndian(200, 4) + "mvhd" + header, std::nullopt},
        {"no time scale", kType + box("moov", movieHeader(0, 0, 4000)), std::nullopt},
        {"an unknown length", kType + box("moov", movieHeader(0, 1000, 0xffffffff)), std::nullopt},
        {"an unknown version", kType + box("moov", movieHeader(2, 1000, 4000)), std::nullopt},
        {"nothing", "", std::nullopt},
        {"not a container", "just some text that is long enough", std::nullopt},
    };
    test_common::TemporaryDirectory directory;
    for (const Case& c : cases) {
        const std::string path = directory.write("film.mp4", c.bytes);
        EXPECT_EQ(readMp4Length(path), c.length) << c.what;
    }
    EXPECT_EQ(readMp4Length(directory.file("missing.mp4")), std::nullopt);
}

}  // namespace
}  // namespace eng::test
