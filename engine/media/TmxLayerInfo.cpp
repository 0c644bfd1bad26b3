/*
 * Holds the tiles of one layer and answers questions about its cells and properties. A grid is
 * accepted when its id count matches its size, and that match lets getTileAt index the vector
 * after checking just column and row. Properties stay stored as text: the typed getters fetch it
 * through getProperty, where an absent name throws, and convert it on every call.
 */
#include "engine/media/TmxLayerInfo.h"

#include <strings.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <stdexcept>

namespace eng {

TmxLayerInfo* TmxLayerInfo::create(std::string name, int width, int height,
                                   std::vector<std::uint32_t> tiles, Properties properties) {
    return createObject<TmxLayerInfo>(std::move(name), width, height, std::move(tiles),
                                      std::move(properties));
}

bool TmxLayerInfo::init(std::string name, int width, int height, std::vector<std::uint32_t> tiles,
                        Properties properties) {
    // A 3x2 layer needs exactly 6 ids. The sign checks come first because a negative size would
    // turn huge in the cast. A refusal leaves the members as they were.
    if (width <= 0 || height <= 0 ||
        tiles.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        return false;
    }
    name_ = std::move(name);
    width_ = width;
    height_ = height;
    tiles_ = std::move(tiles);
    properties_ = std::move(properties);
    return true;
}

std::uint32_t TmxLayerInfo::getTileAt(int column, int row) const {
    if (column < 0 || row < 0 || column >= width_ || row >= height_) {
        throw std::out_of_range("tile (" + std::to_string(column) + ", " + std::to_string(row) +
                                ") is outside layer \"" + name_ + "\"");
    }
    // Column 1 of row 2 in a layer 10 wide is index 21.
    return tiles_[static_cast<std::size_t>(row) * static_cast<std::size_t>(width_) +
                  static_cast<std::size_t>(column)];
}

bool TmxLayerInfo::hasProperty(const std::string& name) const {
    return properties_.find(name) != properties_.end();
}

const std::string& TmxLayerInfo::getProperty(const std::string& name) const {
    const auto found = properties_.find(name);
    if (found == properties_.end()) {
        throw std::out_of_range("layer \"" + name_ + "\" has no property \"" + name + "\"");
    }
    return found->second;
}

int TmxLayerInfo::getIntProperty(const std::string& name) const {
    const std::string& text = getProperty(name);
    // strtol sets errno on overflow but never clears it, so a leftover ERANGE would spoil a good
    // number. Text out of int's range is clamped: "3000000000" gives INT_MAX.
    errno = 0;
    const long value = std::strtol(text.c_str(), nullptr, 10);
    if (errno == ERANGE || value > INT_MAX || value < INT_MIN) {
        return value < 0 ? INT_MIN : INT_MAX;
    }
    return static_cast<int>(value);
}

double TmxLayerInfo::getDoubleProperty(const std::string& name) const {
    return std::strtod(getProperty(name).c_str(), nullptr);
}

bool TmxLayerInfo::getBoolProperty(const std::string& name) const {
    const std::string& text = getProperty(name);
    // "0.5" is true because it is read as a real; "yes" reads as 0 and is false.
    return strcasecmp(text.c_str(), "true") == 0 || std::strtod(text.c_str(), nullptr) != 0.0;
}

}  // namespace eng
