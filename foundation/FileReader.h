#pragma once

#include <string>

#include "foundation/Node.h"

namespace LL {

// Loads a whole document file into memory and parses it into a given root.
class FileReader {
public:
    // A file that cannot be opened or read sets the error "Failed to load file".
    explicit FileReader(const std::string& path);

    // False at once when the file did not load; otherwise the parser's answer, whose error
    // text then becomes this reader's.
    bool Read(Node& root);
    NodeType DetermineType() const;
    const std::string& GetError() const { return error_; }

    static bool ReadFile(const std::string& path, Node& root);

private:
    void loadFile(const std::string& path);

    std::string text_;
    std::string error_;
};

}  // namespace LL
