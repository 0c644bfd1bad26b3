#pragma once

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Turns the <data> element of a tile layer into global tile ids, top row first. Accepted:
// CSV, base64 (plain, zlib or gzip) and the editor's old one-element-per-tile XML form.
// The flip and rotation flags in the top three bits are removed.
class TmxTileDecoder {
public:
    static constexpr std::uint32_t kFlagMask = 0xE0000000u;

    // Answers false and says why in `error` when the data is malformed or does not hold
    // exactly `tileCount` tiles.
    static bool decode(const pugi::xml_node& data, std::size_t tileCount,
                       std::vector<std::uint32_t>& tiles, std::string& error);

private:
    static bool decodeCsv(std::string_view text, std::size_t tileCount,
                          std::vector<std::uint32_t>& tiles, std::string& error);
    static bool decodeBase64(std::string_view text, const std::string& compression,
                             std::size_t tileCount, std::vector<std::uint32_t>& tiles,
                             std::string& error);
    static bool decodeXmlTiles(const pugi::xml_node& data, std::size_t tileCount,
                               std::vector<std::uint32_t>& tiles, std::string& error);
};

}  // namespace eng
