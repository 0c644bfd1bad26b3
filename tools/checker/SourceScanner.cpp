/*
 * Finds the string literals in C++ source that name content files, sounds or text keys, and lists
 * the source files to search. scanSource walks the text once, stepping over comments, raw strings
 * and character literals while keeping the line count. For each ordinary literal it looks back
 * from the opening quote for the called function and forward to the literal's ending. The result
 * depends only on the text given, as no state is kept between calls.
 */
#include "tools/checker/SourceScanner.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace checker {

namespace {

constexpr std::array kExtensions = {".png", ".jpg", ".plist", ".gaf", ".tmx",
                                    ".fnt", ".ogg", ".wav",   ".mp4", ".ttf"};
constexpr std::array kSoundCalls = {"playEffect",          "preloadEffect",
                                    "playBackgroundMusic", "preloadBackgroundMusic",
                                    "playSound",           "playMusic"};

bool isIdentifierChar(char c) {
    // The cast is needed because isalnum is undefined for negative values, which plain char may
    // hold for non-ASCII bytes.
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

bool hasContentExtension(const std::string& text) {
    for (const char* extension : kExtensions) {
        const std::string suffix = extension;
        // A bare extension (".png") is a file type, not a name.
        if (text.size() > suffix.size() &&
            text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0 &&
            text[text.size() - suffix.size() - 1] != '/' && text.find('\n') == std::string::npos) {
            return true;
        }
    }
    return false;
}

// The identifier called with the literal at `quote` as its first argument, or "".
std::string callBefore(const std::string& text, std::size_t quote) {
    // Walks backwards over blanks, one opening parenthesis, blanks again and then the identifier.
    // For audio->playEffect( "hop.ogg") that gives playEffect; a literal after a comma has no
    // parenthesis before it and gives "".
    std::size_t i = quote;
    while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1])) != 0) {
        --i;
    }
    if (i == 0 || text[i - 1] != '(') {
        return "";
    }
    --i;
    while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1])) != 0) {
        --i;
    }
    const std::size_t end = i;
    while (i > 0 && isIdentifierChar(text[i - 1])) {
        --i;
    }
    return text.substr(i, end - i);
}

// Decodes the simple escapes; names never need the others.
std::string unescape(const std::string& body) {
    std::string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        // A backslash that ends the body has nothing to escape and is kept as it is.
        if (body[i] == '\\' && i + 1 < body.size()) {
            ++i;
            switch (body[i]) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                default:
                    out += body[i];
            }
        } else {
            out += body[i];
        }
    }
    return out;
}

}  // namespace

std::vector<CodeName> scanSource(const std::string& text, const std::string& fileName) {
    std::vector<CodeName> names;
    int line = 1;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            ++i;
        } else if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            // Stops at the newline without taking it, so that the main loop counts the line.
            while (i < n && text[i] != '\n') {
                ++i;
            }
        } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            i += 2;
            while (i + 1 < n && !(text[i] == '*' && text[i + 1] == '/')) {
                line += text[i] == '\n' ? 1 : 0;
                ++i;
            }
            // For a comment without an end this moves past the text, which ends the loop.
            i += 2;
        } else if (c == 'R' && i + 1 < n && text[i + 1] == '"' &&
                   (i == 0 || !isIdentifierChar(text[i - 1]))) {
            const std::size_t open = text.find('(', i + 2);
            if (open == std::string::npos) {
                break;
            }
            // The text between the quote and the parenthesis is the delimiter: R"xy( ends only at
            // )xy", so quotes and parentheses inside do not matter.
            const std::string closing = ")" + text.substr(i + 2, open - i - 2) + "\"";
            const std::size_t close = text.find(closing, open);
            const std::size_t stop = close == std::string::npos ? n : close + closing.size();
            line += static_cast<int>(std::count(text.begin() + static_cast<long>(i),
                                                text.begin() + static_cast<long>(stop), '\n'));
            i = stop;
        } else if (c == '\'') {
            // A digit separator (1'000) is not a character literal.
            if (i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])) != 0) {
                ++i;
                continue;
            }
            ++i;
            while (i < n && text[i] != '\'' && text[i] != '\n') {
                // A backslash takes the next character with it, so an escaped quote does not end
                // the literal. The step may pass the end of the text, which the loop conditions
                // allow for.
                i += text[i] == '\\' ? 2 : 1;
            }
            ++i;
        } else if (c == '"') {
            const std::size_t quote = i;
            ++i;
            std::size_t start = i;
            while (i < n && text[i] != '"' && text[i] != '\n') {
                i += text[i] == '\\' ? 2 : 1;
            }
            // The index may have jumped beyond the end after a final backslash, hence the min.
            const std::string literal = unescape(text.substr(start, std::min(i, n) - start));
            ++i;
            const std::string call = callBefore(text, quote);
            if (call == "localizedString") {
                names.push_back({CodeName::Kind::Key, literal, fileName, line});
            } else if (std::find(kSoundCalls.begin(), kSoundCalls.end(), call) !=
                       kSoundCalls.end()) {
                names.push_back({CodeName::Kind::Sound, literal, fileName, line});
            }
            // Tested apart from the call, so playEffect("hop.ogg") is recorded twice, as a Sound
            // and as a File.
            if (hasContentExtension(literal)) {
                names.push_back({CodeName::Kind::File, literal, fileName, line});
            }
        } else {
            ++i;
        }
    }
    return names;
}

std::vector<std::string> sourceFiles(const std::string& repository,
                                     const std::vector<std::string>& directories) {
    std::vector<std::string> files;
    for (const auto& directory : directories) {
        const std::filesystem::path root = std::filesystem::path(repository) / directory;
        // A directory that does not exist is skipped, since the iterator would throw on it.
        if (!std::filesystem::is_directory(root)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".hpp" ||
                                            extension == ".cpp" || extension == ".cc")) {
                files.push_back(entry.path().string());
            }
        }
    }
    // Directory iteration has no set order; sorting keeps the order of results the same from run
    // to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace checker
