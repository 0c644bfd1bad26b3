#pragma once

#include <string>
#include <vector>

namespace checker {

// A name the code writes as a string literal.
struct CodeName {
    enum class Kind {
        File,   // ends in one of the content extensions
        Key,    // the first argument of localizedString(...)
        Sound,  // the first argument of a call that plays or preloads a sound
    };
    Kind kind = Kind::File;
    std::string text;
    std::string file;
    int line = 0;
};

// The string literals of C++ source text outside comments, with the calls they are the
// first argument of. Raw strings and character literals are skipped over.
std::vector<CodeName> scanSource(const std::string& text, const std::string& fileName);

// Every .h/.hpp/.cpp/.cc file below `directories` (relative to `repository`), sorted.
std::vector<std::string> sourceFiles(const std::string& repository,
                                     const std::vector<std::string>& directories);

}  // namespace checker
