// Every sheet of the manifest reads as the engine reads it, in both texture sets, and every
// frame is a visible picture of the size the manifest gives.
#include "engine/base/Ref.h"
#include "engine/files/PropertyList.h"
#include "engine/media/Image.h"
#include "tools/content/Manifest.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

const std::string kResources = BOLO_RESOURCES_DIR;

// An unreadable file gives an empty text, which then fails the check for "frames" and "metadata".
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Reads "{{2,4},{60,40}}" as x 2, y 4, width 60 and height 40. The count that sscanf returns tells
// whether all four numbers were found.
bool parseFrame(const std::string& text, FrameRect& rect) {
    return std::sscanf(text.c_str(), "{{%d,%d},{%d,%d}}", &rect.x, &rect.y, &rect.width,
                       &rect.height) == 4;
}

// True when some pixel of the rectangle is not fully transparent.
bool hasVisiblePixels(const eng::Image& image, const FrameRect& rect) {
    const auto& data = image.getData();
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        for (int x = rect.x; x < rect.x + rect.width; ++x) {
            // Expects four bytes per pixel with alpha last, and a rectangle that lies within the
            // image. In an image 100 wide, the pixel at x 3, y 2 has its alpha at (200 + 3) * 4 +
            // 3 = 815. Alpha up to 16 still counts as blank, so a faint trace does not make a
            // frame visible.
            if (data[(static_cast<std::size_t>(y) * image.getWidth() + x) * 4 + 3] > 16) {
                return true;
            }
        }
    }
    return false;
}

// Holds the manifest as a member, read afresh for each test, and drains the pool afterwards so
// that pooled images do not pile up.
class ShippedSheets : public ::testing::Test {
protected:
    void SetUp() override { manifest_ = content::Manifest::read(BOLO_SOURCE_DIR "/data/manifest"); }
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }
    content::Manifest manifest_;
};

TEST_F(ShippedSheets, EveryFrameExistsInBothSetsAtItsSize) {
    // Only the first set is decoded and searched for visible pixels. The second is held to the
    // same names, sizes and bounds without the cost of decoding its larger atlases.
    const struct {
        const char* directory;
        int scale;
        bool decode;
    } sets[] = {{"textures_high_definition", 1, true},
                {"textures_ultra_high_definition", 2, false}};
    for (const auto& set : sets) {
        const std::string directory = kResources + "/" + set.directory + "/";
        for (const auto& sheet : manifest_.sheets) {
            SCOPED_TRACE(std::string(set.directory) + "/" + sheet.name);
            const eng::ValueMap root =
                eng::PropertyList::parseValueMap(readText(directory + sheet.name), sheet.name);
            ASSERT_TRUE(root.count("frames") && root.count("metadata"));
            const auto& frames = root.at("frames").asValueMap();
            const auto& metadata = root.at("metadata").asValueMap();
            EXPECT_EQ(metadata.at("format").asInt(), 2);
            // The texture name is relative to the sheet's own directory, so each set uses its own
            // picture.
            const std::string texture = directory + metadata.at("textureFileName").asString();
            const auto pixelSize = eng::Image::readPixelSizeOfFile(texture);
            ASSERT_TRUE(pixelSize.has_value()) << texture;
            EXPECT_LE(pixelSize->width, 4096);
            EXPECT_LE(pixelSize->height, 4096);
            // Atlases are large: let each go before the next is decoded.
            eng::AutoreleasePool::shared().drain();
            // Stays empty for a set that is not decoded, which is what skips the pixel check
            // below.
            eng::RefPtr<eng::Image> image;
            if (set.decode) {
                image = eng::Image::createWithImageFile(texture);
                ASSERT_TRUE(image && !image->isEmpty()) << texture;
            }
            for (const auto& entry : sheet.frames) {
                for (const auto& name : entry.names()) {
                    SCOPED_TRACE(name);
                    ASSERT_TRUE(frames.count(name));
                    const auto& frame = frames.at(name).asValueMap();
                    FrameRect rect;
                    ASSERT_TRUE(parseFrame(frame.at("frame").asString(), rect));
                    // The checks below take the width along x and the height along y, which fits
                    // only a frame stored upright.
                    EXPECT_FALSE(frame.at("rotated").asBool());
                    // A 30x20 entry must fill 30x20 pixels in the first set and 60x40 in the
                    // second.
                    EXPECT_EQ(rect.width, entry.size.width * set.scale);
                    EXPECT_EQ(rect.height, entry.size.height * set.scale);
                    // The minimum applies to the manifest's size, before scaling.
                    EXPECT_GE(entry.size.width, 8);
                    EXPECT_GE(entry.size.height, 8);
                    EXPECT_LE(rect.x + rect.width, pixelSize->width);
                    EXPECT_LE(rect.y + rect.height, pixelSize->height);
                    if (image) {
                        EXPECT_TRUE(hasVisiblePixels(*image, rect)) << "blank frame";
                    }
                }
            }
        }
    }
}

}  // namespace
