#include "foundation/Writer.h"

#include <charconv>
#include <cmath>

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

namespace LL {

namespace {

// The reader takes a number only when it is made of digits, points and minus signs.
bool isReadableNumber(const std::string& text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if ((c < '0' || c > '9') && c != '.' && c != '-') {
            return false;
        }
    }
    return true;
}

// A number formatted by a stream takes the exponent form at seven integral digits or below
// 0.0001; written as it is, the reader would stop at it and drop the rest of the document.
// The shortest plain decimal form reads back as the same double.
std::string readableNumber(const std::string& text) {
    if (isReadableNumber(text)) {
        return text;
    }
    double number = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto parsed = std::from_chars(first, last, number);
    if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(number)) {
        return "null";
    }
    char buffer[400];  // the longest plain form of a double has 330 characters
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (written.ec != std::errc()) {
        return "null";
    }
    return std::string(buffer, written.ptr);
}

}  // namespace

Writer::Writer(const Node& root, const Format& format) : root_(root) {
    SetFormat(format);
}

void Writer::SetFormat(const Format& format) {
    interpreter_.SetFormat(format);
}

void Writer::Write() {
    result_.clear();
    writeNode(root_, 0);
}

void Writer::writeNode(const Node& node, unsigned int level) {
    switch (node.GetType()) {
        case NodeType::Object:
            writeObject(node.AsObject(), level);
            break;
        case NodeType::Array:
            writeArray(node.AsArray(), level);
            break;
        case NodeType::Value:
            writeValue(node.AsValue());
            break;
    }
}

void Writer::writeObject(const Object& object, unsigned int level) {
    const std::string& lineBreak = interpreter_.GetBreak();
    const std::string childIndent = interpreter_.GetIndent(level + 1);
    result_ += '{';
    result_ += lineBreak;
    bool first = true;
    for (const Object::Pair& pair : object) {
        if (!first) {
            result_ += ',';
            result_ += lineBreak;
        }
        first = false;
        result_ += childIndent;
        result_ += '"';
        result_ += Value::EscapeString(pair.first);
        result_ += "\":";
        result_ += interpreter_.GetSpacing();
        writeNode(*pair.second, level + 1);
    }
    result_ += lineBreak;
    result_ += interpreter_.GetIndent(level);
    result_ += '}';
}

void Writer::writeArray(const Array& array, unsigned int level) {
    const std::string& lineBreak = interpreter_.GetBreak();
    const std::string childIndent = interpreter_.GetIndent(level + 1);
    result_ += '[';
    result_ += lineBreak;
    bool first = true;
    for (const Node* child : array) {
        if (!first) {
            result_ += ',';
            result_ += lineBreak;
        }
        first = false;
        result_ += childIndent;
        writeNode(*child, level + 1);
    }
    result_ += lineBreak;
    result_ += interpreter_.GetIndent(level);
    result_ += ']';
}

void Writer::writeValue(const Value& value) {
    switch (value.GetValueType()) {
        case Value::ValueType::String:
            result_ += '"';
            result_ += Value::EscapeString(value.ToString());
            result_ += '"';
            break;
        case Value::ValueType::Number:
            result_ += readableNumber(value.ToString());
            break;
        case Value::ValueType::Bool:
            result_ += value.ToBool() ? "true" : "false";
            break;
        case Value::ValueType::Null:
            result_ += "null";
            break;
    }
}

}  // namespace LL
