#pragma once

#include "tools/checker/Report.h"
#include "tools/content/Manifest.h"

#include <string>
#include <vector>

namespace checker {

struct CheckContext {
    std::string repository;  // the source tree
    std::string resources;   // the generated resource root
    std::string manifestPath;
    content::Manifest manifest;
};

// One rule of the checker. Rules report every problem they find and never stop early, so
// one run shows them all.
struct Rule {
    const char* name;
    void (*run)(const CheckContext& context, Report& report);
};

// Every rule, in the order they run. Catalogue and tile-map rules join this list.
const std::vector<Rule>& rules();

// The rules, one file each.
void checkCodeNames(const CheckContext& context, Report& report);
void checkSheets(const CheckContext& context, Report& report);
void checkPictures(const CheckContext& context, Report& report);
void checkSoundsAndFiles(const CheckContext& context, Report& report);
void checkFlipbooks(const CheckContext& context, Report& report);
void checkTextKeys(const CheckContext& context, Report& report);
void checkLanguages(const CheckContext& context, Report& report);

// The two texture sets and how much larger the second one draws.
struct TextureSetInfo {
    const char* directory;
    double scale;
};
inline constexpr TextureSetInfo kTextureSets[] = {{"textures_high_definition", 1.0},
                                                  {"textures_ultra_high_definition", 2.0}};

// The pixel size of a PNG or JPEG file; false when it is neither or cannot be read.
bool pictureSize(const std::string& path, int& width, int& height);

}  // namespace checker
