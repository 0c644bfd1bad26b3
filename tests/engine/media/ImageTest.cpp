/*
 * These tests check Image against real encoded bytes: round trips through its own PNG and JPEG
 * writer, files built by hand with zlib and libjpeg, and damaged or truncated input. The helpers
 * at the top produce pixels and files, and the fixture adds a temporary directory and a warning
 * capture. Decoded pixels are expected as RGBA, four bytes each, whatever the source held. PNG
 * results are compared exactly and JPEG results within a small tolerance. Input that cannot be
 * used must give no image or no size, and where warnings are counted there is one for each
 * failure.
 */
#include "engine/media/Image.h"

#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using eng::Image;
using eng::ImagePixelSize;
using eng::test::WarningCapture;
using test_common::TemporaryDirectory;
using Bytes = std::vector<unsigned char>;
using ::testing::HasSubstr;

// Writes the highest byte first, as PNG requires. For 100000, which is 0x000186A0, the bytes are
// 00 01 86 A0.
void appendBigEndian32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<unsigned char>(value >> shift));
    }
}

// The length counts the body alone, while the checksum covers the four type letters and the body.
// That is why both are first joined in one buffer. An empty body, as in IEND, still gets a length
// of 0 and a checksum. The type must have at least four characters.
void appendChunk(Bytes& out, const char* type, const Bytes& body) {
    appendBigEndian32(out, static_cast<std::uint32_t>(body.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    out.insert(out.end(), typed.begin(), typed.end());
    appendBigEndian32(
        out, static_cast<std::uint32_t>(crc32(0, typed.data(), static_cast<uInt>(typed.size()))));
}

// A PNG assembled chunk by chunk, so tests can produce colour types our encoder never
// writes and headers no encoder would write.
struct PngParts {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    unsigned char colourType = 0;
    Bytes palette;
    Bytes transparency;
    Bytes rows;  // Already filtered: one filter byte (0) before every row.
};

// Keeps the order the PNG format demands: IHDR first, then the palette, its transparency, the
// pixel data and IEND. Empty palette and transparency parts are left out. Nothing checks that the
// rows fit the declared size, which lets a test declare a huge picture with hardly any data.
Bytes assemblePng(const PngParts& parts) {
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    appendBigEndian32(header, parts.width);
    appendBigEndian32(header, parts.height);
    // The 8 is the bit depth, and the three zeros choose the standard compression, the standard
    // filtering and no interlacing.
    header.insert(header.end(), {8, parts.colourType, 0, 0, 0});
    appendChunk(png, "IHDR", header);
    if (!parts.palette.empty()) {
        appendChunk(png, "PLTE", parts.palette);
    }
    if (!parts.transparency.empty()) {
        appendChunk(png, "tRNS", parts.transparency);
    }
    // compressBound gives the worst case for the buffer. compress then overwrites packedLength
    // with the real size, and the buffer is trimmed to it so that no padding ends up in the chunk.
    uLongf packedLength = compressBound(static_cast<uLong>(parts.rows.size()));
    Bytes packed(packedLength);
    compress(packed.data(), &packedLength, parts.rows.data(),
             static_cast<uLong>(parts.rows.size()));
    packed.resize(packedLength);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}

// A JPEG in a colour space our encoder never writes: `components` bytes per pixel, all
// pixels alike.
Bytes encodeJpeg(J_COLOR_SPACE space, int components, const Bytes& pixel, int width, int height) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    // The error manager has to be in place before jpeg_create_compress, which may already report
    // through it. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one itself and enlarges it as needed. The caller has
    // to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = space;
    // Derives the defaults from in_color_space, so that must be set first. The quality comes
    // afterwards, or the defaults would override it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    Bytes row;
    for (int x = 0; x < width; ++x) {
        row.insert(row.end(), pixel.begin(), pixel.end());
    }
    // libjpeg advances next_scanline itself, and since all pixels are alike the same row serves
    // for every line.
    while (info.next_scanline < info.image_height) {
        JSAMPROW rowPointer = row.data();
        jpeg_write_scanlines(&info, &rowPointer, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffer and size are final only after jpeg_finish_compress. Destroying the compressor does
    // not release the buffer, so it is copied and then freed here.
    Bytes file(buffer, buffer + size);
    std::free(buffer);
    return file;
}

// Gives an empty result if the file cannot be opened, so a missing file looks like an empty one to
// the caller.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// 3 × 2 pixels, every channel different, alpha varied.
Bytes sampleRgba() {
    return {255, 0,  0,  255, 0,   255, 0,  128, 0, 0, 255, 0,
            10,  20, 30, 40,  200, 100, 50, 255, 1, 2, 3,   4};
}

// Busy content, so that most of a JPEG file is scan data.
Bytes patternRgba(int width, int height) {
    Bytes rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(),
                    {static_cast<unsigned char>(i * 37), static_cast<unsigned char>(i * 91),
                     static_cast<unsigned char>(i * 13), 255});
    }
    return rgba;
}

Bytes solidRgba(int width, int height, unsigned char r, unsigned char g, unsigned char b) {
    Bytes rgba;
    for (int i = 0; i < width * height; ++i) {
        rgba.insert(rgba.end(), {r, g, b, 255});
    }
    return rgba;
}

class ImageTest : public ::testing::Test {
protected:
    void TearDown() override { eng::AutoreleasePool::shared().drain(); }

    // Saves the pixels under the given name, whose extension picks the format, and returns the
    // bytes of the file. The file stays in the directory, and later checks can open it by name.
    // Alpha is dropped unless isToRGB is false.
    Bytes encodedFile(const std::string& name, const Bytes& rgba, int width, int height,
                      bool isToRGB = true) {
        Image* image = Image::createWithRawData(width, height, rgba);
        EXPECT_NE(image, nullptr);
        const std::string path = directory.file(name);
        EXPECT_TRUE(image->saveToFile(path, isToRGB));
        return readFile(path);
    }

    TemporaryDirectory directory;
    WarningCapture warnings;
};

TEST_F(ImageTest, PngKeepsEveryPixelAndAlphaThroughSaveAndLoad) {
    const std::string path = directory.file("sample.png");
    Image* original = Image::createWithRawData(3, 2, sampleRgba());
    ASSERT_NE(original, nullptr);
    // Passing false keeps the alpha channel, which the exact comparison below depends on.
    ASSERT_TRUE(original->saveToFile(path, false));

    Image* loaded = Image::createWithImageFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getWidth(), 3);
    EXPECT_EQ(loaded->getHeight(), 2);
    EXPECT_EQ(loaded->getData(), sampleRgba());
    EXPECT_EQ(loaded->getSourceFormat(), eng::ImageFormat::Png);
    EXPECT_TRUE(warnings.lines().empty());
}

