/*
 * Checks Value, the scalar node that carries a type and a text and converts the text when it is
 * read as a number or a bool. The tests follow a value from construction, where numbers become
 * text and strings are unescaped, through reading, to equality, assignment and copying. Much rests
 * on equality comparing type and text: tests use it to show that two ways of making a value leave
 * the same state.
 */
#include "foundation/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <locale>
#include <memory>
#include <string>

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/TypeException.h"
#include "foundation/ValueException.h"

namespace {

using LL::Value;
using Type = LL::Value::ValueType;

TEST(ValueTest, NumbersKeepTheTextAStreamWrites) {
    struct Case {
        Value value;
        const char* text;
    };
    // The texts are those of a stream with its default precision of six significant digits. So
    // 1234567.0f is rounded to 1.23457e+06 and 0.00001 turns to exponent form, while 123456.0
    // still fits in plain digits.
    const Case cases[] = {
        {Value(0), "0"},
        {Value(-42), "-42"},
        {Value(2147483647), "2147483647"},
        {Value(0.5f), "0.5"},
        {Value(2.0f), "2"},
        {Value(0.1f), "0.1"},
        {Value(1234567.0f), "1.23457e+06"},
        {Value(2.5), "2.5"},
        {Value(123456.0), "123456"},
        {Value(0.0001), "0.0001"},
        {Value(0.00001), "1e-05"},
        {Value(-1.0 / 3.0), "-0.333333"},
        // Kept as a number the text form can read back.
        {Value(std::numeric_limits<double>::quiet_NaN()), "0"},
        {Value(std::numeric_limits<double>::infinity()), "0"},
        {Value(-std::numeric_limits<float>::infinity()), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.GetValueType(), Type::Number) << c.text;
        EXPECT_EQ(c.value.ToString(), c.text);
    }
}

// Decimal comma and grouped thousands, as some players' locales have.
class CommaNumbers : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The grouping string holds sizes as char values, so this is the number three and not the
    // digit '3'.
    std::string do_grouping() const override { return "\3"; }
};

TEST(ValueTest, NumberTextIgnoresTheGlobalLocale) {
    // The locale takes ownership of the facet, so the bare new needs no delete.
    const std::locale previous =
        std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    const std::string half = Value(0.5).ToString();
    const std::string large = Value(1234567).ToString();
    const double read = Value(Value::ValueType::Number, "2.25").ToDouble();
    // The old locale is put back before the checks, so neither a failure message nor a later test
    // runs with comma numbers.
    std::locale::global(previous);
    EXPECT_EQ(half, "0.5");
    EXPECT_EQ(large, "1234567");
    EXPECT_EQ(read, 2.25);
}

TEST(ValueTest, ScalarsOfEachType) {
    EXPECT_TRUE(Value().IsNull());
    EXPECT_EQ(Value().ToString(), "null");
    EXPECT_EQ(Value(true).ToString(), "true");
    EXPECT_EQ(Value(false).ToString(), "false");
    EXPECT_TRUE(Value(true).IsBool());
    EXPECT_TRUE(Value("x").IsString());
    EXPECT_TRUE(Value(std::string("x")).IsString());
    EXPECT_EQ(Value().GetType(), LL::NodeType::Value);

    Value value(5);
    value.SetNull();
    EXPECT_TRUE(value.IsNull());
    // The value held the text "5" before. If SetNull changed only the type, the leftover text
    // would make this comparison fail.
    EXPECT_EQ(value, Value());
}

TEST(ValueTest, StringsAreUnescapedOnTheWayIn) {
    EXPECT_EQ(Value("a\\tb\\\"c\\\\d").ToString(), "a\tb\"c\\d");
    EXPECT_EQ(Value(std::string("line\\nfeed")).ToString(), "line\nfeed");
    // Only the (type, text) form keeps the text as given.
    EXPECT_EQ(Value(Type::String, "a\\tb").ToString(), "a\\tb");
    EXPECT_EQ(Value(Type::Number, "1.2.3").ToString(), "1.2.3");
}

TEST(ValueTest, NullCharPointerIsTheEmptyString) {
    // A typed pointer picks the const char* constructor, which a plain nullptr would not do
    // clearly.
    const char* nothing = nullptr;
    const Value value(nothing);
    EXPECT_TRUE(value.IsString());
    EXPECT_EQ(value.ToString(), "");
}

TEST(ValueTest, NullHasNoText) {
    // Equality compares the text, so a null must not carry any.
    EXPECT_EQ(Value(Type::Null, "junk"), Value());
    // 9 lies outside the named types and must end as a plain null, with its text dropped as well.
    EXPECT_EQ(Value(static_cast<Type>(9), "junk"), Value());
}

