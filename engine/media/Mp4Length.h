#pragma once

#include <optional>
#include <string>

namespace eng {

// How long a film in an MP4 (ISO base media) file plays, in seconds, as its movie header
// gives it; nothing is decoded. None when the file cannot be read, is no such container, or
// gives no length.
std::optional<double> readMp4Length(const std::string& path);

}  // namespace eng
