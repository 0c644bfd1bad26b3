// The code may name only what the manifest lists.
#include "tools/checker/CheckContext.h"
#include "tools/checker/SourceScanner.h"

#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace checker {

namespace {

// Paths relative to the repository. Code in a directory that is not listed here is not checked, so
// a new source directory has to be added.
const std::vector<std::string> kSourceDirectories = {
    "engine", "shell", "state", "levels", "flow", "services", "foundation", "app", "host"};

// Everything the code may name, split by kind so that a text key cannot pass as a file or a sound.
struct KnownNames {
    std::set<std::string> files;  // concrete names and pattern texts
    std::set<std::string> keys;
    std::set<std::string> sounds;
};

// Stores each pattern both as written and expanded into its names. Code can then use the same
// format string, a single concrete name, or another format that fits one of the names.
KnownNames knownNames(const content::Manifest& manifest) {
    KnownNames known;
    for (const auto& sheet : manifest.sheets) {
        known.files.insert(sheet.name);
        for (const auto& frame : sheet.frames) {
            known.files.insert(frame.pattern);
            for (const auto& name : frame.names()) {
                known.files.insert(name);
            }
        }
    }
    for (const auto& picture : manifest.pictures) {
        known.files.insert(picture.pattern);
        for (const auto& name : picture.names()) {
            known.files.insert(name);
        }
    }
    for (const auto& list : {manifest.fonts, manifest.files, manifest.data}) {
        known.files.insert(list.begin(), list.end());
    }
    for (const auto& list : {manifest.sounds, manifest.music}) {
        for (const auto& sound : list) {
            // A sound goes in twice: "music_menu" as a sound and "music_menu.ogg" as a file, since
            // code may name it either way.
            known.sounds.insert(sound);
            known.files.insert(sound + ".ogg");
        }
    }
    for (const auto& flipbook : manifest.flipbooks) {
        known.files.insert(flipbook.name);
    }
    for (const auto& key : manifest.keys) {
        known.keys.insert(key.pattern);
        for (const auto& name : key.names()) {
            known.keys.insert(name);
        }
    }
    return known;
}

// A name the code formats ("color_red%.4i.png", "universal_tap_%i") as a regular expression.
std::optional<std::regex> patternOf(const std::string& text) {
    // Accepts flags, width, precision and the lengths l, ll and z, but only the conversions d, i
    // and s. A name with any other conversion counts as plain text. Being static, the expression
    // is compiled once.
    static const std::regex conversion(R"(%[-+ #0]*[0-9]*(\.[0-9]+)?(l|ll|z)?[dis])");
    // Without a conversion there is nothing to match by pattern, and the exact lookup in isKnown
    // has the last word.
    if (!std::regex_search(text, conversion)) {
        return std::nullopt;
    }
    std::string expression;
    std::size_t i = 0;
    std::smatch match;
    std::string rest = text;
    // Each turn copies the text before the next conversion, adds an expression for the conversion
    // and goes on with what is left. "color_red%.4i.png" becomes "color_red-?[0-9]+\.png", which
    // matches "color_red0001.png".
    while (std::regex_search(rest, match, conversion)) {
        for (char c : match.prefix().str()) {
            // Characters special to regular expressions are escaped; a bare '.' before "png" would
            // match any character.
            if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
                expression += '\\';
            }
            expression += c;
        }
        // The width and precision are dropped, so "%.4i" also accepts a number of one digit. A
        // "%s" must stand for at least one character.
        expression += match.str().back() == 's' ? ".+" : "-?[0-9]+";
        rest = match.suffix().str();
        ++i;
    }
    for (char c : rest) {
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos) {
            expression += '\\';
        }
        expression += c;
    }
    return std::regex(expression);
}

// Tries the cheap exact lookup first and walks the whole set only for formatted names. One fitting
// name is enough, so this does not prove that every number the code may format exists.
bool isKnown(const std::string& text, const std::set<std::string>& known) {
    if (known.count(text) != 0) {
        return true;
    }
    const auto pattern = patternOf(text);
    if (!pattern) {
        return false;
    }
    for (const auto& name : known) {
        // The whole name has to match, so "tap_%i" does not accept "universal_tap_1".
        if (std::regex_match(name, *pattern)) {
            return true;
        }
    }
    return false;
}

// A sound named with its extension still to be appended ends in a dot.
std::string soundName(const std::string& text) {
    // The test for an empty text must come first, because back() on an empty string is undefined.
    // Only one dot is removed.
    return !text.empty() && text.back() == '.' ? text.substr(0, text.size() - 1) : text;
}

}  // namespace

void checkCodeNames(const CheckContext& context, Report& report) {
    const KnownNames known = knownNames(context.manifest);
    for (const auto& path : sourceFiles(context.repository, kSourceDirectories)) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Relies on each path starting with the repository path. The loop below strips the slashes
        // left in front, so the repository may be given with or without one at its end.
        std::string relative = path.substr(context.repository.size());
        while (!relative.empty() && relative.front() == '/') {
            relative.erase(0, 1);
        }
        for (const auto& name : scanSource(text.str(), relative)) {
            const std::string where = name.file + ":" + std::to_string(name.line);
            switch (name.kind) {
                case CodeName::Kind::File:
                    if (!isKnown(name.text, known.files)) {
                        report.error(where, "\"" + name.text + "\" is not in the manifest");
                    }
                    break;
                case CodeName::Kind::Key:
                    if (!isKnown(name.text, known.keys)) {
                        report.error(where,
                                     "text key \"" + name.text + "\" is not in the manifest");
                    }
                    break;
                case CodeName::Kind::Sound:
                    // "music_menu." + extension: the name is the text before the dot.
                    if (!isKnown(soundName(name.text), known.sounds)) {
                        report.error(where, "sound \"" + name.text + "\" is not in the manifest");
                    }
                    break;
            }
        }
    }
}

}  // namespace checker