TEST(ValueTest, NumbersAreReadAsAStreamReadsThem) {
    struct Case {
        const char* text;
        int asInt;
        double asDouble;
    };
    // Reading takes the longest start of the text that forms a number and ignores the rest:
    // "1.2.3" gives 1 as an int and 1.2 as a double. Text with no number at its start gives 0. An
    // int out of range stops at the nearest limit, so "2147483648" reads as 2147483647 while the
    // double keeps the full value.
    const Case cases[] = {
        {"01", 1, 1.0},
        {"1.5", 1, 1.5},
        {"1-2", 1, 1.0},
        {"-7", -7, -7.0},
        {"1.2.3", 1, 1.2},
        {"-", 0, 0.0},
        {"--5", 0, 0.0},
        {".5", 0, 0.5},
        {"2147483648", 2147483647, 2147483648.0},
        {"-2147483649", -2147483648, -2147483649.0},
        {"1700000600", 1700000600, 1700000600.0},
        {"+3", 3, 3.0},
        {" 4", 4, 4.0},
        {"99999999999999999999", 2147483647, 1e20},
    };
    for (const Case& c : cases) {
        const Value value(Type::Number, c.text);
        EXPECT_EQ(value.ToInt(), c.asInt) << c.text;
        EXPECT_DOUBLE_EQ(value.ToDouble(), c.asDouble) << c.text;
        EXPECT_FLOAT_EQ(value.ToFloat(), static_cast<float>(c.asDouble)) << c.text;
    }
    // Negative zero compares equal to zero, so only the sign bit can show that the minus survived.
    EXPECT_TRUE(std::signbit(Value(Type::Number, "-0").ToDouble()));
}

TEST(ValueTest, NullReadsAsZeroAndFalse) {
    const Value null;
    EXPECT_EQ(null.ToInt(), 0);
    EXPECT_EQ(null.ToFloat(), 0.0f);
    EXPECT_EQ(null.ToDouble(), 0.0);
    EXPECT_FALSE(null.ToBool());
}

TEST(ValueTest, BoolIsTrueOnlyForTheTextTrue) {
    EXPECT_TRUE(Value(true).ToBool());
    EXPECT_FALSE(Value(false).ToBool());
    EXPECT_FALSE(Value(Type::Bool, "TRUE").ToBool());
}

TEST(ValueTest, ReadingTheWrongTypeThrowsValueException) {
    const Value string("5");
    const Value number(5);
    const Value flag(true);
    // Takes each read as a lambda so that it runs inside the try. Only ValueException is caught
    // here; another exception type would leave the helper and fail the test.
    const auto expectValueException = [](auto read, const char* what) {
        try {
            read();
            ADD_FAILURE() << what << " did not throw";
        } catch (const LL::ValueException& exception) {
            EXPECT_STREQ(exception.what(), "A Value was used as the wrong type") << what;
        }
    };
    expectValueException([&] { (void)string.ToInt(); }, "string ToInt");
    expectValueException([&] { (void)string.ToFloat(); }, "string ToFloat");
    expectValueException([&] { (void)string.ToDouble(); }, "string ToDouble");
    expectValueException([&] { (void)string.ToBool(); }, "string ToBool");
    expectValueException([&] { (void)number.ToBool(); }, "number ToBool");
    expectValueException([&] { (void)flag.ToInt(); }, "bool ToInt");
    expectValueException([&] { (void)flag.ToDouble(); }, "bool ToDouble");
    // The exception is a logic error for callers that catch the standard family.
    EXPECT_THROW((void)flag.ToFloat(), std::logic_error);
}

TEST(ValueTest, EqualityIsTypeAndText) {
    EXPECT_EQ(Value(5), Value(Type::Number, "5"));
    EXPECT_NE(Value(5), Value("5"));
    // Both read as 1, but equality looks at the texts "01" and "1" and does no conversion.
    EXPECT_NE(Value(Type::Number, "01"), Value(1));
    EXPECT_NE(Value(true), Value("true"));
    EXPECT_FALSE(Value(1) != Value(1));
}

TEST(ValueTest, AssignmentsMatchTheConstructors) {
    Value value;
    value = 7;
    EXPECT_EQ(value, Value(7));
    value = 0.5f;
    EXPECT_EQ(value, Value(0.5f));
    value = 2.5;
    EXPECT_EQ(value, Value(2.5));
    value = true;
    EXPECT_EQ(value, Value(true));
    value = "a\\nb";
    EXPECT_EQ(value.ToString(), "a\nb");
    value = std::string("c\\td");
    EXPECT_EQ(value.ToString(), "c\td");
    value.Set(Type::Number, "-0");
    EXPECT_EQ(value.ToString(), "-0");
    // Binding to a const reference keeps the temporary alive, and its static type Node selects the
    // assignment from a node instead of the one from a Value.
    const LL::Node& node = Value(3);
    value = node;
    EXPECT_EQ(value, Value(3));
    value = Value(false);
    EXPECT_EQ(value, Value(false));
}

TEST(ValueTest, FromANodeThatIsNoValueThrowsTypeException) {
    const LL::Object object;
    const LL::Array array;
    // Braces matter here: Value(object) as a statement would declare a new variable named object
    // and throw nothing.
    EXPECT_THROW(Value{object}, LL::TypeException);
    Value value(1);
    EXPECT_THROW(value = array, LL::TypeException);
    EXPECT_EQ(value, Value(1)) << "a failed assignment leaves the value as it was";
    const LL::Node& node = Value("x");
    EXPECT_EQ(Value(node).ToString(), "x");
}

TEST(ValueTest, CopyIsIndependent) {
    Value original("a");
    // GetCopy hands over a heap object that the caller must delete, hence the unique_ptr.
    const std::unique_ptr<Value> copy(original.GetCopy());
    original = "b";
    EXPECT_EQ(copy->ToString(), "a");
    EXPECT_TRUE(copy->IsString());
}

}  // namespace
