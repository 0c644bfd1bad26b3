/*
 * Writes the renderer's current picture to a PNG file and finds unused names for such files.
 */
#include "platform/Screenshot.h"

#include "engine/media/Image.h"
#include "platform/SdlRenderer.h"

#include <cstdio>
#include <filesystem>
#include <vector>

namespace platform {

bool saveScreenshot(SdlRenderer& renderer, const std::string& path, std::string& error) {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    if (!renderer.readScreen(width, height, rgba, error)) {
        error = "cannot read the screen: " + error;
        return false;
    }
    eng::Image image;
    if (!image.initWithRawData(width, height, std::move(rgba)) || !image.saveToFile(path, true)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

std::string nextScreenshotPath(const std::string& directory) {
    // Passing an error code keeps exists from throwing; a path that cannot be checked counts as
    // free.
    std::error_code ignored;
    for (int counter = 1;; ++counter) {
        char name[48];
        // The number is padded to three digits but not limited to them: 7 gives 007, and 1000
        // gives screenshot-1000.png.
        std::snprintf(name, sizeof name, "screenshot-%03d.png", counter);
        const std::string path = directory + name;
        if (!std::filesystem::exists(path, ignored)) {
            return path;
        }
    }
}

}  // namespace platform
