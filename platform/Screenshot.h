#pragma once

#include <string>

namespace platform {

class SdlRenderer;

// Saves what the screen shows now as a PNG; false, with the reason, when it cannot.
bool saveScreenshot(SdlRenderer& renderer, const std::string& path, std::string& error);

// "screenshot-001.png" and up in `directory` (which ends with '/'): the first name not taken.
std::string nextScreenshotPath(const std::string& directory);

}  // namespace platform
