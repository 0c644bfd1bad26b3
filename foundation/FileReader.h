#pragma once

#include <cstddef>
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
    // The parser's error without the text it quotes, and the byte of the file where the
    // failing token starts (see `Parser`); after a read that ended open, the file's size.
    const std::string& GetErrorReason() const { return reason_.empty() ? error_ : reason_; }
    std::size_t GetErrorOffset() const { return errorOffset_; }
    // True after a read whose text ended with objects or arrays still open.
    bool EndedOpen() const { return endedOpen_; }

    static bool ReadFile(const std::string& path, Node& root);

private:
    void loadFile(const std::string& path);

    std::string text_;
    std::string error_;
    std::string reason_;
    std::size_t errorOffset_ = 0;
    bool endedOpen_ = false;
};

}  // namespace LL
