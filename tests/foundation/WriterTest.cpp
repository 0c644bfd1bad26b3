/*
 * Checks the text that Writer makes from a node tree: the layout for each format, the spelling of
 * scalars and the escaping of strings and names. A writer is given a node and a format, Write
 * builds the text and GetResult returns it. The later tests also feed the text to Parser, because
 * output is only useful if the reader gets through it to the end and finds the same values.
 */
#include "foundation/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TreeTesting.h"
#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Parser.h"
#include "foundation/Value.h"

namespace {

using LL::Array;
using LL::Format;
using LL::Object;
using LL::Value;
using Type = LL::Value::ValueType;

// The fields, as the layouts below show them, are line breaks, spaces after colons and between
// items, tabs instead of spaces for indentation, and the number of indent characters per level.
const Format kProfile{true, true, true, 1};
const Format kCompact{};

std::string written(const LL::Node& node, const Format& format) {
    LL::Writer writer(node, format);
    writer.Write();
    return writer.GetResult();
}

Object sample() {
    // The list is gone when this function returns, so the sample relies on Add keeping a copy of
    // its own.
    Array list;
    list.Add(Value(1));
    list.Add(Value(2));
    Object object;
    object.Add("a", list);
    return object;
}

TEST(WriterTest, LaysOutEachFormat) {
    struct Case {
        Format format;
        const char* text;
    };
    const Case cases[] = {
        {kProfile, "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t]\n}"},
        {kCompact, "{\"a\":[1,2]}"},
        {Format{false, true, false, 0}, "{ \"a\": [ 1, 2 ] }"},
        {Format{true, true, false, 2}, "{\n  \"a\": [\n    1,\n    2\n  ]\n}"},
        {Format{true, false, true, 1}, "{\n\t\"a\":[\n\t\t1,\n\t\t2\n\t]\n}"},
        {Format{true, false, false, 0}, "{\n\"a\":[\n1,\n2\n]\n}"},
        // Indentation exists only with line breaks.
        {Format{false, false, true, 4}, "{\"a\":[1,2]}"},
    };
    const Object object = sample();
    for (const Case& c : cases) {
        EXPECT_EQ(written(object, c.format), c.text);
    }
}

TEST(WriterTest, SelectionFileLayout) {
    Object selection;
    selection.Add("SelectedProfile", Value("Default"));
    EXPECT_EQ(written(selection, kProfile), "{\n\t\"SelectedProfile\": \"Default\"\n}");
}

TEST(WriterTest, EmptyContainersKeepBothBreaks) {
    Object nested;
    nested.Add("b", Object());
    nested.Add("c", Array());
    EXPECT_EQ(written(Object(), kProfile), "{\n\n}");
    EXPECT_EQ(written(Array(), kProfile), "[\n\n]");
    EXPECT_EQ(written(Object(), kCompact), "{}");
    // An empty container gets one break after its opening bracket and one before its closing one.
    // The blank line between them carries no indentation, while the closing bracket is indented to
    // its own level.
    EXPECT_EQ(written(nested, kProfile), "{\n\t\"b\": {\n\n\t},\n\t\"c\": [\n\n\t]\n}");
}

TEST(WriterTest, WritesScalars) {
    struct Case {
        Value value;
        const char* text;
    };
    // The (type, text) form skips unescaping, so the first string holds a real line feed and tab
    // that the writer has to escape. A bool is written from its meaning, so "junk" comes out as
    // false.
    const Case cases[] = {
        {Value(Type::String, "a\nb\t\"c\"/\\"), "\"a\\nb\\t\\\"c\\\"\\/\\\\\""},
        {Value(Type::Number, "01"), "01"},
        {Value(-3), "-3"},
        {Value(0.5f), "0.5"},
        {Value(true), "true"},
        {Value(Type::Bool, "junk"), "false"},
        {Value(), "null"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.value, kProfile), c.text);
    }
}

TEST(WriterTest, FormatAndResultCanChange) {
    const Object object = sample();
    LL::Writer writer(object, kProfile);
    writer.Write();
    writer.SetFormat(kCompact);
    // A new format takes effect with the next Write; the finished result stays as it was.
    EXPECT_EQ(writer.GetResult(), "{\n\t\"a\": [\n\t\t1,\n\t\t2\n\t]\n}");
    writer.Write();
    EXPECT_EQ(writer.GetResult(), "{\"a\":[1,2]}") << "each Write starts from an empty result";
}

// A number in exponent form made the reader stop there and drop the rest of the document.
TEST(WriterTest, NumbersAreWrittenInAFormTheReaderTakes) {
    struct Case {
        Value value;
        std::string text;
    };
    // Exponents are expanded into plain digits: 1.23457e+06 becomes 1234570, and 1.5e-07 becomes
    // 0.00000015. Text that holds no number becomes 0, yet "1.2.3" passes through unchanged.
    const Case cases[] = {
        {Value(1234567.0f), "1234570"},
        {Value(-1234567.0), "-1234570"},
        {Value(0.00001), "0.00001"},
        {Value(1.5e-7), "0.00000015"},
        {Value(1e300), "1" + std::string(300, '0')},
        {Value(Type::Number, "1.2.3"), "1.2.3"},
        {Value(std::numeric_limits<double>::quiet_NaN()), "0"},
        {Value(std::numeric_limits<double>::infinity()), "0"},
        {Value(-std::numeric_limits<float>::infinity()), "0"},
        {Value(Type::Number, "nan"), "0"},
        {Value(Type::Number, "-inf"), "0"},
        {Value(Type::Number, "abc"), "0"},
        {Value(Type::Number, ""), "0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.value, kCompact), c.text) << c.value.ToString();
    }

    Object object;
    object.Add("big", Value(1234567.0f));
    object.Add("small", Value(0.00001));
    // Placed last on purpose: it can be read back only if the reader got past both numbers.
    object.Add("after", Value("still here"));
    Object read;
    LL::Parser parser(read, written(object, kProfile));
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    // 1234570 and not 1234567, because the digits after the sixth were already lost when the Value
    // was made.
    EXPECT_DOUBLE_EQ(read.Get("big").ToDouble(), 1234570.0);
    EXPECT_DOUBLE_EQ(read.Get("small").ToDouble(), 0.00001);
    EXPECT_EQ(read.Get("after").ToString(), "still here");
}

// A name with a quote was written raw, and the reader then failed on the rest of the file.
TEST(WriterTest, NamesAreEscaped) {
    Object object;
    object.Add("say \"hi\"", Value(1));
    // Written raw, the final backslash would escape the closing quote, and the name would run on
    // into the text behind it.
    object.Add("C:\\", Value(2));
    object.Add("after", Value(3));
    const std::string text = written(object, kProfile);
    EXPECT_EQ(text, "{\n\t\"say \\\"hi\\\"\": 1,\n\t\"C:\\\\\": 2,\n\t\"after\": 3\n}");
    Object read;
    LL::Parser parser(read, text);
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    EXPECT_TRUE(foundation_testing::sameTree(object, read)) << foundation_testing::compact(read);
}

TEST(WriterTest, StringsWithLineFeedsReadBack) {
    Object object;
    object.Add("text", Value(Type::String, "two\nlines"));
    const std::string text = written(object, kProfile);
    EXPECT_EQ(text, "{\n\t\"text\": \"two\\nlines\"\n}");
    Object read;
    LL::Parser parser(read, text);
    ASSERT_TRUE(parser.Parse());
    EXPECT_EQ(read.Get("text").ToString(), "two\nlines");
}

}  // namespace
