/*
 * Turns an XML property list into a tree of PlistValue and reads the brace-wrapped number texts
 * that such trees hold. readPlist loads the file with pugixml, finds the first element of the list
 * and hands it to convert, which calls itself for the members of arrays and dictionaries. The
 * first failure at any depth ends the whole conversion, and its reason travels up through
 * `problem`.
 */
#include "tools/checker/Plist.h"

#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

namespace checker {

namespace {

// On false `out` may be half filled; the recursive calls and readPlist then drop it.
bool convert(const pugi::xml_node& node, PlistValue& out, std::string& problem) {
    const std::string name = node.name();
    if (name == "string" || name == "date") {
        out.kind = PlistValue::Kind::String;
        out.text = node.child_value();
    } else if (name == "integer" || name == "real") {
        out.kind = name == "integer" ? PlistValue::Kind::Integer : PlistValue::Kind::Real;
        out.text = node.child_value();
        char* end = nullptr;
        out.number = std::strtod(out.text.c_str(), &end);
        // strtod leaves `end` at the start of the text when it finds no number there, which is how
        // empty text is told from "0".
        if (end == out.text.c_str()) {
            problem = "<" + name + "> \"" + out.text + "\" is not a number";
            return false;
        }
    } else if (name == "true" || name == "false") {
        out.kind = PlistValue::Kind::Boolean;
        out.boolean = name == "true";
    } else if (name == "array") {
        out.kind = PlistValue::Kind::Array;
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            PlistValue item;
            if (!convert(child, item, problem)) {
                return false;
            }
            out.items.push_back(std::move(item));
        }
    } else if (name == "dict") {
        out.kind = PlistValue::Kind::Dictionary;
        std::string key;
        // Keys and values are siblings in the XML, so a key waits here until the next element
        // takes it.
        bool haveKey = false;
        for (const auto& child : node.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (std::string(child.name()) == "key") {
                key = child.child_value();
                haveKey = true;
                continue;
            }
            if (!haveKey) {
                problem = "a <" + std::string(child.name()) + "> without a key";
                return false;
            }
            PlistValue value;
            if (!convert(child, value, problem)) {
                return false;
            }
            // A repeated key replaces the earlier value.
            out.entries[key] = std::move(value);
            haveKey = false;
        }
    } else {
        problem = "unknown element <" + name + ">";
        return false;
    }
    return true;
}

}  // namespace

const PlistValue* PlistValue::find(const std::string& key) const {
    const auto found = entries.find(key);
    return found == entries.end() ? nullptr : &found->second;
}

std::optional<PlistValue> readPlist(const std::string& path, std::string& problem) {
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(path.c_str());
    if (!result) {
        problem = result.status == pugi::status_file_not_found ? "missing" : result.description();
        return std::nullopt;
    }
    pugi::xml_node root = document.child("plist");
    // Without a plist element the document's own top level is searched; comments and other
    // non-element nodes are stepped over.
    root = root ? root.first_child() : document.first_child();
    while (root && root.type() != pugi::node_element) {
        root = root.next_sibling();
    }
    if (!root) {
        problem = "empty property list";
        return std::nullopt;
    }
    PlistValue value;
    if (!convert(root, value, problem)) {
        return std::nullopt;
    }
    return value;
}

bool parsePair(const std::string& text, double& a, double& b) {
    char tail = 0;
    // The last %c catches trailing text: "{64,32}" yields 2 conversions, "{64,32}x" yields 3 and
    // is refused.
    return std::sscanf(text.c_str(), " { %lf , %lf } %c", &a, &b, &tail) == 2;
}

bool parseRectangle(const std::string& text, double& x, double& y, double& w, double& h) {
    char tail = 0;
    // As in parsePair, a fifth conversion means that something follows the rectangle.
    return std::sscanf(text.c_str(), " { { %lf , %lf } , { %lf , %lf } } %c", &x, &y, &w, &h,
                       &tail) == 4;
}

}  // namespace checker
