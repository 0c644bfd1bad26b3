/*
 * Turns the bytes of a TMX file into a map's size, tilesets, layers and properties. The reader
 * walks the XML and fills a separate ParsedMap, throwing MalformedMap with a line number at the
 * first thing it cannot accept. initWithData moves the finished result into the members, or
 * catches the exception, empties the map and gives one warning. Bad input therefore still counts
 * as a successful init, and callers tell it by isEmpty rather than by a null pointer.
 */
#include "engine/media/TmxMapInfo.h"

#include "engine/media/MediaFile.h"
#include "engine/media/MediaWarning.h"
#include "engine/media/TmxTileDecoder.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>

namespace eng {

namespace {

// Thrown inside the reader only; the map catches it and turns it into one warning.
struct MalformedMap : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Collects the result away from the map object, so that an error halfway through a file never
// leaves a map with some old and some new members.
struct ParsedMap {
    int mapWidth = 0;
    int mapHeight = 0;
    int tileWidth = 0;
    int tileHeight = 0;
    TmxOrientation orientation = TmxOrientation::Orthogonal;
    std::vector<TmxTilesetInfo> tilesets;
    RefVector<TmxLayerInfo> layers;
    TmxLayerInfo::Properties properties;
};

// The whole text must be the number: "12px" stops at the 'p' and fails, as do a leading space or
// plus sign, which from_chars does not skip. A number too big for long long fails through the
// status.
bool parseWholeInteger(std::string_view text, long long& value) {
    const char* end = text.data() + text.size();
    const auto [stop, status] = std::from_chars(text.data(), end, value);
    return status == std::errc() && stop == end && !text.empty();
}

// strtod leaves `stop` at the first character it did not use, so "1.5" ends at the terminator and
// passes while "1.5x" does not. Text without any number leaves `stop` at its start and fails too,
// but empty text would then look fully used, hence the check before.
bool parseWholeReal(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    char* stop = nullptr;
    std::strtod(text.c_str(), &stop);
    return *stop == '\0';
}

// Keeps a reference to the bytes, not a copy, so they must outlive the reader. They are needed
// after parsing as well, to turn offsets into line numbers.
class TmxMapReader {
public:
    explicit TmxMapReader(const std::vector<unsigned char>& bytes) : bytes_(bytes) {}

    ParsedMap read() {
        pugi::xml_document document;
        const pugi::xml_parse_result result =
            document.load_buffer(bytes_.data(), bytes_.size(), pugi::parse_default);
        if (!result) {
            throw MalformedMap(lineAt(result.offset) + ": " + result.description());
        }
        const pugi::xml_node map = document.child("map");
        if (!map) {
            throw MalformedMap("there is no <map> element");
        }
        ParsedMap parsed;
        // The attributes come first: the layers take their default size from the map's and are
        // checked against it.
        readMapAttributes(map, parsed);
        parsed.properties = readProperties(map, "the map");
        for (const pugi::xml_node& tileset : map.children("tileset")) {
            parsed.tilesets.push_back(readTileset(tileset));
        }
        readLayers(map, parsed, 0);
        return parsed;
    }

private:
    std::string lineAt(std::ptrdiff_t offset) const {
        const auto end =
            bytes_.begin() +
            std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(bytes_.size()));
        return "line " + std::to_string(1 + std::count(bytes_.begin(), end, '\n'));
    }
    std::string where(const pugi::xml_node& node) const { return lineAt(node.offset_debug()); }

    // Absent attributes take `fallback`; present ones must be whole integers of at least
    // `minimum`.
    int integerAttribute(const pugi::xml_node& node, const char* name, long long minimum,
                         int fallback, bool required) const {
        const pugi::xml_attribute attribute = node.attribute(name);
        if (!attribute) {
            if (required) {
                throw MalformedMap(where(node) + ": <" + node.name() + "> has no " + name);
            }
            return fallback;
        }
        // Parsed as long long so that a value too large for int is refused instead of cut short:
        // 3000000000 parses, then fails the comparison with int's maximum.
        long long value = 0;
        if (!parseWholeInteger(attribute.value(), value) || value < minimum ||
            value > std::numeric_limits<int>::max()) {
            throw MalformedMap(where(node) + ": <" + node.name() + "> has " + name + " " +
                               quoteForWarning(attribute.value()));
        }
        return static_cast<int>(value);
    }

