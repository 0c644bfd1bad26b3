#pragma once

#include "engine/base/Ref.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eng {

// One tile layer of a map: its name, size in tiles, properties and global tile ids.
class TmxLayerInfo : public Ref {
public:
    using Properties = std::map<std::string, std::string>;

    TmxLayerInfo() = default;

    // `tiles` holds width × height ids, row-major, top row first.
    static TmxLayerInfo* create(std::string name, int width, int height,
                                std::vector<std::uint32_t> tiles, Properties properties = {});
    bool init(std::string name, int width, int height, std::vector<std::uint32_t> tiles,
              Properties properties = {});

    const std::string& getName() const { return name_; }
    int getLayerWidth() const { return width_; }
    int getLayerHeight() const { return height_; }
    // Global ids without flip flags; 0 is an empty cell.
    const std::vector<std::uint32_t>& getTiles() const { return tiles_; }
    // Row 0 is the top row. Throws std::out_of_range outside the layer.
    std::uint32_t getTileAt(int column, int row) const;

    const Properties& getProperties() const { return properties_; }
    bool hasProperty(const std::string& name) const;
    // Every lookup of an absent property throws std::out_of_range naming it; callers rely on
    // that to reject layers that lack a property they need.
    const std::string& getProperty(const std::string& name) const;
    // Text converts as the engine's variant converts it: the leading number counts, text
    // that does not start with one reads as 0; "true" (any case) and non-zero numbers are
    // true.
    int getIntProperty(const std::string& name) const;
    double getDoubleProperty(const std::string& name) const;
    bool getBoolProperty(const std::string& name) const;

private:
    std::string name_;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> tiles_;
    Properties properties_;
};

}  // namespace eng
