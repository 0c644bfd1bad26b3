/*
 * Serialises an engine value as an XML property list. The public function writes the header and
 * the outer element, and between them a recursive writer appends one element per value to a single
 * shared string, descending into arrays and dictionaries. Strings and dictionary keys are escaped
 * on the way.
 */
#include "PlistText.h"

namespace game_test {

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    // One pass over the input means the ampersand of an inserted entity is never escaped again:
    // R&D becomes R&amp;D.
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

void write(const eng::Value& value, std::string& out) {
    switch (value.getType()) {
        case eng::Value::Type::Integer:
        case eng::Value::Type::Byte:
            // Bytes share the integer element, so the text does not show which of the two types a
            // number had.
            out += "<integer>" + value.asString() + "</integer>";
            break;
        case eng::Value::Type::Float:
        case eng::Value::Type::Double:
            out += "<real>" + value.asString() + "</real>";
            break;
        case eng::Value::Type::Boolean:
            out += value.asBool() ? "<true/>" : "<false/>";
            break;
        case eng::Value::Type::String:
            out += "<string>" + escaped(value.asString()) + "</string>";
            break;
        case eng::Value::Type::Vector:
            out += "<array>";
            for (const eng::Value& element : value.asValueVector()) {
                write(element, out);
            }
            out += "</array>";
            break;
        case eng::Value::Type::Map:
            out += "<dict>";
            for (const auto& [key, element] : value.asValueMap()) {
                // A property list pairs by position: each key element must be directly followed by
                // its value.
                out += "<key>" + escaped(key) + "</key>";
                write(element, out);
            }
            out += "</dict>";
            break;
        case eng::Value::Type::None:
        // These types add no text, so an array holding one comes out an element shorter.
        case eng::Value::Type::IntKeyMap:
            break;
    }
}

}  // namespace

std::string plistText(const eng::Value& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    write(root, out);
    out += "</plist>\n";
    return out;
}

}  // namespace game_test
