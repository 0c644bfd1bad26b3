#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace eng {

class Value;

using ValueVector = std::vector<Value>;
// Ordered by key, so iteration (and everything seeded that walks a map) is reproducible.
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

// The engine's variant: exactly one of ten kinds. Float and double are distinct kinds, and
// so are byte and integer: binary stores write the kind they find, so nothing here ever
// changes a value's kind behind the caller's back.
//
// Conversions made by the typed accessors (the kind held never changes):
//
//   kind       asInt, asInt64        asDouble, asFloat     asBool          asString
//   none       0                     0                     false           ""
//   byte       0..255                the number            != 0            "0".."255"
//   integer    the number            the number            != 0            decimal
//   float,     toward zero,          the number; doubles   != 0,           shortest text that
//   double     saturated; NaN 0      past float give ±inf  NaN false       reads back exactly:
//                                                                          "0.1", "2", "1e+20"
//   boolean    1 / 0                 1 / 0                 itself          "true" / "false"
//   string     leading integer, as   leading real, as      "true" (any     itself
//              strtol: "12abc" 12,   strtod but without    case) or a
//              " -7" -7, "abc" 0,    the locale: "1.5x"    non-zero number
//              "3.9" 3; saturated    1.5, "abc" 0          ("2", "0.5")
//   containers 0                     0                     false           ""
//
// asInt saturates to the int range; asInt64 keeps 64 bits (only text and reals can exceed
// int). asUnsignedInt is asInt64 reduced modulo 2^32, so an unsigned stored as an integer
// (4294967295 held as -1) reads back unchanged. asByte is asInt64 reduced modulo 256.
// The container accessors answer an empty container when the value holds another kind.
class Value {
public:
    enum class Type {
        None,
        Byte,
        Integer,
        Float,
        Double,
        Boolean,
        String,
        Vector,
        Map,
        IntKeyMap,
    };

    Value();
    // Not explicit, so that an unsigned char becomes a byte however the value is made.
    Value(unsigned char byte);
    Value(int number);
    // Stored as an integer with the same bits; asUnsignedInt gives it back.
    Value(unsigned int number);
    Value(float number);
    Value(double number);
    Value(bool flag);
    // A null pointer gives the empty string.
    Value(const char* text);
    Value(std::string text);
    Value(std::string_view text);
    Value(ValueVector vector);
    Value(ValueMap map);
    Value(ValueMapIntKey map);
    // There is no 64-bit kind: choose int, double or text explicitly.
    Value(long) = delete;
    Value(unsigned long) = delete;
    Value(long long) = delete;
    Value(unsigned long long) = delete;
    // Would otherwise decay to bool.
    Value(const void*) = delete;

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    // A moved-from value is none.
    Value& operator=(Value&& other) noexcept;
    ~Value();

    // A shared none value, for functions that answer a reference to "nothing".
    static const Value& null();

    Type getType() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return getType() == Type::None; }

    unsigned char asByte() const;
    int asInt() const;
    unsigned int asUnsignedInt() const;
    std::int64_t asInt64() const;
    float asFloat() const;
    double asDouble() const;
    bool asBool() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;

    // The held container for in-place changes. A value of another kind is replaced by an
    // empty container of the asked kind first: the name says it may discard what was there.
    ValueVector& editValueVector();
    ValueMap& editValueMap();
    ValueMapIntKey& editIntKeyMap();

    // Same kind and same content. Float 1 and double 1 differ, as do byte 1 and integer 1.
    bool operator==(const Value& other) const;

    // For logs and test failures: kind and content, e.g. `double 2.5`, `vector [integer 1]`.
    std::string getDescription() const;

    static const char* typeName(Type type);

private:
    // Containers live behind a pointer so that Value can hold vectors and maps of itself.
    template <class Container>
    class Boxed {
    public:
        explicit Boxed(Container container);
        Boxed(const Boxed& other);
        Boxed(Boxed&& other) noexcept = default;
        Boxed& operator=(const Boxed& other);
        Boxed& operator=(Boxed&& other) noexcept = default;
        ~Boxed();

        Container* get() const { return container_.get(); }
        bool operator==(const Boxed& other) const;

    private:
        std::unique_ptr<Container> container_;
    };

    // The order of the alternatives is the order of Type.
    using Data = std::variant<std::monostate, unsigned char, int, float, double, bool, std::string,
                              Boxed<ValueVector>, Boxed<ValueMap>, Boxed<ValueMapIntKey>>;

    Data data_;
};

}  // namespace eng
