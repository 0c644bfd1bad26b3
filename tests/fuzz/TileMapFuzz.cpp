// Any bytes as a ".tmx" tile map: reading must not crash, and a map that is read holds what
// it promises: every layer the map's size, one tile id per cell, no flip flags left.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/media/TmxLayerInfo.h"
#include "engine/media/TmxMapInfo.h"
#include "engine/media/TmxTileDecoder.h"
#include "tests/fuzz/EngineFuzz.h"

namespace {

bool layerIsWhole(const eng::TmxMapInfo& map, const eng::TmxLayerInfo& layer) {
    if (layer.getLayerWidth() != map.getMapWidth() ||
        layer.getLayerHeight() != map.getMapHeight()) {
        return false;
    }
    const std::size_t cells = static_cast<std::size_t>(layer.getLayerWidth()) *
                              static_cast<std::size_t>(layer.getLayerHeight());
    if (layer.getTiles().size() != cells) {
        return false;
    }
    for (std::uint32_t gid : layer.getTiles()) {
        if ((gid & eng::TmxTileDecoder::kFlagMask) != 0) {
            return false;
        }
    }
    // The corners through the checked accessor.
    const int right = layer.getLayerWidth() - 1;
    const int bottom = layer.getLayerHeight() - 1;
    return layer.getTileAt(0, 0) == layer.getTiles().front() &&
           layer.getTileAt(right, bottom) == layer.getTiles().back();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareEngine();
    const std::vector<unsigned char> bytes(data, data + size);
    {
        eng::TmxMapInfo map;
        const std::size_t warningsBefore = fuzz::warningCount();
        map.initWithData(bytes, "fuzz.tmx");
        const bool refused = fuzz::warningCount() != warningsBefore;
        if (refused && (map.getMapWidth() != 0 || !map.getTilesets().empty() || !map.isEmpty())) {
            std::abort();  // a refused map keeps parts of what it read
        }
        if (!refused && (map.getMapWidth() < 1 || map.getMapHeight() < 1)) {
            std::abort();  // a map without a size was taken
        }
        if (static_cast<long long>(map.getMapWidth()) * map.getMapHeight() >
            eng::TmxMapInfo::kMaxTiles) {
            std::abort();
        }
        for (const auto& layer : map.getLayers()) {
            if (!layerIsWhole(map, *layer)) {
                std::abort();
            }
            static_cast<void>(map.getLayer(layer->getName()));
        }
    }
    fuzz::endRun();
    return 0;
}
