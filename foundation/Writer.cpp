#include "foundation/Writer.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/TextEscapes.h"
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

// Moves the point of a finite exponent form ("1.23457e+06") into place ("1234570"), so the
// text keeps the digits it was given. Answers "" for any other form.
std::string shiftedExponent(const std::string& text) {
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string::npos) {
        return {};
    }
    int exponent = 0;
    const char* first = text.data() + e + 1;
    const char* last = text.data() + text.size();
    if (first != last && *first == '+') {
        ++first;
    }
    const auto parsed = std::from_chars(first, last, exponent);
    if (parsed.ec != std::errc() || parsed.ptr != last || exponent < -400 || exponent > 400) {
        return {};
    }
    const bool negative = text[0] == '-';
    const std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
    const std::size_t point = mantissa.find('.');
    std::string digits = mantissa;
    if (point != std::string::npos) {
        digits.erase(point, 1);
    }
    long pointAt =
        static_cast<long>(point == std::string::npos ? mantissa.size() : point) + exponent;
    if (pointAt <= 0) {
        digits.insert(0, static_cast<std::size_t>(1 - pointAt), '0');
        pointAt = 1;
    } else if (static_cast<std::size_t>(pointAt) > digits.size()) {
        digits.append(static_cast<std::size_t>(pointAt) - digits.size(), '0');
    }
    std::string whole = digits.substr(0, static_cast<std::size_t>(pointAt));
    std::string fraction = digits.substr(static_cast<std::size_t>(pointAt));
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
    fraction.erase(fraction.find_last_not_of('0') + 1);
    return (negative ? "-" : "") + whole + (fraction.empty() ? "" : "." + fraction);
}

// A number formatted by a stream takes the exponent form at seven integral digits or below
// 0.0001; written as it is, the reader would stop there and drop the rest of the document.
// Such a number is written in plain decimals with the same digits; one without a finite
// value (text set as "nan", "inf" or anything else a reader would reject) as 0, so that the
// node stays a number.
std::string readableNumber(const std::string& text) {
    if (isReadableNumber(text)) {
        return text;
    }
    double number = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto parsed = std::from_chars(first, last, number);
    if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(number)) {
        return "0";
    }
    std::string shifted = shiftedExponent(text);
    if (!shifted.empty()) {
        return shifted;
    }
    char buffer[400];  // the longest plain form of a double has 330 characters
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::fixed);
    if (written.ec != std::errc()) {
        return "0";
    }
    return std::string(buffer, written.ptr);
}

}  // namespace

Writer::Writer(const Node& root, const Format& format) : root_(root) {
    SetFormat(format);
}

void Writer::SetFormat(const Format& format) {
    interpreter_.SetFormat(format);
    indents_.clear();
}

void Writer::Write() {
    result_.clear();
    writeNode(root_, 0);
}

// Every line of a level starts with the same indent: it is made once per level and writer.
const std::string& Writer::indent(unsigned int level) {
    while (indents_.size() <= level) {
        indents_.push_back(interpreter_.GetIndent(static_cast<unsigned int>(indents_.size())));
    }
    return indents_[level];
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
    const std::string& spacing = interpreter_.GetSpacing();
    result_ += '{';
    result_ += lineBreak;
    bool first = true;
    for (const Object::Pair& pair : object) {
        if (!first) {
            result_ += ',';
            result_ += lineBreak;
        }
        first = false;
        result_ += indent(level + 1);
        result_ += '"';
        appendEscaped(result_, pair.first);
        result_ += "\":";
        result_ += spacing;
        writeNode(*pair.second, level + 1);
    }
    result_ += lineBreak;
    result_ += indent(level);
    result_ += '}';
}

void Writer::writeArray(const Array& array, unsigned int level) {
    const std::string& lineBreak = interpreter_.GetBreak();
    result_ += '[';
    result_ += lineBreak;
    bool first = true;
    for (const Node* child : array) {
        if (!first) {
            result_ += ',';
            result_ += lineBreak;
        }
        first = false;
        result_ += indent(level + 1);
        writeNode(*child, level + 1);
    }
    result_ += lineBreak;
    result_ += indent(level);
    result_ += ']';
}

void Writer::writeValue(const Value& value) {
    const std::string& text = value.text_;
    switch (value.GetValueType()) {
        case Value::ValueType::String:
            result_ += '"';
            appendEscaped(result_, text);
            result_ += '"';
            break;
        case Value::ValueType::Number:
            if (isReadableNumber(text)) {
                result_ += text;
            } else {
                result_ += readableNumber(text);
            }
            break;
        case Value::ValueType::Bool:
            result_ += text == "true" ? "true" : "false";
            break;
        case Value::ValueType::Null:
            result_ += "null";
            break;
    }
}

}  // namespace LL
