#pragma once

#include "tools/content/Canvas.h"

#include <functional>
#include <map>
#include <string>

namespace content {

// What a drawing function is asked to draw: one frame of a family or animation.
struct ArtRequest {
    std::string pattern;  // the manifest's name or pattern
    std::string name;     // the concrete name
    std::string word;     // for %s families
    int index = 1;        // the frame's number within its family or animation
    int first = 1;        // the family's first and last numbers
    int last = 1;

    // 0 at the first frame, 1 at the last.
    double progress() const {
        return last > first ? static_cast<double>(index - first) / (last - first) : 0.0;
    }
};

using ArtFunction = std::function<void(const Canvas&, const ArtRequest&)>;

// Drawing functions by the manifest's name or pattern; flipbooks under "gaf:<file name>".
using ArtTable = std::map<std::string, ArtFunction>;

// Every picture the content knows how to draw. A manifest entry without one is an error,
// so a name cannot ship as an empty frame.
const ArtTable& artTable();

// The groups of art, one file each.
void addInterfaceArt(ArtTable& table);
void addPopupArt(ArtTable& table);
void addMenuArt(ArtTable& table);
void addCardArt(ArtTable& table);
void addPrizeArt(ArtTable& table);
void addFrogLevelArt(ArtTable& table);
void addShopLevelArt(ArtTable& table);
void addWaterLevelArt(ArtTable& table);
void addBossArt(ArtTable& table);
void addBackgroundArt(ArtTable& table);
void addFlipbookArt(ArtTable& table);

}  // namespace content
