/*
 * Checks the common node interface from the side of the wrong type. Containers asked for a scalar
 * and values asked for a container must throw one exception type with a fixed message, while the
 * plain type queries just return false. The As methods are checked by address, and the static
 * DetermineType is checked on text alone, without parsing.
 */
#include "foundation/Node.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/TypeException.h"
#include "foundation/Value.h"

namespace {

using LL::NodeType;

// Fails when nothing is thrown or the message differs. An exception of another type is not caught
// here and passes on to the test framework, which reports it without the label in what.
void expectTypeException(const std::function<void()>& use, const std::string& what) {
    try {
        use();
        ADD_FAILURE() << what << " did not throw";
    } catch (const LL::TypeException& exception) {
        EXPECT_STREQ(exception.what(), "A Node was used as the wrong type") << what;
    }
}

TEST(NodeTest, KindsAndTheirNumbers) {
    const LL::Object object;
    const LL::Array array;
    const LL::Value value;
    // The numeric values are pinned as well as the names, so reordering the enumeration breaks
    // this test.
    EXPECT_EQ(static_cast<int>(object.GetType()), 0);
    EXPECT_EQ(static_cast<int>(array.GetType()), 1);
    EXPECT_EQ(static_cast<int>(value.GetType()), 2);
    EXPECT_TRUE(object.IsObject() && !object.IsArray() && !object.IsValue());
    EXPECT_TRUE(array.IsArray() && !array.IsObject() && !array.IsValue());
    EXPECT_TRUE(value.IsValue() && !value.IsObject() && !value.IsArray());
}

TEST(NodeTest, ContainersAnswerNoScalarQuery) {
    LL::Object object;
    object.Add("a", LL::Value(1));
    LL::Array array;
    array.Add(LL::Value(1));
    // The casts give both list elements the same pointer type; without them the braced list has no
    // common element type to deduce.
    for (LL::Node* node : {static_cast<LL::Node*>(&object), static_cast<LL::Node*>(&array)}) {
        const std::string kind = node->IsObject() ? "object " : "array ";
        EXPECT_FALSE(node->IsNull() || node->IsString() || node->IsNumber() || node->IsBool());
        expectTypeException([&] { (void)node->ToString(); }, kind + "ToString");
        expectTypeException([&] { (void)node->ToInt(); }, kind + "ToInt");
        expectTypeException([&] { (void)node->ToFloat(); }, kind + "ToFloat");
        expectTypeException([&] { (void)node->ToDouble(); }, kind + "ToDouble");
        expectTypeException([&] { (void)node->ToBool(); }, kind + "ToBool");
        expectTypeException([&] { (void)node->AsValue(); }, kind + "AsValue");
    }
    // The suffix makes this an unsigned index. A bare 0 is also a null pointer constant and could
    // compete with the lookup by name.
    expectTypeException([&] { (void)object.Get(0u); }, "object Get(index)");
    expectTypeException([&] { (void)array.Has("a"); }, "array Has");
    expectTypeException([&] { (void)array.Get("a"); }, "array Get(name)");
    expectTypeException([&] { (void)object.AsArray(); }, "object AsArray");
    expectTypeException([&] { (void)array.AsObject(); }, "array AsObject");
}

TEST(NodeTest, ValuesAnswerNoContainerQuery) {
    const LL::Value value(5);
    const LL::Node& node = value;
    // The count is the exception among the container queries: a value answers 0 instead of
    // throwing.
    EXPECT_EQ(node.GetCount(), 0u);
    expectTypeException([&] { (void)node.Has("a"); }, "Has");
    expectTypeException([&] { (void)node.Get("a"); }, "Get(name)");
    expectTypeException([&] { (void)node.Get(0u); }, "Get(index)");
    expectTypeException([&] { (void)node.AsObject(); }, "AsObject");
    expectTypeException([&] { (void)node.AsArray(); }, "AsArray");
    // TypeException can also be caught as std::logic_error, which callers may depend on.
    EXPECT_THROW((void)node.AsArray(), std::logic_error);
}

TEST(NodeTest, AsGivesTheSameNode) {
    LL::Object object;
    LL::Node& node = object;
    // Comparing addresses proves that the result refers to the node itself, so a change made
    // through it reaches the original.
    EXPECT_EQ(&node.AsObject(), &object);
    const LL::Node& constant = object;
    EXPECT_EQ(&constant.AsObject(), &object);
    LL::Array array;
    EXPECT_EQ(&static_cast<LL::Node&>(array).AsArray(), &array);
    LL::Value value;
    EXPECT_EQ(&static_cast<const LL::Node&>(value).AsValue(), &value);
}

TEST(NodeTest, DetermineTypeLooksAtTheFirstSignificantCharacter) {
    struct Case {
        const char* text;
        NodeType type;
    };
    // Whitespace and comments are passed over, so the brace inside the comment before 5 does not
    // count. A quote comes first in the quoted brace, which makes it a value. A lone "{" is enough
    // for Object, as nothing checks that the text is complete.
    const Case cases[] = {
        {"", NodeType::Value},           {"  \n ", NodeType::Value},
        {"{\"a\":1}", NodeType::Object}, {"  // comment\n [1]", NodeType::Array},
        {"/* { */ 5", NodeType::Value},  {"\"{\"", NodeType::Value},
        {"]", NodeType::Value},          {"{", NodeType::Object},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LL::Node::DetermineType(c.text), c.type) << c.text;
    }
}

}  // namespace
