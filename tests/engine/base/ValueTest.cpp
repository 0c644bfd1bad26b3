/*
 * Fixes the behaviour of a variant type that holds nothing, a scalar, text or one of three
 * containers. A large table states what the scalar accessors return for values of the different
 * kinds, including clamped, wrapped and unreadable input. The other tests cover the kind chosen by
 * a constructor, text that reads back exactly, equality, copy and move, and nested access. Reading
 * through the const accessors leaves the kind as it is, while the edit functions return references
 * into the value and may replace its kind.
 */
#include "engine/base/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::Value;
using eng::ValueMap;
using eng::ValueMapIntKey;
using eng::ValueVector;
using Type = eng::Value::Type;

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr float kFloatInf = std::numeric_limits<float>::infinity();
constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();

// What every typed accessor answers for one value.
struct Conversion {
    Value value;
    int asInt;
    std::int64_t asInt64;
    unsigned asUnsignedInt;
    unsigned char asByte;
    float asFloat;
    double asDouble;
    bool asBool;
    std::string asString;
};

// NaN is unequal to itself, so a plain comparison would fail on the NaN row even when the result
// is right.
template <class Real>
void expectSameReal(Real actual, Real expected, const char* what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(actual)) << what;
    } else {
        EXPECT_EQ(actual, expected) << what;
    }
}

