/*
 * Builds Value trees from XML property lists. parseRoot has pugixml parse the text, steps inside a
 * <plist> wrapper if there is one and starts a Reader, which recurses through dicts and arrays
 * while counting depth. parseExpecting then compares the root's kind with what the caller wants,
 * and the public functions move the container out of the result. A text that cannot be used gives
 * one warning and a default Value, whichever stage rejects it.
 */
#include "engine/files/PropertyList.h"

#include "engine/base/Log.h"

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstring>
#include <optional>
#include <string>

namespace eng {

namespace {

// Joins the direct text and CDATA children, since one string may come in several pieces:
// "ab<![CDATA[<c>]]>d" gives "ab<c>d". Text inside nested elements is left out.
std::string elementText(const pugi::xml_node& element) {
    std::string text;
    for (const pugi::xml_node& child : element.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) {
            text += child.value();
        }
    }
    return text;
}

bool isNamed(const pugi::xml_node& element, const char* name) {
    return std::strcmp(element.name(), name) == 0;
}

Value integerValue(const std::string& text) {
    const Value asText(text);
    const std::int64_t number = asText.asInt64();
    // The range is checked in 64 bits before narrowing, so large numbers do not wrap: 2147483647
    // stays an int, 2147483648 becomes a double.
    if (number >= INT_MIN && number <= INT_MAX) {
        return Value(static_cast<int>(number));
    }
    return Value(asText.asDouble());
}

// Serves one walk over one document: tooDeep is never cleared, and the key is only a view, so the
// caller's string must outlive the reader.
class Reader {
public:
    // With a key, the root dict reads only that key's entries; the others are only checked
    // for depth, so that the answer is the whole read's, restricted to the key.
    explicit Reader(std::optional<std::string_view> onlyKey = std::nullopt) : onlyKey_(onlyKey) {}

    // Answers the element's value, or nullopt for elements that carry none (unknown kinds,
    // <data>, keys out of place). Gives up, with `tooDeep` set, past the nesting limit.
    std::optional<Value> read(const pugi::xml_node& element, int depth) {
        // The root is at depth 1 and scalars count as a level too, so even a string inside a dict
        // that sits at the limit is too deep. The limit also bounds the recursion, and with it the
        // stack.
        if (depth > PropertyList::kMaxDepth) {
            tooDeep = true;
            return std::nullopt;
        }
        if (isNamed(element, "dict")) {
            return readDict(element, depth);
        }
        if (isNamed(element, "array")) {
            return readArray(element, depth);
        }
        // A date is kept as its text, without any check of its form.
        if (isNamed(element, "string") || isNamed(element, "date")) {
            return Value(elementText(element));
        }
        if (isNamed(element, "integer")) {
            return integerValue(elementText(element));
        }
        if (isNamed(element, "real")) {
            return Value(Value(elementText(element)).asDouble());
        }
        if (isNamed(element, "true")) {
            return Value(true);
        }
        if (isNamed(element, "false")) {
            return Value(false);
        }
        return std::nullopt;
    }

    // Needed beside the nullopt result, which also stands for an element to skip. Whoever calls
    // read on a child must test this flag before going on, or the walk would continue past the
    // limit.
    bool tooDeep = false;

private:
    // What `read` would find too deep, without making any value.
    static bool nestsTooDeep(const pugi::xml_node& element, int depth) {
        if (depth > PropertyList::kMaxDepth) {
            return true;
        }
        const bool dict = isNamed(element, "dict");
        if (!dict && !isNamed(element, "array")) {
            return false;
        }
        for (const pugi::xml_node& child : element.children()) {
            // Keys of a dict are passed over because readDict never hands them to read; a <key>
            // inside an array does reach read and so counts here as well.
            if (child.type() == pugi::node_element && !(dict && isNamed(child, "key")) &&
                nestsTooDeep(child, depth + 1)) {
                return true;
            }
        }
        return false;
    }

    std::optional<Value> readDict(const pugi::xml_node& element, int depth) {
        ValueMap map;
        std::optional<std::string> pendingKey;
        // Only a root dict is at depth 1, so dicts inside the wanted entry are read whole.
        const bool filtered = onlyKey_.has_value() && depth == 1;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            if (isNamed(child, "key")) {
                pendingKey = elementText(child);
                continue;
            }
            // A value with no key before it is skipped here too, as an empty optional differs from
            // every key.
            if (filtered && pendingKey != *onlyKey_) {
                if (nestsTooDeep(child, depth + 1)) {
                    tooDeep = true;
                    return std::nullopt;
                }
                pendingKey.reset();
                continue;
            }
            std::optional<Value> value = read(child, depth + 1);
            if (tooDeep) {
                return std::nullopt;
            }
            if (pendingKey && value) {
                // A repeated key keeps its last readable value: "a" with 1 and later "a" with 2
                // gives 2, but a later "a" holding <data> leaves the 1 in place.
                map.insert_or_assign(*pendingKey, std::move(*value));
            }
            // A key serves one value only; without this, a second value after it would replace the
            // first.
            pendingKey.reset();
        }
        return Value(std::move(map));
    }

