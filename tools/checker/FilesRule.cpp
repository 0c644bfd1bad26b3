// Sounds, fonts, data and the other generated files exist where the game looks for them.
#include "tools/checker/CheckContext.h"
#include "tools/checker/Plist.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace checker {

namespace {

// Returns at most count bytes. A missing file gives an empty string and a short one just what it
// holds, so callers can compare the result with a signature and need no separate test for
// existence.
std::string readStart(const std::string& path, std::size_t count) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// The page files a text bitmap font names.
std::vector<std::string> fontPages(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> pages;
    std::string line;
    while (std::getline(in, line)) {
        // rfind with position 0 looks at the start of the line only, so this keeps the lines that
        // begin with "page ".
        if (line.rfind("page ", 0) != 0) {
            continue;
        }
        const std::size_t open = line.find("file=\"");
        // The 6 is the length of file=" with its quote. In page id=0 file="menu.png" the text is
        // found at 10, the name starts at 16 and the closing quote is at 24, which leaves 24 - 10
        // - 6 = 8 characters. If the opening is not found, close becomes npos too and the line is
        // skipped.
        const std::size_t close = open == std::string::npos ? open : line.find('"', open + 6);
        if (close != std::string::npos) {
            pages.push_back(line.substr(open + 6, close - open - 6));
        }
    }
    return pages;
}

}  // namespace

void checkSoundsAndFiles(const CheckContext& context, Report& report) {
    const std::string where = context.manifestPath;
    for (const auto& list : {context.manifest.sounds, context.manifest.music}) {
        for (const auto& sound : list) {
            const std::string path = context.resources + "/share/" + sound + ".ogg";
            // An Ogg file starts with these four bytes, so a file of another format that was
            // merely renamed is caught as well.
            if (readStart(path, 4) != "OggS") {
                report.error(where, "sound \"" + path + "\" is missing or not an Ogg file");
            }
        }
    }
    for (const auto& font : context.manifest.fonts) {
        // A font needs its own copy, with its own pages, in both texture sets.
        for (const auto& set : kTextureSets) {
            const std::string directory = context.resources + "/" + set.directory;
            const std::string path = directory + "/" + font;
            // The text form of a bitmap font starts with an "info" line. Other forms are refused,
            // because fontPages reads lines of text.
            if (readStart(path, 5) != "info ") {
                report.error(where, "bitmap font \"" + path + "\" is missing or not a text font");
                continue;
            }
            const auto pages = fontPages(path);
            if (pages.empty()) {
                report.error(where, "bitmap font \"" + path + "\" names no page");
            }
            for (const auto& page : pages) {
                int width = 0;
                int height = 0;
                // Pages are looked up next to the font, in the same texture set. The size itself
                // is not used; the call serves to show that the page is a readable picture.
                if (!pictureSize(directory + "/" + page, width, height)) {
                    report.error(where, "page \"" + page + "\" of \"" + path + "\" is missing");
                }
            }
        }
    }
    for (const auto& file : context.manifest.files) {
        const std::string path = context.resources + "/" + file;
        // The order matters: file_size throws for a path that does not exist, so it is asked only
        // once the file is known to be there.
        if (!std::filesystem::is_regular_file(path) || std::filesystem::file_size(path) == 0) {
            report.error(where, "\"" + path + "\" is missing or empty");
        }
    }
    for (const auto& name : context.manifest.data) {
        // The catalogues and tile maps are written by hand in other changes; until one is,
        // its absence is worth a note, not a failure.
        if (!std::filesystem::is_regular_file(context.repository + "/data/" + name)) {
            report.warning(where, "data file \"" + name + "\" does not exist yet");
        } else if (!std::filesystem::is_regular_file(context.resources + "/data/" + name)) {
            // Here the source file exists but its generated copy does not, which is an error and
            // not just work still to come.
            report.error(where, "data file \"" + name + "\" is not in the resource root");
        }
    }
}

void checkTextKeys(const CheckContext& context, Report& report) {
    const std::string path = context.repository + "/data/Languages.plist";
    if (!std::filesystem::exists(path)) {
        report.warning(path, "does not exist yet: text keys are not checked against it");
        return;
    }
    std::string problem;
    const auto root = readPlist(path, problem);
    // An unreadable file leaves english null as well, so the test below covers both failures and
    // picks the message by whether root was read.
    const PlistValue* english = root ? root->find("en") : nullptr;
    if (english == nullptr || english->kind != PlistValue::Kind::Dictionary) {
        report.error(path, root ? "has no \"en\" table" : problem);
        return;
    }
    for (const auto& key : context.manifest.keys) {
        for (const auto& name : key.names()) {
            // Tests only that the key is there; checkLanguages looks at the value. Each name a key
            // pattern expands to is reported on its own, with the manifest line of the pattern.
            if (english->find(name) == nullptr) {
                report.error(
                    context.manifestPath + ":" + std::to_string(key.line),
                    "text key \"" + name + "\" is missing from the \"en\" table of " + path);
            }
        }
    }
}

}  // namespace checker