// A rewrite would produce the same bytes, so comparing contents cannot reveal one. The
// modification time is therefore set to an artificial value that a real write would change.
TEST_F(ImageTest, SavingThePictureAFileHoldsLeavesTheFileAlone) {
    const std::filesystem::file_time_type untouched{};
    for (const std::string name : {"cover.png", "cover.jpg"}) {
        const std::string path = directory.file(name);
        Image* image = Image::createWithRawData(3, 2, sampleRgba());
        ASSERT_NE(image, nullptr);
        ASSERT_TRUE(image->saveToFile(path));
        const Bytes saved = readFile(path);
        std::filesystem::last_write_time(path, untouched);
        ASSERT_TRUE(image->saveToFile(path));
        EXPECT_EQ(std::filesystem::last_write_time(path), untouched) << name;
        EXPECT_EQ(readFile(path), saved) << name;

        // Other pixels, or a damaged file, are replaced.
        Image* other = Image::createWithRawData(3, 2, solidRgba(3, 2, 1, 2, 3));
        ASSERT_NE(other, nullptr);
        ASSERT_TRUE(other->saveToFile(path));
        EXPECT_NE(readFile(path), saved) << name;
        // Opening the stream empties the file, so only the first half of the picture remains. The
        // temporary closes at the end of the statement, before the next save looks at the file.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(saved.data()),
                   static_cast<std::streamsize>(saved.size() / 2));
        ASSERT_TRUE(image->saveToFile(path));
        EXPECT_EQ(readFile(path), saved) << name;
    }
}

