/*
 * Checks that an Array keeps its nodes in the order added, rejects indexes outside its count, and
 * holds deep copies of what it is given. textOf walks the iterators and joins the nodes into one
 * string, so a single compare covers number, order and values.
 */
#include "foundation/Array.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/NotFoundException.h"
#include "foundation/Object.h"
#include "foundation/TypeException.h"

namespace {

using LL::Array;
using LL::Value;

std::string textOf(const Array& array) {
    std::string text;
    for (const LL::Node* child : array) {
        text += child->ToString() + ";";
    }
    return text;
}

TEST(ArrayTest, ChildrenKeepTheirOrder) {
    Array array;
    array.Add(Value(1));
    array.Add(Value("two"));
    array.Add(Value(true));
    array.Add(Value());
    EXPECT_EQ(array.GetCount(), 4u);
    EXPECT_EQ(textOf(array), "1;two;true;null;");

    array.Remove(1);
    EXPECT_EQ(textOf(array), "1;true;null;");
    // Three nodes are left, so 3 is the first index past the end.
    array.Remove(3);
    array.Remove(4000000000u);
    EXPECT_EQ(array.GetCount(), 3u) << "an index out of range removes nothing";
    EXPECT_EQ(array.Get(2).IsNull(), true);
    array.Clear();
    EXPECT_EQ(array.GetCount(), 0u);
}

TEST(ArrayTest, IndexAtOrPastTheCountThrowsNotFoundException) {
    Array array;
    array.Add(Value(1));
    try {
        (void)array.Get(1);
        // Reached only if Get returns; the try block is there to look at the message as well as
        // the type.
        ADD_FAILURE() << "no exception";
    } catch (const LL::NotFoundException& exception) {
        EXPECT_STREQ(exception.what(), "The node could not be found");
    }
    const Array& constant = array;
    // As a signed 32-bit number this index would be negative, so it also guards against a signed
    // comparison.
    EXPECT_THROW((void)constant.Get(4000000000u), LL::NotFoundException);
    EXPECT_EQ(constant.Get(0).ToInt(), 1);
}

TEST(ArrayTest, EmptyArrayIteratesNothing) {
    Array array;
    EXPECT_EQ(array.begin(), nullptr);
    EXPECT_EQ(array.end(), nullptr);
    const Array& constant = array;
    EXPECT_EQ(constant.begin(), nullptr);
    EXPECT_EQ(constant.end(), nullptr);
}

TEST(ArrayTest, AddAndCopiesAreDeep) {
    LL::Object object;
    object.Add("a", Value(1));
    Array array;
    array.Add(object);
    // Changes the source after it was added; the stored node must still have one child.
    object.Add("b", Value(2));
    EXPECT_EQ(array.Get(0).GetCount(), 1u);

    const Array copy(array);
    const std::unique_ptr<Array> heapCopy(array.GetCopy());
    const LL::Node& asNode = array;
    const Array fromNode(asNode);
    // Empties the original after three copies were made by different routes, none of which may
    // share its child.
    array.Get(0).AsObject().Clear();
    EXPECT_EQ(copy.Get(0).GetCount(), 1u);
    EXPECT_EQ(heapCopy->Get(0).GetCount(), 1u);
    EXPECT_EQ(fromNode.Get(0).GetCount(), 1u);

    Array assigned;
    // The 9 must be replaced, not kept beside the copied object.
    assigned.Add(Value(9));
    assigned = copy;
    EXPECT_EQ(assigned.GetCount(), 1u);
    EXPECT_TRUE(assigned.Get(0).IsObject());
}

TEST(ArrayTest, FromANodeThatIsNoArrayThrowsTypeException) {
    const LL::Object object;
    // Braces matter: with parentheses the statement would declare a variable named `object`.
    EXPECT_THROW(Array{object}, LL::TypeException);
}

}  // namespace
