/*
 * Implements a variant value that holds nothing, a number, a boolean, a string or a container of
 * further values, and converts between them on reading. The `as...` readers do not fail on a
 * mismatched type: they parse, saturate, wrap or fall back to zero, false or an empty result. Text
 * goes through locale-free parsers that take the longest leading number. Containers sit in
 * `Boxed`, which copies deeply, and the `edit...` methods turn the value into the requested
 * container if it is not one yet. Assignment allows for a source that lives inside the value being
 * replaced.
 */
#include "engine/base/Value.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>

namespace eng {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// `from_chars` does not skip white space itself, so both parsers call this first.
std::string_view skipSpace(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && isSpace(text[start])) {
        ++start;
    }
    return text.substr(start);
}

// strtol's reading of a text, in base 10 and without its errno: the longest leading
// integer after white space, saturated; 0 when there is none.
std::int64_t parseLeadingInteger(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulate towards the negative side, which holds one more value than the positive.
    constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
    std::int64_t result = 0;
    bool saturated = false;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const int digit = text[i] - '0';
        // Tests whether `result * 10 - digit` would fall below the minimum, without computing it.
        // The division truncates towards zero, which rounds a negative bound up, as needed. For
        // digit 8 the bound is -922337203685477580, so 9223372036854775808 still fits; for digit 9
        // it is one higher, and 9223372036854775809 saturates.
        if (saturated || result < (kMin + digit) / 10) {
            saturated = true;
            continue;
        }
        // Builds the negated number: "12" goes 0, -1, -12, and is negated at the end unless the
        // text had a minus sign.
        result = result * 10 - digit;
    }
    if (saturated) {
        return negative ? kMin : std::numeric_limits<std::int64_t>::max();
    }
    if (!negative) {
        // The minimum has no positive counterpart and negating it would overflow, so
        // +9223372036854775808 becomes the maximum.
        return result == kMin ? std::numeric_limits<std::int64_t>::max() : -result;
    }
    return result;
}

// from_chars reports overflow and underflow alike; tell them apart from the decimal
// exponent of the first significant digit, as strtod would answer ±inf or 0.
template <class Real>
Real outOfRangeReal(std::string_view span, bool negative) {
    // Decimal position of the first significant digit: the count of integer digits from it on, or
    // minus the number of zeros between the point and it. "12.5" gives 2 and "0.001" gives -2.
    std::int64_t order = 0;
    bool significant = false;
    std::size_t i = 0;
    for (; i < span.size() && isDigit(span[i]); ++i) {
        if (significant || span[i] != '0') {
            significant = true;
            ++order;
        }
    }
    if (i < span.size() && span[i] == '.') {
        for (++i; i < span.size() && isDigit(span[i]); ++i) {
            if (!significant) {
                if (span[i] != '0') {
                    significant = true;
                } else {
                    --order;
                }
            }
        }
    }
    if (i < span.size() && (span[i] == 'e' || span[i] == 'E')) {
        // Clamped so that the sum cannot overflow; the sign is all that matters.
        constexpr std::int64_t kBound = std::int64_t{1} << 48;
        // Adds the written exponent: "1e400" gives 1 + 400 = 401 and so infinity, "1e-400" gives
        // -399 and so zero. An exponent too long for 64 bits arrives here already saturated.
        order += std::clamp(parseLeadingInteger(span.substr(i + 1)), -kBound, kBound);
    }
    // The sign is enough because the caller has established that the number is out of range, so
    // its order lies far from 0.
    const Real magnitude = order > 0 ? std::numeric_limits<Real>::infinity() : Real(0);
    return negative ? -magnitude : magnitude;
}

// strtod's reading without the locale: leading white space, an optional sign, then the
// longest decimal real (or "inf", "nan"); 0 when there is none.
template <class Real>
Real parseLeadingReal(std::string_view text) {
    text = skipSpace(text);
    bool negative = false;
    // The sign is taken off by hand because `from_chars` does not accept a leading '+'.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A second sign ("--1") is not a number; from_chars would accept the '-'.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        return Real(0);
    }
    Real value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // `value` is left unmodified in this case, while `end` still marks the end of the matched
    // number; that span is what gets examined.
    if (error == std::errc::result_out_of_range) {
        return outOfRangeReal<Real>(text.substr(0, static_cast<std::size_t>(end - text.data())),
                                    negative);
    }
    // No number at the start, as in "px" or an empty text. Trailing text is no error: "1.5px"
    // gives 1.5.
    if (error != std::errc()) {
        return Real(0);
    }
    // Negating afterwards also turns "-inf" into negative infinity and "-0" into negative zero.
    return negative ? -value : value;
}

