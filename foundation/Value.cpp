#include "foundation/Value.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <locale>
#include <sstream>
#include <type_traits>

#include "foundation/TextEscapes.h"
#include "foundation/ValueException.h"

namespace LL {

namespace {

// A standard output stream writes a double with six significant digits in the shorter of
// the fixed and exponent forms ("%g"), and an int in plain decimals; `to_chars` gives the same
// characters without a stream, and without regard to the process's locale, whose decimal
// comma would make the number unreadable. A stream writes NaN and the infinities as "nan"
// and "inf", which no reader of the text form takes as a number: they are kept as 0.
std::string formatNumber(double number) {
    if (!std::isfinite(number)) {
        return "0";
    }
    char buffer[32];  // "%.6g" needs at most 13: "-1.23457e-308"
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 6);
    return std::string(buffer, written.ptr);
}

std::string formatNumber(int number) {
    char buffer[16];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, number);
    return std::string(buffer, written.ptr);
}

}  // namespace

Value::Value(int number) {
    Set(number);
}
Value::Value(float number) {
    Set(number);
}
Value::Value(double number) {
    Set(number);
}
Value::Value(bool flag) {
    Set(flag);
}
Value::Value(const std::string& escaped) {
    Set(escaped);
}
Value::Value(const char* escaped) {
    Set(escaped);
}
Value::Value(ValueType type, const std::string& text) {
    Set(type, text);
}
Value::Value(const Node& node) {
    Set(node);
}

void Value::Set(int number) {
    valueType_ = ValueType::Number;
    text_ = formatNumber(number);
}

void Value::Set(float number) {
    Set(static_cast<double>(number));
}

void Value::Set(double number) {
    valueType_ = ValueType::Number;
    text_ = formatNumber(number);
}

void Value::Set(bool flag) {
    valueType_ = ValueType::Bool;
    text_ = flag ? "true" : "false";
}

void Value::Set(const std::string& escaped) {
    valueType_ = ValueType::String;
    text_ = UnescapeString(escaped);
}

// A null pointer is taken as the empty string rather than read.
void Value::Set(const char* escaped) {
    Set(std::string(escaped == nullptr ? "" : escaped));
}

void Value::Set(ValueType type, const std::string& text) {
    switch (type) {
        case ValueType::String:
        case ValueType::Number:
        case ValueType::Bool:
            valueType_ = type;
            text_ = text;
            return;
        case ValueType::Null:
            break;
    }
    // A null has no text, whatever was passed; an out-of-range type is taken as null.
    SetNull();
}

void Value::Set(const Value& other) {
    valueType_ = other.valueType_;
    text_ = other.text_;
}

void Value::Set(const Node& node) {
    Set(node.AsValue());
}

void Value::SetNull() {
    valueType_ = ValueType::Null;
    text_.clear();
}

Value& Value::operator=(int number) {
    Set(number);
    return *this;
}

Value& Value::operator=(float number) {
    Set(number);
    return *this;
}

Value& Value::operator=(double number) {
    Set(number);
    return *this;
}

Value& Value::operator=(bool flag) {
    Set(flag);
    return *this;
}

Value& Value::operator=(const std::string& escaped) {
    Set(escaped);
    return *this;
}

Value& Value::operator=(const char* escaped) {
    Set(escaped);
    return *this;
}

Value& Value::operator=(const Value& other) {
    Set(other);
    return *this;
}

Value& Value::operator=(const Node& node) {
    Set(node);
    return *this;
}

NodeType Value::GetType() const {
    return NodeType::Value;
}
bool Value::IsNull() const {
    return valueType_ == ValueType::Null;
}
bool Value::IsString() const {
    return valueType_ == ValueType::String;
}
bool Value::IsNumber() const {
    return valueType_ == ValueType::Number;
}
bool Value::IsBool() const {
    return valueType_ == ValueType::Bool;
}

std::string Value::ToString() const {
    return IsNull() ? "null" : text_;
}

bool Value::ToBool() const {
    if (IsNull()) {
        return false;
    }
    if (!IsBool()) {
        throw ValueException();
    }
    return text_ == "true";
}

template <class Number>
Number Value::readNumber() const {
    if (IsNull()) {
        return 0;
    }
    if (!IsNumber()) {
        throw ValueException();
    }
    // Whole numbers, most of what a profile holds, are read without a stream (which
    // allocates), where that gives what the stream gives: "-0" and the ints out of range
    // are left to the stream.
    long long whole = 0;
    const char* end = text_.data() + text_.size();
    const auto [stop, error] = std::from_chars(text_.data(), end, whole);
    bool plain = error == std::errc() && stop == end && !(whole == 0 && text_[0] == '-');
    if constexpr (std::is_integral_v<Number>) {
        plain = plain && whole >= std::numeric_limits<Number>::min() &&
                whole <= std::numeric_limits<Number>::max();
    }
    if (plain) {
        return static_cast<Number>(whole);
    }
    std::istringstream in(text_);
    in.imbue(std::locale::classic());
    Number number = 0;
    in >> number;
    return number;
}

int Value::ToInt() const {
    return readNumber<int>();
}
float Value::ToFloat() const {
    return readNumber<float>();
}
double Value::ToDouble() const {
    return readNumber<double>();
}

Value* Value::GetCopy() const {
    return new Value(*this);
}

bool Value::operator==(const Value& other) const {
    return valueType_ == other.valueType_ && text_ == other.text_;
}

bool Value::operator!=(const Value& other) const {
    return !(*this == other);
}

std::string Value::EscapeString(const std::string& text) {
    std::string escaped;
    escaped.reserve(text.size());
    appendEscaped(escaped, text);
    return escaped;
}

std::string Value::UnescapeString(const std::string& text) {
    std::string unescaped;
    unescaped.reserve(text.size());
    appendUnescaped(unescaped, text);
    return unescaped;
}

}  // namespace LL
