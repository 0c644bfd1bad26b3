/*
 * Checks the parser that fills a root node supplied by the caller. Scalars go into the innermost
 * open container at once, while a nested container is attached to its parent when its closing
 * bracket arrives; this order explains what the root holds after an error or an early end of text.
 * The parser is lenient about missing brackets, stray commas and odd numbers, and strict about
 * unknown words, mismatched brackets and a root of the wrong type. Limits on depth and random
 * input round off the tests.
 */
#include "foundation/Parser.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "TreeTesting.h"
#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

namespace {

using foundation_testing::compact;
using LL::Array;
using LL::Object;
using LL::Value;
using Type = LL::Value::ValueType;

enum class Root { Object, Array, Value };

// The caller must supply a root of the type the text begins with, so the table tests name the type
// and get a fresh node from here. The Value case leaves the switch to reach the final return,
// which also gives every path a result.
std::unique_ptr<LL::Node> makeRoot(Root root) {
    switch (root) {
        case Root::Object:
            return std::make_unique<Object>();
        case Root::Array:
            return std::make_unique<Array>();
        case Root::Value:
            break;
    }
    return std::make_unique<Value>();
}

TEST(ParserTest, ReadsCommentsLiteralsAndEscapes) {
    Object root;
    LL::Parser parser(root,
                      "{\"a\" : [1, -2.5, TRUE, null, \"x\\ty\"], // note\n"
                      "\"b\":{}}");
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    EXPECT_EQ(parser.GetError(), "");
    ASSERT_EQ(root.GetCount(), 2u);
    const LL::Node& a = root.Get("a");
    ASSERT_TRUE(a.IsArray());
    ASSERT_EQ(a.GetCount(), 5u);
    // Numbers are compared by type and text, so "1" must have been stored exactly as written.
    EXPECT_EQ(a.Get(0u).AsValue(), Value(Type::Number, "1"));
    EXPECT_EQ(a.Get(1u).AsValue(), Value(Type::Number, "-2.5"));
    // The literal was written in capitals and is stored in lower case.
    EXPECT_EQ(a.Get(2u).AsValue(), Value(Type::Bool, "true"));
    EXPECT_TRUE(a.Get(3u).IsNull());
    EXPECT_EQ(a.Get(4u).AsValue(), Value(Type::String, "x\ty"));
    EXPECT_TRUE(root.Get("b").IsObject());
    EXPECT_EQ(root.Get("b").GetCount(), 0u);
}

TEST(ParserTest, ReadsAValueRoot) {
    struct Case {
        const char* text;
        Value expected;
    };
    // Comments nest, so the first one ends at its second closing mark. Whitespace outside strings
    // is removed before tokens are formed, which joins "1 2" into 12. Empty text is no error and
    // leaves the root at its default.
    const Case cases[] = {
        {"/* outer /* inner */ still comment */ 5", Value(Type::Number, "5")},
        {"1 2", Value(Type::Number, "12")},
        {"\"a\\nb\"", Value(Type::String, "a\nb")},
        {"tRuE", Value(true)},
        {"5,6", Value(Type::Number, "5")},  // later values have nowhere to go
        {"", Value()},
    };
    for (const Case& c : cases) {
        Value root;
        LL::Parser parser(root, c.text);
        EXPECT_TRUE(parser.Parse()) << c.text << ": " << parser.GetError();
        EXPECT_EQ(root, c.expected) << c.text;
    }
}

TEST(ParserTest, LiteralsIgnoreCaseAndNumbersKeepTheirText) {
    Array root;
    // A token made of digits, minus signs and dots counts as a number without any check of its
    // shape, and its text is kept. Literals are normalised to lower case instead.
    LL::Parser parser(root, "[true, TRUE, True, false, FaLsE, null, NULL, 01, -, 1.2.3, --5, -0]");
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    EXPECT_EQ(compact(root), "[true,true,true,false,false,null,null,01,-,1.2.3,--5,-0]");
    // Index 7 is "01": the text keeps its zero, and conversion happens when the value is asked
    // for.
    EXPECT_EQ(root.Get(7).ToInt(), 1);
    EXPECT_TRUE(root.Get(8).IsNumber());
}

TEST(ParserTest, MalformedTextFailsWithItsMessage) {
    struct Case {
        std::string text;
        Root root;
        std::string error;
    };
    // The mismatch message names the kind of the closing bracket, so a "}" met inside an open
    // array reports "object". An exponent or a plus sign makes a number an unknown token. With a
    // value root, "}" alone finds nothing open, but after 5 the root itself counts as begun and
    // the message changes to a mismatch.
    const Case cases[] = {
        {"{\"k\":1e5}", Root::Object, "Unknown token: 1e5"},
        {"{\"k\":+1}", Root::Object, "Unknown token: +1"},
        {"{\"k\":1.23457e+06}", Root::Object, "Unknown token: 1.23457e+06"},
        {"{\"k\":nan}", Root::Object, "Unknown token: nan"},
        {"[yes]", Root::Array, "Unknown token: yes"},
        {"]", Root::Object, "Found end of object or array without beginning"},
        {"}", Root::Value, "Found end of object or array without beginning"},
        {"{\"a\":1}}", Root::Object, "Found end of object or array without beginning"},
        {"{\"a\":[1}", Root::Object, "Mismatched end and beginning of object"},
        {"[{\"a\":1]", Root::Array, "Mismatched end and beginning of array"},
        {"5}", Root::Value, "Mismatched end and beginning of object"},
        {"[1,2]", Root::Object, "The given root node is not an array"},
        {"{}", Root::Array, "The given root node is not an object"},
        {"[]", Root::Value, "The given root node is not an array"},
        {"\"s\"", Root::Object, "The given root node is not a value"},
        {"5", Root::Array, "The given root node is not a value"},
        {"{5:1}", Root::Object, "A name has to be a string"},
        {"{true:1}", Root::Object, "A name has to be a string"},
        {"{null:1}", Root::Object, "A name has to be a string"},
        {"5[]", Root::Value, "Can only add elements to objects and arrays"},
        {"5{}", Root::Value, "Can only add elements to objects and arrays"},
    };
    for (const Case& c : cases) {
        const auto root = makeRoot(c.root);
        LL::Parser parser(*root, c.text);
        EXPECT_FALSE(parser.Parse()) << c.text;
        EXPECT_EQ(parser.GetError(), c.error) << c.text;
    }
}

TEST(ParserTest, MissingClosingBracketsKeepWhatTheRootReceived) {
    struct Case {
        const char* text;
        const char* result;
    };
    // In the second case the inner object is closed and so reaches the root, although the root
    // stays open. The string without a closing quote runs to the end of the text and is still
    // added.
    const Case cases[] = {
        {"{\"a\":1", "{\"a\":1}"},
        {"{\"a\":1,\"b\":{\"c\":2}", "{\"a\":1,\"b\":{\"c\":2}}"},
        // A container never closed below the root never reaches it.
        {"{\"a\":1,\"b\":[1,2", "{\"a\":1}"},
        {"{\"a\":\"unterminated", "{\"a\":\"unterminated\"}"},
    };
    for (const Case& c : cases) {
        Object root;
        LL::Parser parser(root, c.text);
        EXPECT_TRUE(parser.Parse()) << c.text << ": " << parser.GetError();
        EXPECT_EQ(compact(root), c.result) << c.text;
        EXPECT_TRUE(parser.EndedOpen()) << c.text;
    }
}

// The tolerance above stays, but the caller learns that the text ended early.
TEST(ParserTest, EndedOpenTellsWhetherContainersWereLeftOpen) {
    struct Case {
        const char* text;
        Root root;
        bool endedOpen;
    };
    // "5[" succeeds and merely reports an open end, while "5[]" is an error in the failure table,
    // because the parent is checked when the container closes. In the last case the unclosed
    // comment swallows the final brace.
    const Case cases[] = {
        {"{\"a\":1}", Root::Object, false},
        {"{\"a\":[1]} // done", Root::Object, false},
        {"", Root::Object, false},
        {"5", Root::Value, false},
        {"[[1],[2]]", Root::Array, false},
        {"{\"a\":1}{", Root::Object, true},
        {"[[1],[2]", Root::Array, true},
        {"[", Root::Array, true},
        {"5[", Root::Value, true},
        {"{\"a\":1 /* the end is in a comment }", Root::Object, true},
    };
    for (const Case& c : cases) {
        const auto root = makeRoot(c.root);
        LL::Parser parser(*root, c.text);
        EXPECT_TRUE(parser.Parse()) << c.text << ": " << parser.GetError();
        EXPECT_EQ(parser.EndedOpen(), c.endedOpen) << c.text;
    }
    Object root;
    // Two containers are open when the unknown token is met, yet the flag stays false, so callers
    // should look at the result of Parse first.
    LL::Parser failing(root, "{\"a\":[x");
    EXPECT_FALSE(failing.Parse());
    EXPECT_FALSE(failing.EndedOpen()) << "a failed parse reports its error instead";
}

// The reason leaves out the document's text; the position is that of the failing token in
// the text without whitespace and comments.
TEST(ParserTest, FailureTellsItsReasonAndPosition) {
    struct Case {
        const char* text;
        const char* reason;
        std::size_t position;
    };
    // Positions count from 0. The first text becomes {"k":1e5} without its space: the brace is at
    // 0, the name with its quotes takes 1 to 3, the colon is at 4 and the token starts at 5. In
    // the second, both spaces drop out and the token starts at 11.
    const Case cases[] = {
        {"{\"k\": 1e5}", "Unknown token", 5},
        {"{\"a\":1, \"b\": secret-bytes}", "Unknown token", 11},
        {"{\"a\":1}}", "Found end of object or array without beginning", 7},
        {"{\"a\": [1}", "Mismatched end and beginning of object", 7},
        {"{5:1}", "A name has to be a string", 1},
        {"[1,2]", "The given root node is not an array", 0},
    };
    for (const Case& c : cases) {
        Object root;
        LL::Parser parser(root, c.text);
        EXPECT_FALSE(parser.Parse()) << c.text;
        // The reason is a fixed phrase without the offending token, unlike GetError, which appends
        // it.
        EXPECT_EQ(parser.GetErrorReason(), c.reason) << c.text;
        EXPECT_EQ(parser.GetErrorPosition(), c.position) << c.text;
    }
}

TEST(ParserTest, AFailureKeepsWhatWasAddedBefore) {
    Object root;
    LL::Parser parser(root, "{\"a\":1,\"b\":[2],\"c\":[3}");
    EXPECT_FALSE(parser.Parse());
    // The array "b" was closed and is attached. "c" was still open when the wrong bracket came, so
    // it is dropped together with its 3.
    EXPECT_EQ(compact(root), "{\"a\":1,\"b\":[2]}");
}

// After its closing bracket the root may be opened again; it keeps everything it received,
// also when the second part is cut short or fails.
TEST(ParserTest, ARootOpenedAgainKeepsFilling) {
    struct Case {
        const char* text;
        Root root;
        bool parses;
        const char* result;
    };
    // In the second case 2 goes straight into the reopened root, while the unclosed [3 is lost
    // without failing the parse. In the third, "b" is added before the wrong bracket ends the
    // parse with an error.
    const Case cases[] = {
        {"{\"a\":1}{\"b\":[2]}", Root::Object, true, "{\"a\":1,\"b\":[2]}"},
        {"[1][2,[3", Root::Array, true, "[1,2]"},
        {"{\"a\":1}{\"b\":2]", Root::Object, false, "{\"a\":1,\"b\":2}"},
    };
    for (const Case& c : cases) {
        const auto root = makeRoot(c.root);
        LL::Parser parser(*root, c.text);
        EXPECT_EQ(parser.Parse(), c.parses) << c.text << ": " << parser.GetError();
        EXPECT_EQ(compact(*root), c.result) << c.text;
    }
}

TEST(ParserTest, NamesApplyToOneValueOnly) {
    Object root;
    // A name is used up by the value it precedes, so 2 gets an empty name rather than a second
    // "a". The stray colon before "b" adds no pair, and "c" without a colon after it is taken as a
    // value with an empty name.
    LL::Parser parser(root, "{\"a\":1,2,:\"b\":[3],\"c\"}");
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    EXPECT_EQ(compact(root), "{\"a\":1,\"\":2,\"b\":[3],\"\":\"c\"}");
}

TEST(ParserTest, ParsingAddsToTheRootsContent) {
    Object root;
    // The parser does not clear the root; a caller who wants a fresh tree must pass an empty one.
    root.Add("old", Value(1));
    LL::Parser parser(root, "{\"new\":2}");
    ASSERT_TRUE(parser.Parse());
    EXPECT_EQ(compact(root), "{\"old\":1,\"new\":2}");
}

// Strings and names that end in an escaped backslash once swallowed the closing quote and
// everything after it.
TEST(ParserTest, EscapedBackslashBeforeTheClosingQuote) {
    Object root;
    LL::Parser parser(root, "{\"path\\\\\": \"C:\\\\\", \"next\": \"a b\"}");
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    ASSERT_EQ(root.GetCount(), 2u);
    EXPECT_EQ(root.begin()->first, "path\\");
    EXPECT_EQ(root.Get("path\\").ToString(), "C:\\");
    // The space survives just if the parser knows it is inside a string here; a misjudged quote
    // earlier would turn this around and strip it.
    EXPECT_EQ(root.Get("next").ToString(), "a b");
}

TEST(ParserTest, NamesAreUnescaped) {
    Object root;
    LL::Parser parser(root, "{\"say \\\"hi\\\"\": 1, \"tab\\there\": 2, \"keep\\q\": 3}");
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    EXPECT_TRUE(root.Has("say \"hi\""));
    EXPECT_TRUE(root.Has("tab\there"));
    // An unknown escape is kept with its backslash, so the name holds both the backslash and the
    // q.
    EXPECT_TRUE(root.Has("keep\\q"));
}

TEST(ParserTest, NestingIsLimited) {
    // The root counts as the first level: exactly this many nested brackets parse, and one more
    // fails.
    const std::size_t limit = LL::Parser::kMaxDepth;
    {
        Array root;
        LL::Parser parser(root, std::string(limit, '[') + std::string(limit, ']'));
        EXPECT_TRUE(parser.Parse()) << parser.GetError();
    }
    {
        Array root;
        LL::Parser parser(root, std::string(limit + 1, '[') + std::string(limit + 1, ']'));
        EXPECT_FALSE(parser.Parse());
        EXPECT_EQ(parser.GetError(), "Objects and arrays are nested too deeply");
    }
    {
        // A hostile document: a million openings must neither exhaust the stack nor hang.
        Object root;
        std::string text;
        // Each pass adds an object and an array, so the limit is met near the start of the text.
        // The text is never closed, but the depth error must win over the tolerance for missing
        // brackets.
        for (int i = 0; i < 500000; ++i) {
            text += "{\"a\":[";
        }
        LL::Parser parser(root, text);
        EXPECT_FALSE(parser.Parse());
        EXPECT_EQ(parser.GetError(), "Objects and arrays are nested too deeply");
    }
}

TEST(ParserTest, ArbitraryBytesNeverThrow) {
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing text
    // comes up again on each run.
    std::mt19937 random(20240611);
    const std::string alphabet = "{}[]:,\"\\/* \n\t-.0123456789truefalsnTRUEFALSNxe";
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 60);
        for (int i = 0; i < length; ++i) {
            // Even rounds draw from characters with meaning to the parser and so get deeper into
            // it; odd rounds use the full range of byte values, including NUL and bytes above 127.
            text += round % 2 == 0 ? alphabet[random() % alphabet.size()]
                                   : static_cast<char>(random() % 256);
        }
        // The same text is tried with each root type, because the type decides which checks a
        // token meets.
        for (Root kind : {Root::Object, Root::Array, Root::Value}) {
            const auto root = makeRoot(kind);
            LL::Parser parser(*root, text);
            bool parsed = false;
            EXPECT_NO_THROW(parsed = parser.Parse()) << text;
            // The result and the error text must agree: an empty error means success, and a
            // failure has a message.
            EXPECT_EQ(parsed, parser.GetError().empty()) << text;
        }
    }
}

}  // namespace