// Truncates towards zero after ruling out the inputs for which the cast is undefined: NaN gives 0,
// and infinities saturate like other values too large.
std::int64_t realToInt64(double value) {
    // 2^63 is exact in a double; anything at or beyond it saturates.
    constexpr double kLimit = 9223372036854775808.0;
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= kLimit) {
        return std::numeric_limits<std::int64_t>::max();
    }
    // Strictly less, unlike the upper check: -2^63 itself fits in the integer and goes through the
    // cast.
    if (value < -kLimit) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return static_cast<std::int64_t>(value);
}

int saturateToInt(std::int64_t value) {
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// NaN fails both comparisons and passes through the cast as NaN.
float narrowToFloat(double value) {
    // Converting a double beyond the float range is undefined; answer what IEEE would.
    if (value > std::numeric_limits<float>::max()) {
        return std::numeric_limits<float>::infinity();
    }
    if (value < -std::numeric_limits<float>::max()) {
        return -std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(value);
}

// Writes the shortest text that reads back to the same value. The template keeps a float a float:
// 0.1f gives "0.1", whereas widened to double it would give "0.10000000149011612".
template <class Real>
std::string realToString(Real value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // `to_chars` writes no terminating zero, so the length comes from `result.ptr`.
    return std::string(buffer.data(), result.ptr);
}

// Folds ASCII letters of `text` only; `lowerCase` must already be in lower case.
bool equalsIgnoringCase(std::string_view text, std::string_view lowerCase) {
    if (text.size() != lowerCase.size()) {
        return false;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != lowerCase[i]) {
            return false;
        }
    }
    return true;
}

// NaN counts as false here, whereas the plain conversion to bool would make it true.
bool realToBool(double value) {
    return value != 0.0 && !std::isnan(value);
}

// One shared empty instance per container type, so the readers can return a reference even when
// there is nothing to refer to.
template <class Container>
const Container& emptyContainer() {
    static const Container empty;
    return empty;
}

}  // namespace

template <class Container>
Value::Boxed<Container>::Boxed(Container container)
    : container_(std::make_unique<Container>(std::move(container))) {}

// Copies the container itself, not the pointer. A source without a container, such as one that was
// moved from, yields an empty one, so a copy has a container to point to.
template <class Container>
Value::Boxed<Container>::Boxed(const Boxed& other)
    : container_(other.container_ ? std::make_unique<Container>(*other.container_)
                                  : std::make_unique<Container>()) {}

template <class Container>
Value::Boxed<Container>& Value::Boxed<Container>::operator=(const Boxed& other) {
    // Copying before the swap makes self-assignment harmless and leaves this object unchanged if
    // the copy throws. The old container is released with `copy`.
    Boxed copy(other);
    container_.swap(copy.container_);
    return *this;
}

template <class Container>
Value::Boxed<Container>::Boxed::~Boxed() = default;

// A missing container compares equal to an empty one, so a moved-from box matches a fresh box.
template <class Container>
bool Value::Boxed<Container>::operator==(const Boxed& other) const {
    const Container& mine = container_ ? *container_ : emptyContainer<Container>();
    const Container& theirs = other.container_ ? *other.container_ : emptyContainer<Container>();
    return mine == theirs;
}

Value::Value() = default;
Value::Value(unsigned char byte) : data_(byte) {}
Value::Value(int number) : data_(number) {}
// Stored as an int, so values above its maximum turn negative: 4294967295 is held as -1.
// `asUnsignedInt` restores the number, while `asInt64` and `asDouble` see -1.
Value::Value(unsigned int number) : data_(static_cast<int>(number)) {}
Value::Value(float number) : data_(number) {}
Value::Value(double number) : data_(number) {}
Value::Value(bool flag) : data_(flag) {}
// Without this overload a string literal would convert to bool rather than to a string. A null
// pointer gives an empty string.
Value::Value(const char* text) : data_(std::string(text != nullptr ? text : "")) {}
Value::Value(std::string text) : data_(std::move(text)) {}
Value::Value(std::string_view text) : data_(std::string(text)) {}
Value::Value(ValueVector vector) : data_(Boxed<ValueVector>(std::move(vector))) {}
Value::Value(ValueMap map) : data_(Boxed<ValueMap>(std::move(map))) {}
Value::Value(ValueMapIntKey map) : data_(Boxed<ValueMapIntKey>(std::move(map))) {}

Value::Value(const Value& other) = default;

Value::Value(Value&& other) noexcept : data_(std::move(other.data_)) {
    // Moving from a variant leaves its old alternative active with its contents gone; the reset
    // makes the source a value that holds nothing.
    other.data_ = std::monostate{};
}

