// The intro is an MPEG-4 file with its movie header and media data.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

// Steps over the top-level boxes only. Each begins with a four-byte size, highest byte first, that
// counts its own header, then a four-letter type; bytes 0 0 0 32 put the next box 32 further on.
TEST(ShippedIntro, IsAnMp4WithMovieAndMediaBoxes) {
    std::ifstream in(BOLO_RESOURCES_DIR "/media_android/intro.mp4", std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in),
                                           std::istreambuf_iterator<char>()};
    std::set<std::string> boxes;
    std::size_t at = 0;
    while (at + 8 <= bytes.size()) {
        const std::uint32_t size = (static_cast<std::uint32_t>(bytes[at]) << 24) |
                                   (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3];
        boxes.insert(std::string(bytes.begin() + static_cast<long>(at) + 4,
                                 bytes.begin() + static_cast<long>(at) + 8));
        // A size of 0 would keep the loop in place for ever.
        ASSERT_GE(size, 8u);
        at += size;
    }
    // A file cut short inside a box would overshoot here.
    EXPECT_EQ(at, bytes.size());
    EXPECT_TRUE(boxes.count("ftyp") && boxes.count("moov") && boxes.count("mdat"));
    EXPECT_GT(bytes.size(), 10000u);
}

}  // namespace