TEST(ValueTest, ConversionTable) {
    // The rows lie near limits on purpose: both ends of int and of the 64-bit range, 2^24 + 1 for
    // float, and text whose integer and real readings differ, such as "2e3" with 2 and 2000.
    const std::vector<Conversion> table = {
        // value                 int  int64  unsigned  byte  float  double  bool  string
        {Value(), 0, 0, 0u, 0, 0.0f, 0.0, false, ""},
        {Value(static_cast<unsigned char>(200)), 200, 200, 200u, 200, 200.0f, 200.0, true, "200"},
        {Value(static_cast<unsigned char>(0)), 0, 0, 0u, 0, 0.0f, 0.0, false, "0"},
        {Value(42), 42, 42, 42u, 42, 42.0f, 42.0, true, "42"},
        {Value(-1), -1, -1, 4294967295u, 255, -1.0f, -1.0, true, "-1"},
        {Value(0), 0, 0, 0u, 0, 0.0f, 0.0, false, "0"},
        {Value(300), 300, 300, 300u, 44, 300.0f, 300.0, true, "300"},
        {Value(kIntMin), kIntMin, kIntMin, 2147483648u, 0, -2147483648.0f, -2147483648.0, true,
         "-2147483648"},
        {Value(16777217), 16777217, 16777217, 16777217u, 1, 16777216.0f, 16777217.0, true,
         "16777217"},
        {Value(0.1f), 0, 0, 0u, 0, 0.1f, static_cast<double>(0.1f), true, "0.1"},
        {Value(2.5f), 2, 2, 2u, 2, 2.5f, 2.5, true, "2.5"},
        {Value(-2.7f), -2, -2, 4294967294u, 254, -2.7f, static_cast<double>(-2.7f), true, "-2.7"},
        {Value(0.0f), 0, 0, 0u, 0, 0.0f, 0.0, false, "0"},
        {Value(2.0), 2, 2, 2u, 2, 2.0f, 2.0, true, "2"},
        {Value(0.1), 0, 0, 0u, 0, 0.1f, 0.1, true, "0.1"},
        {Value(1e20), kIntMax, kInt64Max, 4294967295u, 255, 1e20f, 1e20, true, "1e+20"},
        {Value(-1e20), kIntMin, kInt64Min, 0u, 0, -1e20f, -1e20, true, "-1e+20"},
        {Value(1e300), kIntMax, kInt64Max, 4294967295u, 255, kFloatInf, 1e300, true, "1e+300"},
        {Value(-1e300), kIntMin, kInt64Min, 0u, 0, -kFloatInf, -1e300, true, "-1e+300"},
        {Value(4294967295.0), kIntMax, 4294967295, 4294967295u, 255, 4294967296.0f, 4294967295.0,
         true, "4294967295"},
        {Value(kNan), 0, 0, 0u, 0, std::numeric_limits<float>::quiet_NaN(), kNan, false, "nan"},
        {Value(kInf), kIntMax, kInt64Max, 4294967295u, 255, kFloatInf, kInf, true, "inf"},
        {Value(true), 1, 1, 1u, 1, 1.0f, 1.0, true, "true"},
        {Value(false), 0, 0, 0u, 0, 0.0f, 0.0, false, "false"},
        // Text reads its leading number, as strtol and strtod do; anything else is 0.
        {Value("12abc"), 12, 12, 12u, 12, 12.0f, 12.0, true, "12abc"},
        {Value("abc"), 0, 0, 0u, 0, 0.0f, 0.0, false, "abc"},
        {Value(""), 0, 0, 0u, 0, 0.0f, 0.0, false, ""},
        {Value(" \t-7"), -7, -7, 4294967289u, 249, -7.0f, -7.0, true, " \t-7"},
        {Value("+5"), 5, 5, 5u, 5, 5.0f, 5.0, true, "+5"},
        {Value("--5"), 0, 0, 0u, 0, 0.0f, 0.0, false, "--5"},
        {Value("- 5"), 0, 0, 0u, 0, 0.0f, 0.0, false, "- 5"},
        {Value("3.9"), 3, 3, 3u, 3, 3.9f, 3.9, true, "3.9"},
        {Value("1.5x"), 1, 1, 1u, 1, 1.5f, 1.5, true, "1.5x"},
        {Value(".5"), 0, 0, 0u, 0, 0.5f, 0.5, true, ".5"},
        {Value("2e3"), 2, 2, 2u, 2, 2000.0f, 2000.0, true, "2e3"},
        {Value("0x1A"), 0, 0, 0u, 0, 0.0f, 0.0, false, "0x1A"},
        {Value("0"), 0, 0, 0u, 0, 0.0f, 0.0, false, "0"},
        {Value("0.5"), 0, 0, 0u, 0, 0.5f, 0.5, true, "0.5"},
        {Value("true"), 0, 0, 0u, 0, 0.0f, 0.0, true, "true"},
        {Value("TRUE"), 0, 0, 0u, 0, 0.0f, 0.0, true, "TRUE"},
        {Value("false"), 0, 0, 0u, 0, 0.0f, 0.0, false, "false"},
        {Value("yes"), 0, 0, 0u, 0, 0.0f, 0.0, false, "yes"},
        {Value("99999999999"), kIntMax, 99999999999, 1215752191u, 255, 99999999999.0f,
         99999999999.0, true, "99999999999"},
        {Value("-99999999999999999999999"), kIntMin, kInt64Min, 0u, 0, -1e23f, -1e23, true,
         "-99999999999999999999999"},
        {Value("9223372036854775807"), kIntMax, kInt64Max, 4294967295u, 255, 9223372036854775807.0f,
         9223372036854775807.0, true, "9223372036854775807"},
        {Value("-9223372036854775808"), kIntMin, kInt64Min, 0u, 0, -9223372036854775808.0f,
         -9223372036854775808.0, true, "-9223372036854775808"},
        {Value("1e400"), 1, 1, 1u, 1, kFloatInf, kInf, true, "1e400"},
        {Value("-1e400"), -1, -1, 4294967295u, 255, -kFloatInf, -kInf, true, "-1e400"},
        {Value("1e-400"), 1, 1, 1u, 1, 0.0f, 0.0, false, "1e-400"},
        {Value("1e39"), 1, 1, 1u, 1, kFloatInf, 1e39, true, "1e39"},
        {Value("inf"), 0, 0, 0u, 0, kFloatInf, kInf, true, "inf"},
        {Value(std::string("7\0x", 3)), 7, 7, 7u, 7, 7.0f, 7.0, true, std::string("7\0x", 3)},
        // Containers have no scalar reading.
        {Value(ValueVector{Value(1)}), 0, 0, 0u, 0, 0.0f, 0.0, false, ""},
        {Value(ValueMap{{"a", Value(1)}}), 0, 0, 0u, 0, 0.0f, 0.0, false, ""},
        {Value(ValueMapIntKey{{1, Value("x")}}), 0, 0, 0u, 0, 0.0f, 0.0, false, ""},
    };

    for (const Conversion& row : table) {
        // Adds the row's value to a failure message. The checks below do not stop the loop, so one
        // run reports all the rows that differ.
        SCOPED_TRACE(row.value.getDescription());
        // Fractions are cut towards zero, so -2.7 gives -2. Reals and text beyond the range stop
        // at its end, as 1e20 gives the largest int, and NaN gives 0. Text is read as an integer
        // up to the first character that does not fit, so "1e400" gives 1.
        EXPECT_EQ(row.value.asInt(), row.asInt);
        EXPECT_EQ(row.value.asInt64(), row.asInt64);
        // The expected numbers are the low 32 bits of the 64-bit result: -1 becomes 4294967295,
        // and "99999999999" becomes 99999999999 - 23 * 2^32 = 1215752191, although asInt clamps
        // the same text. For -1e20 the 64-bit result is the smallest value, whose low bits are all
        // 0.
        EXPECT_EQ(row.value.asUnsignedInt(), row.asUnsignedInt);
        // Follows the same pattern with the low 8 bits: 300 gives 300 - 256 = 44 and -7 gives 249.
        // A huge positive number gives 255 because the clamped 64-bit maximum ends in ones.
        EXPECT_EQ(row.value.asByte(), row.asByte);
        // Rounds to the nearest float, so 16777217 becomes 16777216. What is too large for a float
        // turns into infinity: "1e39" is infinite here and finite as a double.
        expectSameReal(row.value.asFloat(), row.asFloat, "asFloat");
        // A stored float is widened as it is, so 0.1f reads as the double nearest to that float
        // and not as 0.1. Hexadecimal text is not understood: "0x1A" stops after the 0.
        expectSameReal(row.value.asDouble(), row.asDouble, "asDouble");
        // For text this follows the real reading or the word true in either case shown: "0.5" is
        // true though its integer is 0, "1e-400" is false because it shrinks to 0, and "yes" is
        // false. NaN counts as false too.
        EXPECT_EQ(row.value.asBool(), row.asBool);
        // Text comes back with all its bytes, including a zero byte in the middle. Containers give
        // an empty string, as a value of kind None does.
        EXPECT_EQ(row.value.asString(), row.asString);
    }
}

