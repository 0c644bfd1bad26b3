/*
 * Writes pixel buffers, text and raw bytes to disk, creating missing folders first. The two image
 * writers share openForWriting, whose handle closes itself on return or throw, and then feed
 * libpng or libjpeg one row at a time. Text goes through the binary writer, so line ends reach the
 * file unchanged on every platform.
 */
#include "tools/content/PngFile.h"

#include <jpeglib.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace content {

namespace {

// unique_ptr runs its deleter only on a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::unique_ptr<std::FILE, FileCloser> openForWriting(const std::string& path) {
    makeParentDirectories(path);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        throw std::runtime_error("\"" + path + "\" cannot be written");
    }
    return file;
}

}  // namespace

void makeParentDirectories(const std::string& path) {
    const auto parent = std::filesystem::path(path).parent_path();
    // A bare file name has an empty parent, and then there is no folder to create.
    if (!parent.empty()) {
        std::filesystem::create_directories(parent);
    }
}

void writeTextFile(const std::string& path, const std::string& text) {
    writeBinaryFile(path, std::vector<std::uint8_t>(text.begin(), text.end()));
}

void writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    makeParentDirectories(path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers it as well.
    if (!out) {
        throw std::runtime_error("\"" + path + "\" cannot be written");
    }
}

void writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    auto file = openForWriting(path);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("\"" + path + "\": out of memory");
    }
    // libpng reports errors by jumping back here, so the calls below must stay after this point.
    // The variables png and info are not changed after setjmp, which keeps their values valid for
    // the cleanup.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("\"" + path + "\": PNG encoding failed");
    }
    png_init_io(png, file.get());
    // Fast settings: generation time matters more than a few percent of file size.
    png_set_compression_level(png, 3);
    png_set_filter(png, 0, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        // Widening y first makes the offset size_t arithmetic, which large pictures need. The
        // buffer must hold width * height * 4 bytes.
        png_write_row(png, rgba.data() + static_cast<std::size_t>(y) * width * 4);
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

void writeJpeg(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba, int quality) {
    auto file = openForWriting(path);
    jpeg_compress_struct cinfo{};
    jpeg_error_mgr errors{};
    // The error handler has to be in place before jpeg_create_compress, which can already report
    // errors.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file.get());
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that is set first. They also reset the quality, so
    // jpeg_set_quality has to follow.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = rgba.data() + static_cast<std::size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Over white, since JPEG has no alpha.
            const unsigned a = source[x * 4 + 3];
            for (int c = 0; c < 3; ++c) {
                // Adding 127 rounds to the nearest value. Black at alpha 128 gives (0 + 255 * 127
                // + 127) / 255 = 127, and alpha 255 returns the colour unchanged.
                row[x * 3 + c] =
                    static_cast<JSAMPLE>((source[x * 4 + c] * a + 255 * (255 - a) + 127) / 255);
            }
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
}

}  // namespace content
