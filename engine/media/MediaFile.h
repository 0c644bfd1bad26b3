#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Whole-file reads and writes for the media loaders. Both report failure through `error`
// (a sentence naming the path) and never throw.
std::optional<std::vector<unsigned char>> readMediaFile(const std::string& path,
                                                        std::string& error);
// Reads at most `maxBytes` from the start of the file.
std::optional<std::vector<unsigned char>> readMediaFilePrefix(const std::string& path,
                                                              std::size_t maxBytes,
                                                              std::string& error);
// Replaces the file durably (`writeFileDurably`): readers never see half a file, and a crash
// or a failed write leaves the previous file as it was.
bool writeMediaFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error);

}  // namespace eng