TEST_F(ImageTest, PngSavedAsRgbDropsAlphaOnly) {
    Image* loaded = Image::createWithImageData(encodedFile("rgb.png", sampleRgba(), 3, 2, true));
    ASSERT_NE(loaded, nullptr);
    Bytes expected = sampleRgba();
    // Alpha is every fourth byte starting at index 3. The colour bytes stay as they were, even for
    // the fully transparent pixel.
    for (std::size_t i = 3; i < expected.size(); i += 4) {
        expected[i] = 255;
    }
    EXPECT_EQ(loaded->getData(), expected);
}

TEST_F(ImageTest, JpegIsChosenByExtensionInAnyCase) {
    for (const std::string name : {"a.jpg", "b.JPEG", "c.Jpg"}) {
        const Bytes file = encodedFile(name, solidRgba(16, 8, 200, 40, 90), 16, 8);
        ASSERT_GE(file.size(), 3u) << name;
        // Detection looks at the bytes, so this proves that JPEG was really written and not merely
        // that the name says so.
        EXPECT_EQ(Image::detectFormat(file.data(), file.size()), eng::ImageFormat::Jpeg) << name;

        Image* loaded = Image::createWithImageData(file, name);
        ASSERT_NE(loaded, nullptr) << name;
        EXPECT_EQ(loaded->getWidth(), 16);
        EXPECT_EQ(loaded->getHeight(), 8);
        const Bytes& data = loaded->getData();
        ASSERT_EQ(data.size(), 16u * 8u * 4u);
        for (std::size_t i = 0; i < data.size(); i += 4) {
            // JPEG is lossy even for a single colour, hence the margin of 4. Alpha is not stored
            // in the file and must be exactly 255.
            EXPECT_NEAR(data[i], 200, 4);
            EXPECT_NEAR(data[i + 1], 40, 4);
            EXPECT_NEAR(data[i + 2], 90, 4);
            ASSERT_EQ(data[i + 3], 255);
        }
    }
}

// The zero at the start of each row is the filter byte, not a pixel. In the palette case the row
// 0, 0, 1 therefore means entries 0 and 1. The transparency list covers entry 0 only, and the PNG
// format treats entries beyond the list as opaque, so the second pixel has alpha 255.
TEST_F(ImageTest, PngColourTypesAreExpandedToRgba) {
    struct Case {
        const char* label;
        PngParts parts;
        Bytes expected;
    };
    const Case cases[] = {
        {"grey", {2, 1, 0, {}, {}, {0, 0, 200}}, {0, 0, 0, 255, 200, 200, 200, 255}},
        {"grey with alpha", {1, 1, 4, {}, {}, {0, 90, 30}}, {90, 90, 90, 30}},
        {"palette with transparency",
         {2, 1, 3, {10, 20, 30, 40, 50, 60}, {0}, {0, 0, 1}},
         {10, 20, 30, 0, 40, 50, 60, 255}},
    };
    for (const Case& c : cases) {
        Image* image = Image::createWithImageData(assemblePng(c.parts), c.label);
        ASSERT_NE(image, nullptr) << c.label;
        EXPECT_EQ(image->getData(), c.expected) << c.label;
    }
    EXPECT_TRUE(warnings.lines().empty());
}

