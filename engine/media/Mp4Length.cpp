#include "engine/media/Mp4Length.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>

namespace eng {

namespace {

// A box's content, as offsets in the file.
struct Extent {
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
};

std::uint64_t bigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

bool readAt(std::ifstream& in, std::uint64_t offset, unsigned char* bytes, std::size_t count) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes), static_cast<std::streamsize>(count));
    return static_cast<std::size_t>(in.gcount()) == count;
}

// The content of the first box of `type` directly inside `within`. Boxes are skipped by their
// sizes, so the media data is never read; a size that leaves `within` ends the search.
std::optional<Extent> findBox(std::ifstream& in, const Extent& within, const char* type) {
    std::uint64_t at = within.begin;
    while (within.end - at >= 8) {
        std::array<unsigned char, 16> header{};
        if (!readAt(in, at, header.data(), 8)) {
            return std::nullopt;
        }
        std::uint64_t size = bigEndian(header.data(), 4);
        std::uint64_t headerSize = 8;
        if (size == 1) {
            if (within.end - at < 16 || !readAt(in, at + 8, header.data() + 8, 8)) {
                return std::nullopt;
            }
            size = bigEndian(header.data() + 8, 8);
            headerSize = 16;
        } else if (size == 0) {
            // The last box, up to the end.
            size = within.end - at;
        }
        if (size < headerSize || size > within.end - at) {
            return std::nullopt;
        }
        if (std::equal(header.begin() + 4, header.begin() + 8, type)) {
            return Extent{at + headerSize, at + size};
        }
        at += size;
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> readMp4Length(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    const std::streamoff fileSize = in.tellg();
    if (fileSize <= 0) {
        return std::nullopt;
    }
    const std::optional<Extent> movie =
        findBox(in, Extent{0, static_cast<std::uint64_t>(fileSize)}, "moov");
    const std::optional<Extent> header = movie ? findBox(in, *movie, "mvhd") : std::nullopt;
    if (!header) {
        return std::nullopt;
    }
    // Version 0: creation and change times, time scale and length in 32 bits each; version 1
    // has 64-bit times and length.
    std::array<unsigned char, 32> bytes{};
    const std::uint64_t available = header->end - header->begin;
    if (available < 1 || !readAt(in, header->begin, bytes.data(), 1)) {
        return std::nullopt;
    }
    const bool wide = bytes[0] == 1;
    const std::size_t needed = wide ? 32 : 20;
    if (bytes[0] > 1 || available < needed || !readAt(in, header->begin, bytes.data(), needed)) {
        return std::nullopt;
    }
    const std::uint64_t timeScale = bigEndian(bytes.data() + (wide ? 20 : 12), 4);
    const std::uint64_t length =
        wide ? bigEndian(bytes.data() + 24, 8) : bigEndian(bytes.data() + 16, 4);
    // All ones is the format's "unknown".
    const std::uint64_t unknown = wide ? ~std::uint64_t{0} : 0xffffffffu;
    if (timeScale == 0 || length == unknown) {
        return std::nullopt;
    }
    return static_cast<double>(length) / static_cast<double>(timeScale);
}

}  // namespace eng