TEST(ValueTest, ConstructorsChooseTheKind) {
    // Overload choice matters here: a character pointer converts to bool more readily than to
    // std::string, so text literals need a constructor of their own to avoid becoming Boolean.
    // Both signed and unsigned ints end up as Integer.
    const std::vector<std::pair<Value, Type>> table = {
        {Value(), Type::None},
        {Value(static_cast<unsigned char>(1)), Type::Byte},
        {Value(std::uint8_t{1}), Type::Byte},
        {Value(1), Type::Integer},
        {Value(1u), Type::Integer},
        {Value(static_cast<short>(1)), Type::Integer},
        {Value(1.0f), Type::Float},
        {Value(1.0), Type::Double},
        {Value(true), Type::Boolean},
        {Value("x"), Type::String},
        {Value(std::string("x")), Type::String},
        {Value(std::string_view("x")), Type::String},
        {Value(static_cast<const char*>(nullptr)), Type::String},
        {Value(ValueVector{}), Type::Vector},
        {Value(ValueMap{}), Type::Map},
        {Value(ValueMapIntKey{}), Type::IntKeyMap},
    };
    for (const auto& [value, type] : table) {
        EXPECT_EQ(value.getType(), type) << value.getDescription();
        // Null means kind None and nothing else. Empty containers and text built from a null
        // pointer are not null.
        EXPECT_EQ(value.isNull(), type == Type::None) << value.getDescription();
    }
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).asString(), "");
    EXPECT_TRUE(Value::null().isNull());
}

TEST(ValueTest, UnsignedStoredAsIntegerReadsBackUnchanged) {
    // The last two numbers lie above the largest int but share the kind Integer with signed
    // values, so their bits must survive storing and reading.
    for (unsigned number : {0u, 1u, 2147483647u, 2147483648u, 4294967295u}) {
        const Value value(number);
        EXPECT_EQ(value.getType(), Type::Integer);
        EXPECT_EQ(value.asUnsignedInt(), number);
    }
}

TEST(ValueTest, RealsTurnIntoTextThatReadsBackExactly) {
    // Includes hard cases for short decimal text: the smallest subnormal float, the largest and
    // smallest normal ones, and a third, which has no exact decimal form.
    for (float number : {0.1f, 1.0f / 3.0f, 123456.789f, 16777216.0f, -0.0f, 1e-45f,
                         std::numeric_limits<float>::max(), std::numeric_limits<float>::min()}) {
        const std::string text = Value(number).asString();
        EXPECT_EQ(Value(text).asFloat(), number) << text;
        // Negative zero equals positive zero, so a lost minus sign would pass the comparison
        // above.
        EXPECT_EQ(std::signbit(Value(text).asFloat()), std::signbit(number)) << text;
    }
    // 1e-310 is subnormal and so has fewer bits of precision, and 1.7976931348623157e308 is the
    // largest double. Text with too few digits would read back as a neighbouring number.
    for (double number : {0.1, 1.0 / 3.0, 1e-310, 9007199254740993.0, 1.7976931348623157e308,
                          -2.5e-5, 1700000000.123456}) {
        const std::string text = Value(number).asString();
        EXPECT_EQ(Value(text).asDouble(), number) << text;
    }
}