// All pixels of a picture are alike, so checking the first is enough. In the inverted form each
// colour is scaled by the black value: 255 × 128 / 255 = 128 gives the grey, and 255, 0, 0 with
// 255 gives pure red.
TEST_F(ImageTest, JpegColourSpacesAreConvertedToRgba) {
    struct Case {
        const char* label;
        Bytes file;
        Bytes expected;
    };
    const Case cases[] = {
        {"grey", encodeJpeg(JCS_GRAYSCALE, 1, {77}, 8, 8), {77, 77, 77, 255}},
        // With the Adobe marker libjpeg writes, CMYK values count as inverted: 255 is no ink.
        {"cmyk red", encodeJpeg(JCS_CMYK, 4, {255, 0, 0, 255}, 8, 8), {255, 0, 0, 255}},
        {"cmyk grey", encodeJpeg(JCS_CMYK, 4, {255, 255, 255, 128}, 8, 8), {128, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        Image* image = Image::createWithImageData(c.file, c.label);
        ASSERT_NE(image, nullptr) << c.label;
        ASSERT_EQ(image->getDataLength(), 8u * 8u * 4u) << c.label;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(image->getData()[i], c.expected[i], 3) << c.label << " channel " << i;
        }
    }
    EXPECT_TRUE(warnings.lines().empty());
}

// The cuts and changes strike different stages: recognising the format, reading the header, and
// decoding the pixels.
TEST_F(ImageTest, BrokenDataGivesOneWarningAndNoImage) {
    const Bytes png = encodedFile("whole.png", solidRgba(32, 32, 1, 2, 3), 32, 32);
    const Bytes jpeg = encodedFile("whole.jpg", solidRgba(32, 32, 1, 2, 3), 32, 32);
    const Bytes busyJpeg = encodedFile("busy.jpg", patternRgba(64, 64), 64, 64);
    Bytes corruptPng = png;
    // IEND takes 12 bytes and the checksum of IDAT 4, so with IDAT directly before IEND this byte
    // belongs to the closing checksum of the zlib stream.
    corruptPng[png.size() - 20] ^= 0xFF;  // inside IDAT: checksum and stream both break
    // At four bytes per pixel this would take 40,000,000,000 bytes, while the file holds only two
    // bytes of row data.
    PngParts huge{100000, 100000, 0, {}, {}, {0, 0}};

    struct Case {
        const char* label;
        Bytes bytes;
    };
    const Case cases[] = {
        {"empty", {}},
        {"text", Bytes{'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"png signature only", Bytes(png.begin(), png.begin() + 8)},
        {"png cut in half", Bytes(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
        {"png with a damaged stream", corruptPng},
        {"png declaring 100000x100000", assemblePng(huge)},
        {"jpeg cut in half",
         Bytes(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2))},
        {"jpeg cut inside the scan",
         Bytes(busyJpeg.begin(), busyJpeg.begin() + static_cast<long>(busyJpeg.size() * 9 / 10))},
        {"jpeg signature only", Bytes(jpeg.begin(), jpeg.begin() + 3)},
    };
    for (const Case& c : cases) {
        warnings.clear();
        // By default libjpeg answers a scan that ends early with a warning and filler pixels, not
        // an error. A cut scan must nevertheless count as a failure and give no image.
        EXPECT_EQ(Image::createWithImageData(c.bytes, c.label), nullptr) << c.label;
        ASSERT_EQ(warnings.lines().size(), 1u) << c.label;
        EXPECT_THAT(warnings.lines()[0], HasSubstr(c.label));
    }
}

TEST_F(ImageTest, MissingFileIsAWarningNamingThePath) {
    const std::string path = directory.file("absent.png");
    EXPECT_EQ(Image::createWithImageFile(path), nullptr);
    ASSERT_EQ(warnings.lines().size(), 1u);
    EXPECT_THAT(warnings.lines()[0], HasSubstr(path));
}

// 3 × 2 pixels need 24 bytes, so 23 is one short. The other two calls have lengths that do match
// the product, 0 × 2 × 4 = 0 and -1 × -1 × 4 = 4, so the dimensions have to be checked on their
// own as well.
TEST_F(ImageTest, RawDataMustMatchTheSize) {
    EXPECT_EQ(Image::createWithRawData(3, 2, Bytes(23)), nullptr);
    EXPECT_EQ(Image::createWithRawData(0, 2, Bytes{}), nullptr);
    EXPECT_EQ(Image::createWithRawData(-1, -1, Bytes(4)), nullptr);
    EXPECT_EQ(warnings.lines().size(), 3u);
}

TEST_F(ImageTest, SaveRefusesWhatItCannotWriteAndKeepsTheOldFile) {
    Image* image = Image::createWithRawData(3, 2, sampleRgba());
    ASSERT_NE(image, nullptr);
    const std::string existing = directory.file("keep.gif");
    writeFile(existing, {'o', 'l', 'd'});

    struct Case {
        std::string path;
    };
    // The cases are an unsupported extension, no extension, a folder that does not exist, and a
    // path whose trailing slash leaves no file name.
    const Case cases[] = {
        {existing},
        {directory.file("no_extension")},
        {directory.file("missing_folder/picture.png")},
        {directory.file("folder.png/")},
    };
    for (const Case& c : cases) {
        warnings.clear();
        EXPECT_FALSE(image->saveToFile(c.path)) << c.path;
        EXPECT_EQ(warnings.lines().size(), 1u) << c.path;
    }
    EXPECT_EQ(readFile(existing), (Bytes{'o', 'l', 'd'}));
    // A refused save must not create the missing folder on the way.
    EXPECT_FALSE(std::filesystem::exists(directory.file("missing_folder")));

    // A default-constructed image has no pixels, so saving fails although the path is fine, and no
    // file may appear.
    Image empty;
    EXPECT_FALSE(empty.saveToFile(directory.file("empty.png")));
    EXPECT_FALSE(std::filesystem::exists(directory.file("empty.png")));
}

TEST_F(ImageTest, SavingReplacesAnOlderFileWholly) {
    const std::string path = directory.file("replace.png");
    // The old file is far longer than the new one. Writing over it without cutting it off would
    // leave a tail of x behind the picture.
    writeFile(path, Bytes(100000, 'x'));
    Image* image = Image::createWithRawData(3, 2, sampleRgba());
    ASSERT_TRUE(image->saveToFile(path, false));
    Image* loaded = Image::createWithImageFile(path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getData(), sampleRgba());
    // Nothing but the picture is left beside it.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"replace.png"});
}

// The first 33 bytes of a PNG are the 8-byte signature and the IHDR chunk of 4 + 4 + 13 + 4 bytes.
// The size must be readable from those alone.
TEST_F(ImageTest, SizeIsReadFromTheHeaderAlone) {
    const Bytes png = encodedFile("size.png", solidRgba(7, 5, 0, 0, 0), 7, 5);
    const Bytes jpeg = encodedFile("size.jpg", solidRgba(9, 4, 0, 0, 0), 9, 4);

    EXPECT_EQ(Image::readPixelSize(Bytes(png.begin(), png.begin() + 33)), (ImagePixelSize{7, 5}));
    EXPECT_EQ(Image::readPixelSize(jpeg), (ImagePixelSize{9, 4}));
    EXPECT_EQ(Image::readPixelSizeOfFile(directory.file("size.png")), (ImagePixelSize{7, 5}));
    EXPECT_EQ(Image::readPixelSizeOfFile(directory.file("size.jpg")), (ImagePixelSize{9, 4}));
    EXPECT_TRUE(warnings.lines().empty());

    Bytes damagedHeader(png.begin(), png.begin() + 33);
    // The width occupies bytes 16 to 19, so this flips 7 into 263. That is still a plausible
    // width, and only the checksum gives the damage away.
    damagedHeader[18] ^= 0x01;  // a bit of the width: the checksum no longer matches
    EXPECT_EQ(Image::readPixelSize(damagedHeader, "damaged"), std::nullopt);
    // Twenty bytes end right after the width, so the height is missing.
    EXPECT_EQ(Image::readPixelSize(Bytes(png.begin(), png.begin() + 20), "short"), std::nullopt);
    EXPECT_EQ(Image::readPixelSizeOfFile(directory.file("absent.jpg")), std::nullopt);
    EXPECT_EQ(warnings.lines().size(), 3u);
}

// Builds the file from the two-byte start marker, two filler segments and the untouched rest of a
// small JPEG.
TEST_F(ImageTest, JpegSizeBehindLargeMarkersIsStillFound) {
    // An application segment of nearly 64 KiB pushes the frame header past the prefix the
    // size reader tries first.
    const Bytes jpeg = encodedFile("plain.jpg", solidRgba(6, 3, 0, 0, 0), 6, 3);
    Bytes padded(jpeg.begin(), jpeg.begin() + 2);
    for (int segment = 0; segment < 2; ++segment) {
        padded.insert(padded.end(), {0xFF, 0xE1, 0xFF, 0xF0});
        // The segment length 0xFFF0 counts its own two bytes, so 65518 zeros follow. Each segment
        // takes 65522 bytes with its marker, and the original markers resume only at offset
        // 131046.
        padded.insert(padded.end(), 0xFFF0 - 2, 0);
    }
    padded.insert(padded.end(), jpeg.begin() + 2, jpeg.end());
    const std::string path = directory.file("padded.jpg");
    writeFile(path, padded);

    EXPECT_EQ(Image::readPixelSizeOfFile(path), (ImagePixelSize{6, 3}));
    EXPECT_TRUE(warnings.lines().empty());
}

}  // namespace
