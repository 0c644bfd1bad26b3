/*
 * Drives libjpeg to decode, measure and encode JPEG data held in memory, with pixels as four-byte
 * RGBA on the engine's side. Each public method checks its input or clears its output, fills a
 * session struct and passes it to one function that makes the libjpeg calls. Inside it the order
 * is fixed: error manager, setjmp, create, source or destination, work, destroy. Callbacks reach
 * the session's state by casting the library's base pointers back to the structs that contain
 * them. Errors come back as text, and no failed call leaves partial output.
 */
#include "engine/media/JpegCodec.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <csetjmp>
#include <cstring>

namespace eng {

namespace {

// libjpeg reports fatal errors through a callback that must not return; it jumps back to the
// setjmp in the function that drives the codec. Everything that function touches after the
// setjmp lives in a session owned by its caller: the jump skips no destructor, and no local
// changed after setjmp is read after the jump (such locals would be indeterminate).
struct ErrorManager {
    // Must stay the first member: onFatalError turns the pointer to it into a pointer to the whole
    // struct.
    jpeg_error_mgr base;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void onFatalError(j_common_ptr info) {
    // The text is formatted before the jump, while the library's error state still describes this
    // failure. It goes into the manager, which outlives the frames being left.
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Recoverable problems are counted by libjpeg itself; printing them is not wanted.
void onMessage(j_common_ptr, int) {}

// Has to run before the create call, which can itself fail and report through info->err. The
// standard manager fills every callback, then two of them are replaced.
void installErrorManager(j_common_ptr info, ErrorManager& manager) {
    info->err = jpeg_std_error(&manager.base);
    manager.base.error_exit = onFatalError;
    manager.base.emit_message = onMessage;
    manager.message[0] = '\0';
}

// Memory source that notices when the data runs out. libjpeg's own memory source pads a
// short file with an end marker and decodes the rest as grey, which would turn a truncated
// download into a valid-looking picture.
struct MemorySource {
    // First for the same reason as in ErrorManager: the callbacks cast info->src back to this
    // struct.
    jpeg_source_mgr base;
    bool exhausted;
};

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

// Nothing to prepare, because installMemorySource has already set the pointer and the count.
void initSource(j_decompress_ptr) {}

// libjpeg calls this once the buffer is used up, and the whole input was in that buffer, so the
// data has run out. It supplies an end marker to let the library wind down and sets the flag the
// drivers check. Returning FALSE would instead mean that more data may come later.
boolean fillInputBuffer(j_decompress_ptr info) {
    auto* source = reinterpret_cast<MemorySource*>(info->src);
    source->exhausted = true;
    source->base.next_input_byte = kEndOfImage;
    source->base.bytes_in_buffer = sizeof kEndOfImage;
    return TRUE;
}

void skipInputData(j_decompress_ptr info, long count) {
    auto* source = reinterpret_cast<MemorySource*>(info->src);
    if (count <= 0) {
        return;
    }
    const auto skip = static_cast<std::size_t>(count);
    // With 10 bytes left, skipping 10 is allowed and leaves an empty buffer, while skipping 11
    // marks the source as exhausted. Without this test the unsigned count would wrap round.
    if (skip > source->base.bytes_in_buffer) {
        source->base.bytes_in_buffer = 0;
        fillInputBuffer(info);
        return;
    }
    source->base.next_input_byte += skip;
    source->base.bytes_in_buffer -= skip;
}

void termSource(j_decompress_ptr) {}

void installMemorySource(jpeg_decompress_struct& info, MemorySource& source,
                         const unsigned char* bytes, std::size_t length) {
    source.base.next_input_byte = bytes;
    source.base.bytes_in_buffer = length;
    source.base.init_source = initSource;
    source.base.fill_input_buffer = fillInputBuffer;
    source.base.skip_input_data = skipInputData;
    // The library's own recovery routine, which looks for the next usable restart marker after
    // damage.
    source.base.resync_to_restart = jpeg_resync_to_restart;
    source.base.term_source = termSource;
    source.exhausted = false;
    info.src = &source.base;
}

// Collects output in a fixed buffer and appends it to the vector in blocks. The base comes first
// so that info->dest can be cast back.
struct VectorDestination {
    jpeg_destination_mgr base;
    std::vector<unsigned char>* file;
    JOCTET buffer[16384];
};

void initDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    destination->base.next_output_byte = destination->buffer;
    destination->base.free_in_buffer = sizeof destination->buffer;
}

boolean emptyOutputBuffer(j_compress_ptr info) {
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    // The whole buffer is taken whatever free_in_buffer says: libjpeg requires this callback to
    // ignore the current count and pointer.
    destination->file->insert(destination->file->end(), destination->buffer,
                              destination->buffer + sizeof destination->buffer);
    destination->base.next_output_byte = destination->buffer;
    destination->base.free_in_buffer = sizeof destination->buffer;
    return TRUE;
}

void termDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<VectorDestination*>(info->dest);
    // If 6384 of the 16384 bytes are still free, the last 10000 are appended.
    const std::size_t used = sizeof destination->buffer - destination->base.free_in_buffer;
    destination->file->insert(destination->file->end(), destination->buffer,
                              destination->buffer + used);
}

std::string sizeError(long long width, long long height) {
    return "picture of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels is larger than the engine accepts";
}

// Writes one decoded row as opaque RGBA. Grey is copied to three channels, CMYK is reduced to RGB,
// and anything else is taken as RGB, which matches the output spaces decodeWithLibjpeg selects.
void expandRow(const unsigned char* row, unsigned char* rgba, JDIMENSION width, int components,
               J_COLOR_SPACE space, bool invertedCmyk) {
    for (JDIMENSION x = 0; x < width; ++x, row += components, rgba += 4) {
        if (components == 1) {
            rgba[0] = rgba[1] = rgba[2] = row[0];
        } else if (space == JCS_CMYK) {
            // Adobe writes CMYK inverted; either way the result is (1 − c)(1 − k).
            const unsigned k = invertedCmyk ? row[3] : 255u - row[3];
            for (int c = 0; c < 3; ++c) {
                // After this step both variants count 255 as no ink. Inverted samples 200 and 128
                // give 200 * 128 / 255 = 100, and so do plain samples 55 and 127.
                const unsigned ink = invertedCmyk ? row[c] : 255u - row[c];
                rgba[c] = static_cast<unsigned char>(ink * k / 255u);
            }
        } else {
            std::memcpy(rgba, row, 3);
        }
        rgba[3] = 255;
    }
}

// pixels and error point to objects of the caller and must be set before decoding starts.
struct DecodeSession {
    jpeg_decompress_struct info;
    ErrorManager manager;
    MemorySource source;
    std::vector<unsigned char> row;
    DecodedPixels* pixels = nullptr;
    std::string* error = nullptr;
};

bool decodeWithLibjpeg(const unsigned char* bytes, std::size_t length, DecodeSession& buffers) {
    jpeg_decompress_struct& info = buffers.info;
    ErrorManager& manager = buffers.manager;
    MemorySource& source = buffers.source;
    installErrorManager(reinterpret_cast<j_common_ptr>(&info), manager);
    // Returns 0 when first called and 1 when onFatalError jumps back, so this block handles a
    // fatal error from any libjpeg call below.
    if (setjmp(manager.jump) != 0) {
        *buffers.error = std::string("JPEG decoder: ") + manager.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    // Installed after the create call, which clears the struct apart from its error manager.
    installMemorySource(info, source, bytes, length);
    jpeg_read_header(&info, TRUE);
    // Done on the header alone, before the decompressor starts and the pixel buffer is sized, so
    // an absurd size costs no large allocation.
    if (!Image::isAcceptableSize(info.image_width, info.image_height)) {
        *buffers.error = sizeError(info.image_width, info.image_height);
        jpeg_destroy_decompress(&info);
        return false;
    }
    // libjpeg can turn YCCK into CMYK but not either of them into RGB, so that last step is left
    // to expandRow.
    switch (info.jpeg_color_space) {
        case JCS_GRAYSCALE:
            info.out_color_space = JCS_GRAYSCALE;
            break;
        case JCS_CMYK:
        case JCS_YCCK:
            info.out_color_space = JCS_CMYK;
            break;
        default:
            info.out_color_space = JCS_RGB;
            break;
    }
    jpeg_start_decompress(&info);
    // The output fields are settled by jpeg_start_decompress, so they are read only after it.
    const JDIMENSION width = info.output_width;
    const int components = info.output_components;
    buffers.row.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(components));
    std::vector<unsigned char>& rgba = buffers.pixels->rgba;
    rgba.resize(static_cast<std::size_t>(width) * info.output_height * 4);
    while (info.output_scanline < info.output_height && !source.exhausted) {
        JSAMPROW row = buffers.row.data();
        // Taken before the read, because jpeg_read_scanlines advances the counter. Row 2 of a
        // 100-pixel-wide picture starts at byte 800.
        const JDIMENSION y = info.output_scanline;
        if (jpeg_read_scanlines(&info, &row, 1) != 1) {
            break;
        }
        expandRow(buffers.row.data(), &rgba[static_cast<std::size_t>(y) * width * 4], width,
                  components, info.out_color_space, info.saw_Adobe_marker != 0);
    }
    // Checked after the loop as well, since the data may run out during the last row, when the row
    // count alone would look complete.
    if (source.exhausted) {
        *buffers.error = "JPEG data is truncated";
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_finish_decompress(&info);
    buffers.pixels->width = static_cast<int>(width);
    buffers.pixels->height = static_cast<int>(info.output_height);
    jpeg_destroy_decompress(&info);
    return true;
}

struct HeaderSession {
    jpeg_decompress_struct info;
    ErrorManager manager;
    MemorySource source;
    JDIMENSION width = 0;
    JDIMENSION height = 0;
    bool truncated = false;
    std::string* error = nullptr;
};

bool readHeaderWithLibjpeg(const unsigned char* bytes, std::size_t length, HeaderSession& result) {
    jpeg_decompress_struct& info = result.info;
    ErrorManager& manager = result.manager;
    MemorySource& source = result.source;
    installErrorManager(reinterpret_cast<j_common_ptr>(&info), manager);
    if (setjmp(manager.jump) != 0) {
        // The supplied end marker makes the library fail for want of a picture. The flag tells
        // that case from a corrupt header, and Image::readPixelSizeOfFile relies on it to decide
        // whether to read the whole file.
        result.truncated = source.exhausted;
        *result.error = source.exhausted ? std::string("JPEG header is truncated")
                                         : std::string("JPEG decoder: ") + manager.message;
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    installMemorySource(info, source, bytes, length);
    jpeg_read_header(&info, TRUE);
    // Copied into the session because the decompressor is destroyed before the caller looks at
    // them.
    result.width = info.image_width;
    result.height = info.image_height;
    jpeg_destroy_decompress(&info);
    return true;
}

// Here row holds three bytes a pixel, while rgba is the caller's four-byte picture and file the
// vector being filled.
struct EncodeSession {
    jpeg_compress_struct info;
    ErrorManager manager;
    VectorDestination destination;
    std::vector<unsigned char> row;
    const std::vector<unsigned char>* rgba = nullptr;
    std::vector<unsigned char>* file = nullptr;
    std::string* error = nullptr;
};

bool encodeWithLibjpeg(int width, int height, int quality, EncodeSession& buffers) {
    jpeg_compress_struct& info = buffers.info;
    ErrorManager& manager = buffers.manager;
    VectorDestination& destination = buffers.destination;
    installErrorManager(reinterpret_cast<j_common_ptr>(&info), manager);
    if (setjmp(manager.jump) != 0) {
        *buffers.error = std::string("JPEG encoder: ") + manager.message;
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    destination.file = buffers.file;
    destination.base.init_destination = initDestination;
    destination.base.empty_output_buffer = emptyOutputBuffer;
    destination.base.term_destination = termDestination;
    info.dest = &destination.base;
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    // The input colour space must be set before jpeg_set_defaults, which chooses the file's colour
    // space from it.
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // Comes after the defaults, which would otherwise overwrite the quantisation tables. TRUE
    // keeps the tables within baseline limits.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    const auto rowPixels = static_cast<std::size_t>(width);
    buffers.row.resize(rowPixels * 3);
    while (info.next_scanline < info.image_height) {
        // Relies on rgba holding width * height * 4 bytes, which is not checked here. Writing a
        // row advances next_scanline and so ends the loop.
        const unsigned char* source = &(*buffers.rgba)[info.next_scanline * rowPixels * 4];
        for (std::size_t x = 0; x < rowPixels; ++x) {
            // Alpha is dropped, not blended, so a transparent pixel is saved with whatever colour
            // it carries.
            std::memcpy(&buffers.row[x * 3], source + x * 4, 3);
        }
        JSAMPROW row = buffers.row.data();
        jpeg_write_scanlines(&info, &row, 1);
    }
    // This also triggers termDestination, without which the last partly filled buffer would be
    // lost.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

}  // namespace

bool JpegCodec::hasSignature(const unsigned char* bytes, std::size_t length) {
    // The length comes first, so that no byte is read from shorter data.
    return length >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<ImagePixelSize> JpegCodec::readPixelSize(const unsigned char* bytes,
                                                       std::size_t length, bool& truncated,
                                                       std::string& error) {
    truncated = false;
    if (!hasSignature(bytes, length)) {
        error = "not a JPEG file";
        return std::nullopt;
    }
    HeaderSession result;
    result.error = &error;
    if (!readHeaderWithLibjpeg(bytes, length, result)) {
        truncated = result.truncated;
        return std::nullopt;
    }
    // Checked while the sides still have the library's unsigned type, before they are narrowed to
    // int.
    if (!Image::isAcceptableSize(result.width, result.height)) {
        error = sizeError(result.width, result.height);
        return std::nullopt;
    }
    return ImagePixelSize{static_cast<int>(result.width), static_cast<int>(result.height)};
}

bool JpegCodec::decode(const unsigned char* bytes, std::size_t length, DecodedPixels& pixels,
                       std::string& error) {
    if (!hasSignature(bytes, length)) {
        error = "not a JPEG file";
        return false;
    }
    DecodeSession buffers;
    buffers.pixels = &pixels;
    buffers.error = &error;
    if (!decodeWithLibjpeg(bytes, length, buffers)) {
        // Rows may already have been written when decoding failed. Resetting drops them, so the
        // caller does not see half a picture.
        pixels = DecodedPixels{};
        return false;
    }
    return true;
}

bool JpegCodec::encode(int width, int height, const std::vector<unsigned char>& rgba, int quality,
                       std::vector<unsigned char>& file, std::string& error) {
    // The destination only appends, so old contents would end up in front of the new file.
    file.clear();
    EncodeSession buffers;
    buffers.rgba = &rgba;
    buffers.file = &file;
    buffers.error = &error;
    if (!encodeWithLibjpeg(width, height, quality, buffers)) {
        // Blocks already flushed before the error are discarded.
        file.clear();
        return false;
    }
    return true;
}

}  // namespace eng
