#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

// Straight RGBA rows from the top. Both throw std::runtime_error naming the file on failure.
// The files carry no time stamp or other varying chunk, so the same pixels give the same bytes.
void writePng(const std::string& path, int width, int height,
              const std::vector<std::uint8_t>& rgba);
void writeJpeg(const std::string& path, int width, int height,
               const std::vector<std::uint8_t>& rgba, int quality);

// Creates the folders above `path`.
void makeParentDirectories(const std::string& path);
void writeTextFile(const std::string& path, const std::string& text);
void writeBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace content
