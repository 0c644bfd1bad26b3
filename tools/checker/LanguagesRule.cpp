// The translations of "Languages.plist" against its English table: every language the game
// knows holds every key the code looks up, each text keeps the English text's conversions
// and markers, no text is empty, and the languages popup can lay out the flags.
#include "tools/checker/CheckContext.h"
#include "tools/checker/Plist.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <set>

namespace checker {

namespace {

// The codes the languages popup scans for, in its order.
const char* const kLanguageCodes[] = {"ko", "zh-Hans", "ja", "pt-br", "pt", "es",
                                      "de", "it",      "fr", "ru",    "en"};

// The printf conversions of a text, "%%" included, in order. A '%' that starts no valid
// conversion is reported through `stray`: the formatter would read an argument for it.
std::vector<std::string> conversions(const std::string& text, bool& stray) {
    std::vector<std::string> found;
    stray = false;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at)) {
        std::size_t end = at + 1;
        if (end < text.size() && text[end] == '%') {
            found.push_back("%%");
            at = end + 1;
            continue;
        }
        while (end < text.size() && std::strchr("-+ #0", text[end]) != nullptr) {
            ++end;
        }
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        if (end < text.size() && text[end] == '.') {
            ++end;
            while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
                ++end;
            }
        }
        while (end < text.size() && std::strchr("hlLqjzt", text[end]) != nullptr) {
            ++end;
        }
        if (end < text.size() && std::strchr("diouxXeEfFgGaAcsp", text[end]) != nullptr) {
            found.push_back(text.substr(at, end + 1 - at));
            at = end + 1;
        } else {
            stray = true;
            at = end;
        }
    }
    return found;
}

// The "<*name*>" markers the game replaces itself, such as the version in the credits.
std::multiset<std::string> markers(const std::string& text) {
    std::multiset<std::string> found;
    for (std::size_t at = text.find("<*"); at != std::string::npos; at = text.find("<*", at)) {
        const std::size_t end = text.find("*>", at + 2);
        if (end == std::string::npos) {
            break;
        }
        found.insert(text.substr(at, end + 2 - at));
        at = end + 2;
    }
    return found;
}

std::string joined(const std::vector<std::string>& items) {
    std::string out;
    for (const auto& item : items) {
        out += (out.empty() ? "" : " ") + item;
    }
    return out.empty() ? "none" : out;
}

void checkTable(const std::string& where, const std::string& code, const PlistValue& table,
                const PlistValue* english, const CheckContext& context, Report& report) {
    const std::string language = "language \"" + code + "\"";
    for (const auto& [key, value] : table.entries) {
        const std::string text = language + ", key \"" + key + "\": ";
        if (value.kind != PlistValue::Kind::String) {
            report.error(where, text + "is not a string, so the game shows its placeholder");
            continue;
        }
        if (value.text.empty()) {
            report.error(where, text + "is empty");
            continue;
        }
        bool stray = false;
        const auto own = conversions(value.text, stray);
        if (stray) {
            report.error(where, text + "has a '%' that starts no conversion (write \"%%\")");
            continue;
        }
        const PlistValue* reference = english != nullptr ? english->find(key) : nullptr;
        if (code == "en" || reference == nullptr || reference->kind != PlistValue::Kind::String) {
            continue;
        }
        bool ignored = false;
        const auto expected = conversions(reference->text, ignored);
        if (own != expected) {
            report.error(where, text + "has the conversions " + joined(own) +
                                    " where the English text has " + joined(expected));
        }
        if (markers(value.text) != markers(reference->text)) {
            report.error(where, text + "does not keep the English text's \"<*...*>\" markers");
        }
    }
    if (code == "en") {
        return;  // the text keys rule reports what English lacks
    }
    for (const auto& key : context.manifest.keys) {
        for (const auto& name : key.names()) {
            if (table.find(name) == nullptr) {
                report.error(where, language + " lacks the key \"" + name + "\" (listed at " +
                                        context.manifestPath + ":" + std::to_string(key.line) +
                                        ")");
            }
        }
    }
}

}  // namespace

void checkLanguages(const CheckContext& context, Report& report) {
    const std::string path = context.repository + "/data/Languages.plist";
    if (!std::filesystem::exists(path)) {
        return;  // the text keys rule warns about it
    }
    std::string problem;
    const auto root = readPlist(path, problem);
    if (!root || root->kind != PlistValue::Kind::Dictionary) {
        report.error(path, root ? "the root is not a dictionary of languages" : problem);
        return;
    }
    const PlistValue* english = root->find("en");
    if (english != nullptr && english->kind != PlistValue::Kind::Dictionary) {
        english = nullptr;
    }
    const auto known = [](const std::string& code) {
        return std::any_of(std::begin(kLanguageCodes), std::end(kLanguageCodes),
                           [&](const char* each) { return code == each; });
    };
    int offered = 0;
    for (const auto& [code, table] : root->entries) {
        if (!known(code)) {
            report.error(path, "language \"" + code +
                                   "\" is none the game knows, so no flag ever offers it");
            continue;
        }
        if (table.kind != PlistValue::Kind::Dictionary) {
            report.error(path, "language \"" + code + "\" is not a dictionary of texts");
            continue;
        }
        ++offered;
        checkTable(path, code, table, english, context, report);
    }
    for (const char* code : kLanguageCodes) {
        if (root->find(code) == nullptr) {
            report.warning(path, std::string("has no \"") + code +
                                     "\" table: the languages popup shows no flag for it");
        }
    }
    // The popup lays the flags out in rows of four and always builds one row more than
    // the full rows, so a multiple of four leaves a last row without columns.
    if (offered > 0 && offered % 4 == 0) {
        report.error(path, std::to_string(offered) +
                               " languages make the languages popup build an empty last row; "
                               "ship a number that is not a multiple of 4");
    }
}

}  // namespace checker