    std::optional<Value> readArray(const pugi::xml_node& element, int depth) {
        ValueVector vector;
        for (const pugi::xml_node& child : element.children()) {
            if (child.type() != pugi::node_element) {
                continue;
            }
            std::optional<Value> value = read(child, depth + 1);
            if (tooDeep) {
                return std::nullopt;
            }
            // Elements without a value leave no gap, so later ones move up: a string, a <data> and
            // a string give two items, the second string at index 1.
            if (value) {
                vector.push_back(std::move(*value));
            }
        }
        return Value(std::move(vector));
    }

    std::optional<std::string_view> onlyKey_;
};

int lineOfOffset(std::string_view text, std::ptrdiff_t offset) {
    const auto end = text.begin() + std::clamp<std::ptrdiff_t>(
                                        offset, 0, static_cast<std::ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// With neither a value nor failed set, the list has no root or one of an unreadable kind;
// elementName tells these apart for the warning in parseExpecting.
struct Root {
    std::optional<Value> value;
    // Empty when the list has no root element at all.
    std::string elementName;
    // A warning was given already.
    bool failed = false;
};

Root parseRoot(std::string_view text, const std::string& source,
               std::optional<std::string_view> onlyKey) {
    Root root;
    if (text.substr(0, 6) == "bplist") {
        logWarning("property list \"%s\": binary form, only XML is read", source.c_str());
        root.failed = true;
        return root;
    }
    pugi::xml_document document;
    // Whitespace-only text is kept when it is an element's only content: "<string> </string>"
    // is a blank, not an empty string.
    const pugi::xml_parse_result result = document.load_buffer(
        text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result) {
        logWarning("property list \"%s\": line %d: %s", source.c_str(),
                   lineOfOffset(text, result.offset), result.description());
        root.failed = true;
        return root;
    }
    pugi::xml_node element = document.document_element();
    if (isNamed(element, "plist")) {
        // Takes the first element inside the wrapper, past comments and text. A bare <dict>
        // without <plist> is accepted as well, and an empty <plist> ends as "no root element".
        element = element.find_child(
            [](const pugi::xml_node& node) { return node.type() == pugi::node_element; });
    }
    if (!element) {
        return root;
    }
    // Copied, because the document and its strings are gone when this function returns.
    root.elementName = element.name();
    Reader reader(onlyKey);
    root.value = reader.read(element, 1);
    if (reader.tooDeep) {
        logWarning("property list \"%s\": nested deeper than %d levels", source.c_str(),
                   PropertyList::kMaxDepth);
        root.value.reset();
        root.failed = true;
    }
    return root;
}

// Reads the root and checks its kind; warns once whatever goes wrong.
Value parseExpecting(std::string_view text, std::string_view sourceName,
                     std::optional<Value::Type> expected, const char* expectedWhat,
                     std::optional<std::string_view> onlyKey = std::nullopt) {
    const std::string source(sourceName);
    Root root = parseRoot(text, source, onlyKey);
    if (root.failed) {
        return {};
    }
    // Without an expected type any readable root passes. A root such as <data> has no value and
    // falls through to the warning below.
    if (root.value && (!expected || root.value->getType() == *expected)) {
        return std::move(*root.value);
    }
    if (root.elementName.empty()) {
        logWarning("property list \"%s\": no root element, expected %s", source.c_str(),
                   expectedWhat);
    } else {
        logWarning("property list \"%s\": root is <%s>, expected %s", source.c_str(),
                   root.elementName.c_str(), expectedWhat);
    }
    return {};
}

}  // namespace

Value PropertyList::parse(std::string_view text, std::string_view sourceName) {
    return parseExpecting(text, sourceName, std::nullopt, "a value element");
}

ValueMap PropertyList::parseValueMap(std::string_view text, std::string_view sourceName) {
    Value root = parseExpecting(text, sourceName, Value::Type::Map, "<dict>");
    // The root is local, so its map is moved out instead of copied.
    return std::move(root.editValueMap());
}

ValueMap PropertyList::parseValueMapEntry(std::string_view text, std::string_view sourceName,
                                          std::string_view key) {
    // The whole text is still parsed as XML; only the making of the other values is saved. A dict
    // without the key gives an empty map and no warning.
    Value root = parseExpecting(text, sourceName, Value::Type::Map, "<dict>", key);
    return std::move(root.editValueMap());
}

ValueVector PropertyList::parseValueVector(std::string_view text, std::string_view sourceName) {
    Value root = parseExpecting(text, sourceName, Value::Type::Vector, "<array>");
    return std::move(root.editValueVector());
}

}  // namespace eng
