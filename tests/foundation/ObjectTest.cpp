/*
 * Checks the ordered list of name and node pairs that makes up an object. Names may repeat,
 * lookups and removals act on the first match, and iteration follows insertion order. The later
 * tests are about ownership: adding by reference and copying both duplicate the whole subtree,
 * whereas adding a unique_ptr takes over the given node.
 */
#include "foundation/Object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/Array.h"
#include "foundation/NotFoundException.h"
#include "foundation/TypeException.h"

namespace {

using LL::Object;
using LL::Value;

// Suitable for objects of plain values; ToString on a nested container throws.
std::vector<std::string> namesOf(const Object& object) {
    std::vector<std::string> names;
    for (const Object::Pair& pair : object) {
        names.push_back(pair.first + "=" + pair.second->ToString());
    }
    return names;
}

TEST(ObjectTest, PairsKeepInsertionOrderAndNamesRepeat) {
    Object object;
    object.Add("b", Value(1));
    object.Add("a", Value(2));
    object.Add("b", Value(3));
    EXPECT_EQ(object.GetCount(), 3u);
    EXPECT_EQ(namesOf(object), (std::vector<std::string>{"b=1", "a=2", "b=3"}));
    EXPECT_EQ(object.Get("b").ToInt(), 1) << "a lookup finds the first pair";

    // One call removes one pair: "b=1" goes, while the later "b=3" stays and becomes the match for
    // "b".
    object.Remove("b");
    EXPECT_EQ(namesOf(object), (std::vector<std::string>{"a=2", "b=3"}));
    object.Remove("missing");
    EXPECT_EQ(object.GetCount(), 2u);
    object.Clear();
    EXPECT_EQ(object.GetCount(), 0u);
    EXPECT_FALSE(object.Has("a"));
}

TEST(ObjectTest, MissingNameThrowsNotFoundException) {
    Object object;
    object.Add("a", Value(1));
    EXPECT_TRUE(object.Has("a"));
    // Names are compared with regard to case.
    EXPECT_FALSE(object.Has("A"));
    try {
        (void)object.Get("A");
        ADD_FAILURE() << "no exception";
    } catch (const LL::NotFoundException& exception) {
        EXPECT_STREQ(exception.what(), "The node could not be found");
    }
    const Object& constant = object;
    // NotFoundException can be caught as std::out_of_range, also from the const overload.
    EXPECT_THROW((void)constant.Get("b"), std::out_of_range);
    EXPECT_EQ(constant.Get("a").ToInt(), 1);
}

TEST(ObjectTest, EmptyObjectIteratesNothing) {
    Object object;
    // Both ends are null and therefore equal, so a range loop over an empty object runs zero
    // times.
    EXPECT_EQ(object.begin(), nullptr);
    EXPECT_EQ(object.end(), nullptr);
    const Object& constant = object;
    EXPECT_EQ(constant.begin(), nullptr);
    EXPECT_EQ(constant.end(), nullptr);
}

TEST(ObjectTest, AddAndCopiesAreDeep) {
    Object inner;
    inner.Add("x", Value(1));
    Object outer;
    outer.Add("inner", inner);
    inner.Add("y", Value(2));
    EXPECT_EQ(outer.Get("inner").GetCount(), 1u) << "Add copies the child";

    Object copy(outer);
    const std::unique_ptr<Object> heapCopy(outer.GetCopy());
    // Through the Node reference a different constructor is chosen than for the copy above, so
    // this path is tested separately.
    const LL::Node& asNode = outer;
    Object fromNode(asNode);
    // The change goes into the child held by outer. A copy that shared this child would report 2
    // pairs instead of 1.
    outer.Get("inner").AsObject().Add("z", Value(3));
    EXPECT_EQ(outer.Get("inner").GetCount(), 2u);
    EXPECT_EQ(copy.Get("inner").GetCount(), 1u);
    EXPECT_EQ(heapCopy->Get("inner").GetCount(), 1u);
    EXPECT_EQ(fromNode.Get("inner").GetCount(), 1u);

    copy = outer;
    EXPECT_EQ(copy.Get("inner").GetCount(), 2u);
    const Object& alias = copy;
    // The alias refers to copy itself. Assignment must not clear the target before reading the
    // source, or the content would be lost here.
    copy = alias;
    EXPECT_EQ(copy.Get("inner").GetCount(), 2u);
}

TEST(ObjectTest, AddingAnObjectToItselfCopiesItsFormerState) {
    Object object;
    object.Add("a", Value(1));
    // The argument is copied before the new pair is appended, so the nested object holds "a" alone
    // and no cycle arises.
    object.Add("self", object);
    EXPECT_EQ(object.GetCount(), 2u);
    EXPECT_EQ(object.Get("self").GetCount(), 1u);
}

TEST(ObjectTest, AdoptsAnOwnedChild) {
    Object object;
    auto array = std::make_unique<LL::Array>();
    LL::Array* raw = array.get();
    object.Add("list", std::move(array));
    // A null pointer is ignored and leaves no pair behind, so lookups need not expect an empty
    // child.
    object.Add("nothing", std::unique_ptr<LL::Node>());
    // The same address shows that the node was adopted and not copied.
    EXPECT_EQ(&object.Get("list"), raw);
    EXPECT_FALSE(object.Has("nothing"));
}

TEST(ObjectTest, FromANodeThatIsNoObjectThrowsTypeException) {
    const LL::Array array;
    EXPECT_THROW(Object{array}, LL::TypeException);
    EXPECT_THROW(Object{Value(1)}, LL::TypeException);
}

}  // namespace
