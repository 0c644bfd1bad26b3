// Every listed sound is an Ogg Vorbis stream of a length that fits its use.
#include "tools/content/Manifest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string kResources = BOLO_RESOURCES_DIR;

// A file that cannot be opened gives no bytes; readOgg() then returns its defaults, and the check
// for Vorbis fails.
std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The defaults describe a file in which no page was found, so a walk that ends at once cannot pass
// the checks.
struct OggFacts {
    bool vorbis = false;
    int channels = 0;
    std::uint32_t rate = 0;
    std::uint64_t lastGranule = 0;
    bool endOfStream = false;
};

// Walks the Ogg pages: the first carries the Vorbis identification header, the last one's
// granule position is the number of samples.
OggFacts readOgg(const std::vector<unsigned char>& bytes) {
    OggFacts facts;
    std::size_t at = 0;
    bool first = true;
    // A page header has 27 fixed bytes before its segment table. The walk ends at the first place
    // that lacks room for them or the "OggS" mark.
    while (at + 27 <= bytes.size() &&
           std::string(bytes.begin() + static_cast<long>(at),
                       bytes.begin() + static_cast<long>(at) + 4) == "OggS") {
        std::uint64_t granule = 0;
        // The position is stored lowest byte first, so the bytes are taken from the last to the
        // first: 0x80, 0xBB and six zeros give 48000.
        for (int i = 7; i >= 0; --i) {
            granule = (granule << 8) | bytes[at + 6 + static_cast<std::size_t>(i)];
        }
        const int segments = bytes[at + 26];
        std::size_t body = 0;
        // The table holds the length of each segment, and their sum is the page body: 255, 255 and
        // 40 make 550 bytes, starting 30 bytes into the page.
        for (int i = 0; i < segments; ++i) {
            body += bytes[at + 27 + static_cast<std::size_t>(i)];
        }
        const std::size_t payload = at + 27 + static_cast<std::size_t>(segments);
        // The fields below reach up to byte 15 of the payload, hence the room for 16.
        if (first && payload + 16 <= bytes.size()) {
            facts.vorbis = bytes[payload] == 1 &&
                           std::string(bytes.begin() + static_cast<long>(payload) + 1,
                                       bytes.begin() + static_cast<long>(payload) + 7) == "vorbis";
            facts.channels = bytes[payload + 11];
            facts.rate = bytes[payload + 12] | (bytes[payload + 13] << 8) |
                         (bytes[payload + 14] << 16) |
                         (static_cast<std::uint32_t>(bytes[payload + 15]) << 24);
            first = false;
        }
        // Overwritten on every page, so what remains describes the last page reached; the flag
        // must be on that one.
        facts.endOfStream = (bytes[at + 5] & 4) != 0;
        facts.lastGranule = granule;
        at = payload + body;
    }
    return facts;
}

TEST(ShippedSounds, EffectsAreShortAndMusicLoopsLonger) {
    const auto manifest = content::Manifest::read(BOLO_SOURCE_DIR "/data/manifest");
    ASSERT_EQ(manifest.music.size(), 2u);
    const struct {
        const std::vector<std::string>* names;
        double minSeconds;
        double maxSeconds;
    } kinds[] = {{&manifest.sounds, 0.05, 3.0}, {&manifest.music, 6.0, 60.0}};
    for (const auto& kind : kinds) {
        for (const auto& name : *kind.names) {
            SCOPED_TRACE(name);
            const OggFacts facts = readOgg(readBytes(kResources + "/share/" + name + ".ogg"));
            ASSERT_TRUE(facts.vorbis);
            EXPECT_TRUE(facts.endOfStream);
            EXPECT_EQ(facts.channels, 1);
            // Stops before the division below. A last position of 96000 at a rate of 48000 is 2
            // seconds, fit for an effect but too short for music.
            ASSERT_GT(facts.rate, 0u);
            const double seconds = static_cast<double>(facts.lastGranule) / facts.rate;
            EXPECT_GE(seconds, kind.minSeconds);
            EXPECT_LE(seconds, kind.maxSeconds);
        }
    }
}

TEST(ShippedSounds, NotificationSoundIsPcmWave) {
    const auto bytes = readBytes(kResources + "/media/push_notification.wav");
    // A plain WAV header takes 44 bytes, so a longer file has something after it.
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    const std::uint32_t riffSize = bytes[4] | (bytes[5] << 8) | (bytes[6] << 16) |
                                   (static_cast<std::uint32_t>(bytes[7]) << 24);
    // The stored size leaves out the "RIFF" mark and the size field itself: a file of 1000 bytes
    // stores 992.
    EXPECT_EQ(riffSize + 8, bytes.size());
}

}  // namespace