    void readMapAttributes(const pugi::xml_node& map, ParsedMap& parsed) const {
        if (map.attribute("infinite").as_int() != 0) {
            throw MalformedMap(where(map) + ": infinite maps are not supported");
        }
        // Both sizes are required, so their fallback of 0 is never used. The tile sizes may be
        // absent and are then 0.
        parsed.mapWidth = integerAttribute(map, "width", 1, 0, true);
        parsed.mapHeight = integerAttribute(map, "height", 1, 0, true);
        parsed.tileWidth = integerAttribute(map, "tilewidth", 0, 0, false);
        parsed.tileHeight = integerAttribute(map, "tileheight", 0, 0, false);
        // Widened before multiplying, since 65536x65536 would overflow an int. The limit itself is
        // allowed: 4096x4096 is exactly kMaxTiles and passes.
        if (static_cast<long long>(parsed.mapWidth) * parsed.mapHeight > TmxMapInfo::kMaxTiles) {
            throw MalformedMap(where(map) + ": a map of " + std::to_string(parsed.mapWidth) + "x" +
                               std::to_string(parsed.mapHeight) + " tiles is too large");
        }
        const std::string orientation = map.attribute("orientation").as_string("orthogonal");
        static constexpr std::pair<std::string_view, TmxOrientation> kOrientations[] = {
            {"orthogonal", TmxOrientation::Orthogonal},
            {"isometric", TmxOrientation::Isometric},
            {"staggered", TmxOrientation::Staggered},
            {"hexagonal", TmxOrientation::Hexagonal},
        };
        // The comparison is exact, so "Isometric" with a capital is unknown; an absent attribute
        // has already become "orthogonal".
        const auto* found =
            std::find_if(std::begin(kOrientations), std::end(kOrientations),
                         [&](const auto& entry) { return entry.first == orientation; });
        if (found == std::end(kOrientations)) {
            throw MalformedMap(where(map) + ": unknown orientation " +
                               quoteForWarning(orientation));
        }
        parsed.orientation = found->second;
    }

    TmxTilesetInfo readTileset(const pugi::xml_node& tileset) const {
        TmxTilesetInfo info;
        // Starts at 1 because id 0 marks an empty cell. An external tileset may state just this
        // and its source here, so the other attributes have fallbacks.
        info.firstGid =
            static_cast<std::uint32_t>(integerAttribute(tileset, "firstgid", 1, 1, true));
        info.name = tileset.attribute("name").as_string();
        info.tileWidth = integerAttribute(tileset, "tilewidth", 0, 0, false);
        info.tileHeight = integerAttribute(tileset, "tileheight", 0, 0, false);
        info.source = tileset.attribute("source").as_string();
        return info;
    }

    TmxLayerInfo::Properties readProperties(const pugi::xml_node& owner,
                                            const std::string& ownerName) const {
        TmxLayerInfo::Properties properties;
        // An owner without <properties> yields a null node, which has no children, so the loop
        // does not run and the result is empty.
        for (const pugi::xml_node& property : owner.child("properties").children("property")) {
            const pugi::xml_attribute name = property.attribute("name");
            if (!name || name.value()[0] == '\0') {
                throw MalformedMap(where(property) + ": a property of " + ownerName +
                                   " has no name");
            }
            // Several-line strings are written as the element's text instead of a value.
            const pugi::xml_attribute valueAttribute = property.attribute("value");
            std::string value = valueAttribute ? valueAttribute.value() : property.text().get();
            checkDeclaredType(property, name.value(), value, ownerName);
            // When a name occurs twice, the later value replaces the earlier one.
            properties[name.value()] = std::move(value);
        }
        return properties;
    }

    void checkDeclaredType(const pugi::xml_node& property, const std::string& name,
                           const std::string& value, const std::string& ownerName) const {
        const std::string type = property.attribute("type").as_string("string");
        long long ignored = 0;
        // Of the declared types, int, float and bool are checked; others, such as string or color,
        // accept any text. "1e3" is a valid float but not a valid int, and bool takes lower-case
        // words alone. The parsed number is dropped, because properties are stored as text and
        // converted by the layer's getters.
        const bool valid = (type == "int" && parseWholeInteger(value, ignored)) ||
                           (type == "float" && parseWholeReal(value)) ||
                           (type == "bool" && (value == "true" || value == "false")) ||
                           (type != "int" && type != "float" && type != "bool");
        if (!valid) {
            throw MalformedMap(where(property) + ": property " + quoteForWarning(name) + " of " +
                               ownerName + " is declared " + type + " but holds " +
                               quoteForWarning(value));
        }
    }

    // Walks the children in document order and appends to the same list at every depth, which
    // places a group's layers where the group stands. Elements other than layers and groups are
    // passed over.
    void readLayers(const pugi::xml_node& parent, ParsedMap& parsed, int groupDepth) const {
        for (const pugi::xml_node& child : parent.children()) {
            const std::string_view kind = child.name();
            if (kind == "layer") {
                parsed.layers.pushBack(readLayer(child, parsed));
            } else if (kind == "group") {
                // Each group is a call deeper: a long file of nested groups must not end the
                // stack.
                if (groupDepth == TmxMapInfo::kMaxGroupDepth) {
                    throw MalformedMap(where(child) + ": layer groups are nested deeper than " +
                                       std::to_string(TmxMapInfo::kMaxGroupDepth));
                }
                // The map's own children are at depth 0, so the contents of the 64th nested group
                // are read at depth 64 and a group found there is refused.
                readLayers(child, parsed, groupDepth + 1);
            }
        }
    }