Value& Value::operator=(const Value& other) {
    // Copy first: `other` may live inside this value's own container.
    Value copy(other);
    return *this = std::move(copy);
}

// Self-move keeps the value as well: the data waits in `taken` while the shared object is reset,
// and is then put back.
Value& Value::operator=(Value&& other) noexcept {
    // Take the data out before replacing ours, which may own `other`.
    Data taken = std::move(other.data_);
    other.data_ = std::monostate{};
    data_ = std::move(taken);
    return *this;
}

Value::~Value() = default;

// A shared constant, for callers that must return a reference to a value that holds nothing.
const Value& Value::null() {
    static const Value none;
    return none;
}

// The common path for integer reads: `asInt`, `asUnsignedInt` and `asByte` build on it and differ
// in how they narrow the result.
std::int64_t Value::asInt64() const {
    switch (getType()) {
        case Type::Byte:
            return std::get<unsigned char>(data_);
        case Type::Integer:
            return std::get<int>(data_);
        case Type::Float:
            return realToInt64(std::get<float>(data_));
        case Type::Double:
            return realToInt64(std::get<double>(data_));
        case Type::Boolean:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::String:
            return parseLeadingInteger(std::get<std::string>(data_));
        case Type::None:
        case Type::Vector:
        case Type::Map:
        case Type::IntKeyMap:
            break;
    }
    return 0;
}

// Out-of-range values saturate: a double of 3e9 reads as 2147483647.
int Value::asInt() const {
    if (getType() == Type::Integer) {
        return std::get<int>(data_);
    }
    return saturateToInt(asInt64());
}

// Wraps modulo 2^32 instead of saturating at the unsigned range: -1 reads as 4294967295, and a
// double of 3e9 reads as 3000000000.
unsigned int Value::asUnsignedInt() const {
    return static_cast<unsigned int>(static_cast<std::uint64_t>(asInt64()));
}

// Keeps the low eight bits: 300 reads as 44 and -1 as 255.
unsigned char Value::asByte() const {
    if (getType() == Type::Byte) {
        return std::get<unsigned char>(data_);
    }
    return static_cast<unsigned char>(static_cast<std::uint64_t>(asInt64()));
}

// A stored float is widened exactly, so 0.1f reads as about 0.100000001490116, not as 0.1.
double Value::asDouble() const {
    switch (getType()) {
        case Type::Byte:
            return std::get<unsigned char>(data_);
        case Type::Integer:
            return std::get<int>(data_);
        case Type::Float:
            return std::get<float>(data_);
        case Type::Double:
            return std::get<double>(data_);
        case Type::Boolean:
            return std::get<bool>(data_) ? 1.0 : 0.0;
        case Type::String:
            return parseLeadingReal<double>(std::get<std::string>(data_));
        case Type::None:
        case Type::Vector:
        case Type::Map:
        case Type::IntKeyMap:
            break;
    }
    return 0.0;
}

float Value::asFloat() const {
    switch (getType()) {
        case Type::Float:
            return std::get<float>(data_);
        case Type::Integer:
            // Straight from the integer: going through double would round twice.
            return static_cast<float>(std::get<int>(data_));
        case Type::String:
            // Parsed as a float directly for the same reason.
            return parseLeadingReal<float>(std::get<std::string>(data_));
        default:
            // Handles the remaining types; a double beyond the float range, such as 1e300, becomes
            // infinity.
            return narrowToFloat(asDouble());
    }
}

bool Value::asBool() const {
    switch (getType()) {
        case Type::Byte:
            return std::get<unsigned char>(data_) != 0;
        case Type::Integer:
            return std::get<int>(data_) != 0;
        case Type::Float:
            return realToBool(std::get<float>(data_));
        case Type::Double:
            return realToBool(std::get<double>(data_));
        case Type::Boolean:
            return std::get<bool>(data_);
        case Type::String: {
            const std::string& text = std::get<std::string>(data_);
            // Accepts "true" in any letter case, or text that starts with a nonzero number. "TRUE"
            // and "0.5" are true; "0", "yes" and "nan" are false.
            return equalsIgnoringCase(text, "true") || realToBool(parseLeadingReal<double>(text));
        }
        case Type::None:
        case Type::Vector:
        case Type::Map:
        case Type::IntKeyMap:
            break;
    }
    return false;
}

