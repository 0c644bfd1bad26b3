/*
 * Turns the data element of a tile layer into 32-bit tile ids, choosing one of three readers from
 * the encoding and compression attributes. A reader succeeds only when it has filled `tiles` with
 * exactly `tileCount` values; compressed base64 passes through an inflate step on the way. The
 * readers keep the raw 32-bit values, and the flag bits are cleared in one place once a reader has
 * succeeded. After a failure `tiles` may hold old or partial content, so the result must be
 * checked before it is used.
 */
#include "engine/media/TmxTileDecoder.h"

#include "engine/media/Base64.h"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <limits>

namespace eng {

namespace {

// The result is a view into `text` and lives no longer than those characters. Blank text has to
// return early, since substr called with npos would throw.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The number must span the whole text and fit 32 bits: from_chars skips no blanks and takes no
// sign here, so "12" passes while "12x", "-1" and "4294967296" fail. Ids with flag bits set are
// above 2147483647 and still fit.
bool parseGid(std::string_view text, std::uint32_t& gid) {
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, gid);
    return status == std::errc() && stop == end && !text.empty();
}

std::string countError(std::size_t found, std::size_t expected) {
    return "the layer data holds " + std::to_string(found) + " tiles, the layer needs " +
           std::to_string(expected);
}

// Deflate never makes more than about 1032 bytes of one; with the header and a margin this
// bounds what a stream of `packedSize` bytes can hold.
constexpr std::size_t kMostInflatedPerByte = 1040;

// Inflates a zlib or gzip stream that must produce exactly `expected` bytes. The output
// buffer has one byte of room more, which tells a stream that goes on from one that ends.
// A stream too short to hold `expected` bytes is refused before room is made for them.
bool inflateExactly(const std::vector<unsigned char>& packed, std::size_t expected,
                    std::vector<unsigned char>& bytes, std::string& error) {
    // The division rounds down, so a doubtful stream is let through to the inflater. For 1000 x
    // 1000 tiles, 4000000 / 1040 gives 3846: 3845 packed bytes are refused, 3846 are tried.
    if (expected / kMostInflatedPerByte > packed.size()) {
        error = "the compressed layer data is too short for the layer's " +
                std::to_string(expected / 4) + " tiles";
        return false;
    }
    bytes.assign(expected + 1, 0);
    z_stream stream{};
    // 32 added to the window bits makes zlib accept either header.
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {
        error = "cannot start the inflater";
        return false;
    }
    // zlib declares its input pointer without const, but inflate only reads through it.
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    // Input and output are both handed over whole, so one call with Z_FINISH is enough; any status
    // but Z_STREAM_END means the stream did not complete.
    const int status = inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    inflateEnd(&stream);
    bytes.resize(std::min(produced, expected));
    // Tested before the status, because a stream that overruns the buffer stops without
    // Z_STREAM_END and would otherwise be reported as ending early. With 4 tiles, 16 bytes are
    // expected and 17 fit; a 20-byte stream stops at 17.
    if (produced > expected) {
        error = "the layer data holds more tiles than the layer needs (" +
                std::to_string(expected / 4) + ")";
        return false;
    }
    // A stream that ends properly but short also gets here. `bytes` was cut to what was produced,
    // and the size check in `decodeBase64` then reports the count.
    if (status == Z_STREAM_END) {
        return true;
    }
    error = status == Z_DATA_ERROR ? "the compressed layer data is corrupt"
                                   : "the compressed layer data ends early";
    return false;
}

}  // namespace

bool TmxTileDecoder::decode(const pugi::xml_node& data, std::size_t tileCount,
                            std::vector<std::uint32_t>& tiles, std::string& error) {
    // Tested before a reader is chosen: the readers look only at the element's own text or its
    // direct tile children and would not find the tiles inside chunks.
    if (data.child("chunk")) {
        error = "chunked layer data (infinite maps) is not supported";
        return false;
    }
    // A missing attribute reads as an empty string, which is how the XML form, having neither
    // attribute, is recognised below.
    const std::string encoding = data.attribute("encoding").as_string();
    const std::string compression = data.attribute("compression").as_string();
    bool decoded = false;
    if (encoding == "csv" && compression.empty()) {
        decoded = decodeCsv(data.text().get(), tileCount, tiles, error);
    } else if (encoding == "base64") {
        decoded = decodeBase64(data.text().get(), compression, tileCount, tiles, error);
    } else if (encoding.empty() && compression.empty()) {
        decoded = decodeXmlTiles(data, tileCount, tiles, error);
    } else if (encoding == "csv") {
        error = "CSV layer data cannot be compressed";
    } else {
        // A compression given without an encoding ends here too, with an empty name between the
        // quotes.
        error = "layer data encoding \"" + encoding + "\" is not supported";
    }
    if (!decoded) {
        return false;
    }
    // The inverted mask is 0x1FFFFFFF, so 0x80000005 becomes 5.
    for (std::uint32_t& gid : tiles) {
        gid &= ~kFlagMask;
    }
    return true;
}

