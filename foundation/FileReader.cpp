#include "foundation/FileReader.h"

#include <filesystem>
#include <fstream>
#include <new>
#include <stdexcept>

#include "foundation/Parser.h"
#include "foundation/RemoveWhitespace.h"

namespace LL {

FileReader::FileReader(const std::string& path) {
    loadFile(path);
}

// Anything but a regular file is refused before opening: a directory opens on some systems
// and reports a nonsense size when sought to its end.
void FileReader::loadFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        error_ = "Failed to load file";
        return;
    }
    std::ifstream in(path, std::ios::in | std::ios::binary);
    if (!in) {
        error_ = "Failed to load file";
        return;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size < 0 || !in) {
        error_ = "Failed to load file";
        return;
    }
    try {
        text_.resize(static_cast<std::size_t>(size));
    } catch (const std::bad_alloc&) {
        error_ = "Failed to load file";
        return;
    } catch (const std::length_error&) {
        error_ = "Failed to load file";
        return;
    }
    in.read(text_.data(), size);
    if (in.gcount() != size) {
        // A file cut short while reading is not parsed: half a profile would read as valid.
        text_.clear();
        error_ = "Failed to load file";
    }
}

bool FileReader::Read(Node& root) {
    if (!error_.empty()) {
        return false;
    }
    Parser parser(root, text_);
    const bool parsed = parser.Parse();
    endedOpen_ = parser.EndedOpen();
    if (endedOpen_) {
        errorOffset_ = text_.size();
    }
    if (!parsed) {
        error_ = parser.GetError();
        reason_ = parser.GetErrorReason();
        errorOffset_ = OffsetBeforeRemoval(text_, parser.GetErrorPosition());
    }
    return parsed;
}

NodeType FileReader::DetermineType() const {
    return Node::DetermineType(text_);
}

bool FileReader::ReadFile(const std::string& path, Node& root) {
    return FileReader(path).Read(root);
}

}  // namespace LL
