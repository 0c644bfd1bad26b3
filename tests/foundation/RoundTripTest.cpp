/*
 * Checks writer and parser against each other in both directions. TreeMaker grows random trees,
 * which are written in several formats, parsed into a fresh root from emptyLike and compared with
 * the original. The last test goes the other way and expects a parsed text to be written back
 * unchanged. One generator feeds all draws, so each tree depends on those made before it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <string>

#include "TreeTesting.h"
#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Parser.h"
#include "foundation/Value.h"
#include "foundation/Writer.h"

namespace {

using foundation_testing::compact;
using foundation_testing::sameTree;
using LL::Value;
using Type = LL::Value::ValueType;

// Builds trees full of the texts that are hard to write: every byte value, quotes and
// backslashes next to the closing quote, comment openers, numbers of every magnitude.
class TreeMaker {
public:
    explicit TreeMaker(unsigned seed) : random_(seed) {}

    std::unique_ptr<LL::Node> node(int depth) {
        // Forces a plain value from depth 5 on, which ends the recursion: with the root at depth
        // 0, containers occur only at depths 0 to 4.
        const unsigned kind = depth > 4 ? 2 : random_() % 3;
        if (kind == 0) {
            auto object = std::make_unique<LL::Object>();
            const unsigned count = random_() % 5;
            for (unsigned i = 0; i < count; ++i) {
                // Both arguments draw from random_, and C++ leaves their order of evaluation open,
                // so one seed can give different trees under different compilers.
                object->Add(text(), node(depth + 1));
            }
            return object;
        }
        if (kind == 1) {
            auto array = std::make_unique<LL::Array>();
            const unsigned count = random_() % 5;
            for (unsigned i = 0; i < count; ++i) {
                array->Add(node(depth + 1));
            }
            return array;
        }
        return std::make_unique<Value>(value());
    }

private:
    Value value() {
        switch (random_() % 7) {
            case 0:
                return Value();
            case 1:
                return Value(random_() % 2 == 0);
            case 2:
                // The upper half of the 32-bit draws turns into negative numbers; 4294967295
                // becomes -1.
                return Value(static_cast<int>(random_()));
            case 3:
                // Shifts the draw to the range -2^31 to 2^31 - 1, then scales it by a power of two
                // from -100 to 99, so the results are very large or very small but always finite.
                return Value(std::ldexp(static_cast<double>(random_()) - 2147483648.0,
                                        static_cast<int>(random_() % 200) - 100));
            case 4:
                return Value(static_cast<float>(random_() % 100000) / 7.0f);
            // Takes two of the seven draws, 5 and 6, so strings come up twice as often as any
            // other case.
            default:
                return Value(Type::String, text());
        }
    }

    std::string text() {
        static const char* const pieces[] = {"\\", "\"", "/",  "//",   "/*",      "*/", "\n", "\t",
                                             " ",  "\r", "\b", "\f",   "\\u0041", "{",  "}",  "[",
                                             "]",  ":",  ",",  "true", "-1",      "a"};
        std::string result;
        const unsigned count = random_() % 6;
        for (unsigned i = 0; i < count; ++i) {
            if (random_() % 3 == 0) {
                // Appended as a single char, so a zero byte becomes part of the text instead of
                // ending it.
                result += static_cast<char>(random_() % 256);
            } else {
                result += pieces[random_() % (sizeof pieces / sizeof pieces[0])];
            }
        }
        return result;
    }

    std::mt19937 random_;
};

// The parser fills a node it is given, so the root must already have the type of the tree that was
// written. Only the type is taken over, not the content.
std::unique_ptr<LL::Node> emptyLike(const LL::Node& node) {
    switch (node.GetType()) {
        case LL::NodeType::Object:
            return std::make_unique<LL::Object>();
        case LL::NodeType::Array:
            return std::make_unique<LL::Array>();
        case LL::NodeType::Value:
            break;
    }
    return std::make_unique<Value>();
}

TEST(RoundTripTest, WhatIsWrittenReadsBackInEveryFormat) {
    const LL::Format formats[] = {{true, true, true, 1},
                                  {false, false, false, 0},
                                  {false, true, false, 0},
                                  {true, false, false, 3}};
    // The fixed seed repeats the same trees on every run of a build, so a failure can be
    // reproduced.
    TreeMaker maker(7);
    for (int round = 0; round < 400; ++round) {
        const std::unique_ptr<LL::Node> tree = maker.node(0);
        for (const LL::Format& format : formats) {
            LL::Writer writer(*tree, format);
            writer.Write();
            const std::string& text = writer.GetResult();
            EXPECT_EQ(LL::Node::DetermineType(text), tree->GetType()) << text;
            const std::unique_ptr<LL::Node> read = emptyLike(*tree);
            LL::Parser parser(*read, text);
            // Stops the test at the first failure, since comparing a tree that was only partly
            // read would say nothing more.
            ASSERT_TRUE(parser.Parse()) << parser.GetError() << " in " << text;
            ASSERT_TRUE(sameTree(*tree, *read))
                << "wrote " << text << "\nread back " << compact(*read);
        }
    }
}

TEST(RoundTripTest, ReadTextIsRewrittenByteForByte) {
    // The value 01 must keep its leading zero, which a conversion to a number and back would lose.
    // The layout, with tabs, a space after each colon and a blank line in the empty object, has to
    // match what the format below produces.
    const std::string text =
        "{\n\t\"EnergyCount\": 5,\n\t\"Ratio\": 0.25,\n\t\"Odd\": 01,\n\t\"Name\": \"P\\tQ\",\n"
        "\t\"Cards\": [\n\t\t{\n\t\t\t\"Type\": 3,\n\t\t\t\"On\": false\n\t\t},\n\t\tnull\n\t],\n"
        "\t\"Empty\": {\n\n\t}\n}";
    LL::Object root;
    LL::Parser parser(root, text);
    ASSERT_TRUE(parser.Parse()) << parser.GetError();
    LL::Writer writer(root, LL::Format{true, true, true, 1});
    writer.Write();
    EXPECT_EQ(writer.GetResult(), text);
}

}  // namespace