TEST(ValueTest, EqualityComparesKindAndContent) {
    EXPECT_EQ(Value(1), Value(1));
    EXPECT_NE(Value(1), Value(2));
    // The kind is compared as well as the number, so 1.0f and 1.0 differ even though they are
    // numerically equal.
    EXPECT_NE(Value(1.0f), Value(1.0));
    EXPECT_NE(Value(static_cast<unsigned char>(1)), Value(1));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value("1"), Value(1));
    EXPECT_EQ(Value(), Value());
    EXPECT_NE(Value(ValueVector{}), Value(ValueMap{}));
    EXPECT_NE(Value(ValueMap{}), Value(ValueMapIntKey{}));

    const Value nested(
        ValueMap{{"cards", Value(ValueVector{Value(ValueVector{1, 2})})}, {"name", Value("frog")}});
    Value same(
        ValueMap{{"name", Value("frog")}, {"cards", Value(ValueVector{Value(ValueVector{1, 2})})}});
    // The two maps were filled in different orders, which must not affect equality.
    EXPECT_EQ(nested, same);
    // Each edit call returns a reference into the stored container, so the chain changes the
    // innermost 2 to 3 in place. Had one step returned a copy, the values would still be equal.
    same.editValueMap()["cards"].editValueVector()[0].editValueVector()[1] = Value(3);
    EXPECT_NE(nested, same);
}

TEST(ValueTest, CopiesAreDeepAndMovesLeaveNone) {
    Value original(ValueVector{Value(ValueMap{{"a", Value(1)}})});
    Value copy = original;
    // Changes a map two levels down in the copy. If the copies shared any level, the original
    // would read 2 as well.
    copy.editValueVector()[0].editValueMap()["a"] = Value(2);
    EXPECT_EQ(original.asValueVector()[0].asValueMap().at("a").asInt(), 1);
    EXPECT_EQ(copy.asValueVector()[0].asValueMap().at("a").asInt(), 2);

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT(bugprone-use-after-move): documented state
    EXPECT_EQ(moved.asValueVector()[0].asValueMap().at("a").asInt(), 2);

    Value target("old");
    // Assignment drops the old text and takes over the vector, kind included, and leaves the
    // source as None.
    target = std::move(moved);
    EXPECT_TRUE(moved.isNull());  // NOLINT(bugprone-use-after-move): documented state
    EXPECT_EQ(target.getType(), Type::Vector);
}

TEST(ValueTest, AssigningFromOwnChildIsSafe) {
    Value byCopy(ValueVector{Value(ValueVector{Value("inner")}), Value(2)});
    // The source lives inside the destination. Clearing the old content before taking the new
    // would destroy the source first, so the order inside the assignment matters.
    byCopy = byCopy.asValueVector()[0];
    EXPECT_EQ(byCopy, Value(ValueVector{Value("inner")}));

    Value byMove(ValueMap{{"child", Value(ValueMap{{"x", Value(1.5)}})}});
    // The same hazard with a move: the child is part of the map that the assignment replaces.
    byMove = std::move(byMove.editValueMap()["child"]);
    EXPECT_EQ(byMove, Value(ValueMap{{"x", Value(1.5)}}));

    Value self("same");
    const Value& alias = self;
    // Assigns the object to itself through a reference, which must keep the text.
    self = alias;
    EXPECT_EQ(self, Value("same"));
}

TEST(ValueTest, ContainerAccessorsNeverChangeTheKindButEditorsDo) {
    const Value text("keep");
    // Asking for a container that the value does not hold gives an empty one, and the text stays
    // unchanged.
    EXPECT_TRUE(text.asValueVector().empty());
    EXPECT_TRUE(text.asValueMap().empty());
    EXPECT_TRUE(text.asIntKeyMap().empty());
    EXPECT_EQ(text, Value("keep"));

    Value grid(ValueVector{1, 2});
    // The value is already a vector, so the editor keeps its elements and the push adds a third.
    grid.editValueVector().push_back(Value(3));
    EXPECT_EQ(grid, Value(ValueVector{1, 2, 3}));

    Value replaced("gone");
    // The value held text, so the editor discards it and starts an empty map of the requested
    // kind. Code that calls an editor just to look would lose data.
    replaced.editIntKeyMap()[7] = Value("seven");
    EXPECT_EQ(replaced.getType(), Type::IntKeyMap);
    EXPECT_EQ(replaced.asIntKeyMap().at(7).asString(), "seven");
}

TEST(ValueTest, DescriptionShowsKindsAndNesting) {
    const Value value(ValueMap{
        {"b", Value(ValueVector{Value(1), Value(2.5f), Value()})},
        {"a", Value(ValueMapIntKey{{3, Value(true)}})},
    });
    // Keys come out in sorted order although "b" was given first. String keys are quoted, integer
    // keys are not, and a nested value is written with its own kind.
    EXPECT_EQ(value.getDescription(),
              "map {\"a\": int-key map {3: boolean true}, \"b\": vector [integer 1, float 2.5, "
              "none]}");
}

}  // namespace
