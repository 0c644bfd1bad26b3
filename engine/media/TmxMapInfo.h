#pragma once

#include "engine/base/Ref.h"
#include "engine/media/TmxLayerInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

enum class TmxOrientation { Orthogonal, Isometric, Staggered, Hexagonal };

struct TmxTilesetInfo {
    std::uint32_t firstGid = 1;
    std::string name;
    int tileWidth = 0;
    int tileHeight = 0;
    // File of an external tileset; its contents are not read.
    std::string source;
};

// What the game reads from a ".tmx" tile map: its size, tilesets and tile layers. Nothing is
// drawn from it. A file that cannot be read or is malformed in any way (bad XML, an
// unsupported encoding, a layer whose size differs from the map's, a wrong number of tiles,
// a property value that contradicts its declared type, layer groups nested deeper than
// kMaxGroupDepth) gives an empty map: no size, no tilesets, no layers, and one warning naming
// the file.
class TmxMapInfo : public Ref {
public:
    // Maps with more cells than this are refused before any tile is stored.
    static constexpr long long kMaxTiles = 1LL << 24;
    // Layer groups inside groups; deeper nesting makes the map malformed.
    static constexpr int kMaxGroupDepth = 64;

    TmxMapInfo() = default;

    // Both answer null only when memory runs out; bad files give an empty map.
    static TmxMapInfo* create(const std::string& path);
    // `fileName` names the map in warnings.
    static TmxMapInfo* createWithData(const std::vector<unsigned char>& bytes,
                                      const std::string& fileName);
    bool init(const std::string& path);
    bool initWithData(const std::vector<unsigned char>& bytes, const std::string& fileName);

    const std::string& getFileName() const { return fileName_; }
    bool isEmpty() const { return layers_.empty(); }
    int getMapWidth() const { return mapWidth_; }
    int getMapHeight() const { return mapHeight_; }
    int getTileWidth() const { return tileWidth_; }
    int getTileHeight() const { return tileHeight_; }
    TmxOrientation getOrientation() const { return orientation_; }
    const std::vector<TmxTilesetInfo>& getTilesets() const { return tilesets_; }
    // In file order; layers inside layer groups come where the group stands.
    const RefVector<TmxLayerInfo>& getLayers() const { return layers_; }
    // The first layer of that name, or null.
    TmxLayerInfo* getLayer(const std::string& name) const;
    const TmxLayerInfo::Properties& getProperties() const { return properties_; }

private:
    void adoptEmpty(const std::string& fileName);

    std::string fileName_;
    int mapWidth_ = 0;
    int mapHeight_ = 0;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    TmxOrientation orientation_ = TmxOrientation::Orthogonal;
    std::vector<TmxTilesetInfo> tilesets_;
    RefVector<TmxLayerInfo> layers_;
    TmxLayerInfo::Properties properties_;
};

}  // namespace eng