// Containers and a value that holds nothing give an empty string; `getDescription` is the method
// that spells out contents.
std::string Value::asString() const {
    switch (getType()) {
        case Type::Byte:
            return std::to_string(std::get<unsigned char>(data_));
        case Type::Integer:
            return std::to_string(std::get<int>(data_));
        case Type::Float:
            return realToString(std::get<float>(data_));
        case Type::Double:
            return realToString(std::get<double>(data_));
        case Type::Boolean:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::String:
            return std::get<std::string>(data_);
        case Type::None:
        case Type::Vector:
        case Type::Map:
        case Type::IntKeyMap:
            break;
    }
    return {};
}

// The result refers to this value's own container or to the shared empty one. Nothing is copied,
// so the reference must not outlive the container or its replacement.
const ValueVector& Value::asValueVector() const {
    if (const auto* boxed = std::get_if<Boxed<ValueVector>>(&data_); boxed && boxed->get()) {
        return *boxed->get();
    }
    return emptyContainer<ValueVector>();
}

const ValueMap& Value::asValueMap() const {
    if (const auto* boxed = std::get_if<Boxed<ValueMap>>(&data_); boxed && boxed->get()) {
        return *boxed->get();
    }
    return emptyContainer<ValueMap>();
}

const ValueMapIntKey& Value::asIntKeyMap() const {
    if (const auto* boxed = std::get_if<Boxed<ValueMapIntKey>>(&data_); boxed && boxed->get()) {
        return *boxed->get();
    }
    return emptyContainer<ValueMapIntKey>();
}

namespace {

// Returns the container to edit, creating it when the value holds another type; the previous
// content is then discarded, so editing the integer 5 as a vector starts from an empty vector. A
// second call with the same type returns the same container. `Data` and `BoxedType` are passed in
// so that this free function need not name the nested types of `Value`.
template <class Container, class Data, class BoxedType>
Container& editContainer(Data& data) {
    if (auto* boxed = std::get_if<BoxedType>(&data); boxed != nullptr && boxed->get() != nullptr) {
        return *boxed->get();
    }
    // Also reached for a box of the right type without a container, as left behind by a move, so
    // the dereference has something to point to.
    return *data.template emplace<BoxedType>(Container{}).get();
}

}  // namespace

ValueVector& Value::editValueVector() {
    return editContainer<ValueVector, Data, Boxed<ValueVector>>(data_);
}

ValueMap& Value::editValueMap() {
    return editContainer<ValueMap, Data, Boxed<ValueMap>>(data_);
}

ValueMapIntKey& Value::editIntKeyMap() {
    return editContainer<ValueMapIntKey, Data, Boxed<ValueMapIntKey>>(data_);
}

bool Value::operator==(const Value& other) const {
    return data_ == other.data_;
}

const char* Value::typeName(Type type) {
    switch (type) {
        case Type::None:
            return "none";
        case Type::Byte:
            return "byte";
        case Type::Integer:
            return "integer";
        case Type::Float:
            return "float";
        case Type::Double:
            return "double";
        case Type::Boolean:
            return "boolean";
        case Type::String:
            return "string";
        case Type::Vector:
            return "vector";
        case Type::Map:
            return "map";
        case Type::IntKeyMap:
            return "int-key map";
    }
    // Reached by a number cast to `Type` that matches no enumerator.
    return "unknown";
}

// Writes the type name followed by the contents, calling itself for nested values. A vector of 1
// and "a" gives: vector [integer 1, string "a"].
std::string Value::getDescription() const {
    std::string text = typeName(getType());
    switch (getType()) {
        case Type::None:
            break;
        case Type::String:
            text += " \"" + asString() + "\"";
            break;
        case Type::Vector: {
            text += " [";
            // Empty before the first element and a comma afterwards, so no trailing comma has to
            // be removed.
            const char* separator = "";
            for (const Value& element : asValueVector()) {
                text += separator + element.getDescription();
                separator = ", ";
            }
            text += "]";
            break;
        }
        case Type::Map: {
            text += " {";
            const char* separator = "";
            for (const auto& [key, element] : asValueMap()) {
                // The inner parentheses build a std::string first; without them `separator + "\""`
                // would try to add two pointers. Entries follow the map's own iteration order.
                text += separator + ("\"" + key + "\": ") + element.getDescription();
                separator = ", ";
            }
            text += "}";
            break;
        }
        case Type::IntKeyMap: {
            text += " {";
            const char* separator = "";
            for (const auto& [key, element] : asIntKeyMap()) {
                text += separator + (std::to_string(key) + ": ") + element.getDescription();
                separator = ", ";
            }
            text += "}";
            break;
        }
        // The scalar types, whose text from `asString` needs no quotes or brackets.
        default:
            text += ' ';
            text += asString();
            break;
    }
    return text;
}

}  // namespace eng