// Fields are trimmed one by one, so line breaks between rows do no harm: "1,2,\n3,4" gives 1, 2,
// 3, 4. Empty text gives no tiles and passes only when `tileCount` is 0.
bool TmxTileDecoder::decodeCsv(std::string_view text, std::size_t tileCount,
                               std::vector<std::uint32_t>& tiles, std::string& error) {
    tiles.clear();
    // A tile takes a digit and a comma: room for more than the text can hold is never made.
    tiles.reserve(std::min(tileCount, text.size() / 2 + 1));
    text = trim(text);
    // Editors end every row but the last with a comma; a comma after the last tile is
    // accepted as well.
    if (!text.empty() && text.back() == ',') {
        text.remove_suffix(1);
    }
    std::size_t start = 0;
    // `start` may equal the size so that an empty last field is still seen. "1,2,," loses one
    // comma above, and the remaining "1,2," reaches start 4 of size 4, reads an empty field and is
    // refused. After a normal last field `start` is size + 1 and the loop ends.
    while (!text.empty() && start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view field = trim(text.substr(start, comma - start));
        std::uint32_t gid = 0;
        if (!parseGid(field, gid)) {
            error = "CSV layer data has \"" + std::string(field) + "\" where a tile id belongs";
            return false;
        }
        // Stops at the first surplus tile, so the vector never grows past `tileCount`.
        if (tiles.size() == tileCount) {
            error = "the layer data holds more tiles than the layer needs (" +
                    std::to_string(tileCount) + ")";
            return false;
        }
        tiles.push_back(gid);
        start = comma + 1;
    }
    if (tiles.size() != tileCount) {
        error = countError(tiles.size(), tileCount);
        return false;
    }
    return true;
}

bool TmxTileDecoder::decodeBase64(std::string_view text, const std::string& compression,
                                  std::size_t tileCount, std::vector<std::uint32_t>& tiles,
                                  std::string& error) {
    if (!compression.empty() && compression != "zlib" && compression != "gzip") {
        error = "layer data compression \"" + compression + "\" is not supported";
        return false;
    }
    // The qualified name selects the free function; unqualified, it would find this member
    // instead.
    auto packed = eng::decodeBase64(text);
    if (!packed) {
        error = "the base64 layer data is not valid base64";
        return false;
    }
    std::vector<unsigned char> bytes;
    if (compression.empty()) {
        bytes = std::move(*packed);
    } else if (!inflateExactly(*packed, tileCount * 4, bytes, error)) {
        return false;
    }
    // Covers plain data and streams that ended short. With 4 tiles needed, 12 bytes are reported
    // as 3 tiles, and 14 bytes as no whole number of tiles.
    if (bytes.size() != tileCount * 4) {
        error = bytes.size() % 4 == 0 ? countError(bytes.size() / 4, tileCount)
                                      : "the layer data is " + std::to_string(bytes.size()) +
                                            " bytes, not a whole number of tiles";
        return false;
    }
    tiles.resize(tileCount);
    // Ids are stored low byte first and put together by shifts, so the host's byte order does not
    // matter: 01 02 00 00 gives 1 + 2 * 256 = 513. The casts come before the shifts so that a high
    // top byte does not shift into the sign bit of an int.
    for (std::size_t i = 0; i < tileCount; ++i) {
        const unsigned char* b = &bytes[i * 4];
        tiles[i] = static_cast<std::uint32_t>(b[0]) | (static_cast<std::uint32_t>(b[1]) << 8) |
                   (static_cast<std::uint32_t>(b[2]) << 16) |
                   (static_cast<std::uint32_t>(b[3]) << 24);
    }
    return true;
}

// A tile without a gid attribute counts as id 0, but one whose attribute is present and empty is
// an error. Children with other names are skipped.
bool TmxTileDecoder::decodeXmlTiles(const pugi::xml_node& data, std::size_t tileCount,
                                    std::vector<std::uint32_t>& tiles, std::string& error) {
    tiles.clear();
    for (const pugi::xml_node& tile : data.children("tile")) {
        std::uint32_t gid = 0;
        const pugi::xml_attribute attribute = tile.attribute("gid");
        // The editor leaves the id out for empty cells.
        if (attribute && !parseGid(trim(attribute.value()), gid)) {
            error = "a tile has gid \"" + std::string(attribute.value()) + "\"";
            return false;
        }
        if (tiles.size() == tileCount) {
            error = "the layer data holds more tiles than the layer needs (" +
                    std::to_string(tileCount) + ")";
            return false;
        }
        tiles.push_back(gid);
    }
    if (tiles.size() != tileCount) {
        error = countError(tiles.size(), tileCount);
        return false;
    }
    return true;
}

}  // namespace eng
