#pragma once

#include <string>

#include "foundation/Format.h"

namespace LL {

class Node;

// Writes a document file so that a crash or a full disk at any moment leaves either the old
// file or the new one, never a truncated mix (see `eng::writeFileDurably`).
class FileWriter {
public:
    explicit FileWriter(const std::string& path);

    // False when the file could not be written; the old file, if any, is then untouched.
    bool Write(const Node& node, const Format& format);
    // The same safe replacement for any bytes.
    bool WriteText(const std::string& text);
    // What went wrong in the last failed `Write`, with the file's path.
    const std::string& GetError() const { return error_; }

    static bool WriteFile(const std::string& path, const Node& node, const Format& format);

private:
    std::string path_;
    std::string error_;
};

}  // namespace LL