    TmxLayerInfo* readLayer(const pugi::xml_node& layer, const ParsedMap& parsed) const {
        const std::string name = layer.attribute("name").as_string();
        const std::string label = "layer " + quoteForWarning(name);
        const int width = integerAttribute(layer, "width", 1, parsed.mapWidth, false);
        const int height = integerAttribute(layer, "height", 1, parsed.mapHeight, false);
        // A layer without its own size has taken the map's. Requiring equality also bounds the
        // tile count below, as the map's size has already been held to kMaxTiles.
        if (width != parsed.mapWidth || height != parsed.mapHeight) {
            throw MalformedMap(where(layer) + ": " + label + " is " + std::to_string(width) + "x" +
                               std::to_string(height) + " tiles but the map is " +
                               std::to_string(parsed.mapWidth) + "x" +
                               std::to_string(parsed.mapHeight));
        }
        const pugi::xml_node data = layer.child("data");
        if (!data) {
            throw MalformedMap(where(layer) + ": " + label + " has no <data>");
        }
        std::vector<std::uint32_t> tiles;
        std::string error;
        const std::size_t count =
            static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // The decoder's message is prefixed with the line of <data> and the layer's name, so that
        // the warning points at the place in the file.
        if (!TmxTileDecoder::decode(data, count, tiles, error)) {
            throw MalformedMap(where(data) + ": " + label + ": " + error);
        }
        TmxLayerInfo* info = TmxLayerInfo::create(name, width, height, std::move(tiles),
                                                  readProperties(layer, label));
        // The size was checked above, so null is treated as memory running out; initWithData
        // catches this exception and ends with an empty map.
        if (info == nullptr) {
            throw std::bad_alloc();
        }
        return info;
    }

    const std::vector<unsigned char>& bytes_;
};

// Makes a map and lets `initialise` fill it. A map that fails is deleted directly, since it is not
// yet in the autorelease pool; autorelease comes last, once the map is sure to be returned.
template <class Initialise>
TmxMapInfo* createMap(Initialise&& initialise) {
    auto* map = new (std::nothrow) TmxMapInfo();
    if (map == nullptr) {
        return nullptr;
    }
    if (!initialise(*map)) {
        delete map;
        return nullptr;
    }
    map->autorelease();
    return map;
}

}  // namespace

TmxMapInfo* TmxMapInfo::create(const std::string& path) {
    return createObject<TmxMapInfo>(path);
}

TmxMapInfo* TmxMapInfo::createWithData(const std::vector<unsigned char>& bytes,
                                       const std::string& fileName) {
    // Capturing by reference is fine here, as the lambda runs before createMap returns.
    return createMap([&](TmxMapInfo& map) { return map.initWithData(bytes, fileName); });
}

bool TmxMapInfo::init(const std::string& path) {
    std::string error;
    const auto bytes = readMediaFile(path, error);
    if (!bytes) {
        // Emptied first, so that a map initialised a second time does not keep the content of its
        // earlier file. True is returned so that create gives the empty map instead of null.
        adoptEmpty(path);
        mediaWarning("tile map \"" + path + "\": " + error);
        return true;
    }
    return initWithData(*bytes, path);
}

bool TmxMapInfo::initWithData(const std::vector<unsigned char>& bytes,
                              const std::string& fileName) {
    std::string problem;
    try {
        // Everything that can be malformed is read in this one line, before the first member
        // changes.
        ParsedMap parsed = TmxMapReader(bytes).read();
        fileName_ = fileName;
        mapWidth_ = parsed.mapWidth;
        mapHeight_ = parsed.mapHeight;
        tileWidth_ = parsed.tileWidth;
        tileHeight_ = parsed.tileHeight;
        orientation_ = parsed.orientation;
        tilesets_ = std::move(parsed.tilesets);
        layers_ = std::move(parsed.layers);
        properties_ = std::move(parsed.properties);
        return true;
    } catch (const MalformedMap& malformed) {
        // Copied into a string because the exception, and the text it owns, end with the handler.
        problem = malformed.what();
    } catch (const std::bad_alloc&) {
        problem = "out of memory while reading the map";
    }
    adoptEmpty(fileName);
    mediaWarning("tile map \"" + fileName + "\": " + problem);
    return true;
}

// A linear search by exact name; when names repeat, the later layers are reached through
// getLayers.
TmxLayerInfo* TmxMapInfo::getLayer(const std::string& name) const {
    for (const auto& layer : layers_) {
        if (layer->getName() == name) {
            return layer.get();
        }
    }
    return nullptr;
}

// Resets all that initWithData sets except the file name, which is kept so that an empty map can
// still tell which file it stands for.
void TmxMapInfo::adoptEmpty(const std::string& fileName) {
    fileName_ = fileName;
    mapWidth_ = mapHeight_ = tileWidth_ = tileHeight_ = 0;
    orientation_ = TmxOrientation::Orthogonal;
    tilesets_.clear();
    layers_.clear();
    properties_.clear();
}

}  // namespace eng
