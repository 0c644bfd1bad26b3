/*
 * Helpers for tests that compare node trees: one renders a tree as text with the default format,
 * the other walks two trees in step and stops at the first difference.
 */
#include "TreeTesting.h"

#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Value.h"
#include "foundation/Writer.h"

namespace foundation_testing {

std::string compact(const LL::Node& node) {
    LL::Writer writer(node, LL::Format{});
    writer.Write();
    return writer.GetResult();
}

bool sameTree(const LL::Node& expected, const LL::Node& actual) {
    // Equal kinds and counts are settled first, so the casts and the parallel walks below cannot
    // run past the end of the actual tree.
    if (expected.GetType() != actual.GetType() || expected.GetCount() != actual.GetCount()) {
        return false;
    }
    if (expected.IsObject()) {
        const LL::Object::Pair* other = actual.AsObject().begin();
        for (const LL::Object::Pair& pair : expected.AsObject()) {
            // Pairs are matched by position, so the same names in another order make the trees
            // differ.
            if (pair.first != other->first || !sameTree(*pair.second, *other->second)) {
                return false;
            }
            ++other;
        }
        return true;
    }
    if (expected.IsArray()) {
        for (unsigned int i = 0; i < expected.GetCount(); ++i) {
            if (!sameTree(expected.Get(i), actual.Get(i))) {
                return false;
            }
        }
        return true;
    }
    const LL::Value& a = expected.AsValue();
    const LL::Value& b = actual.AsValue();
    if (a == b) {
        return true;
    }
    return a.IsNumber() && b.IsNumber() && a.ToDouble() == b.ToDouble();
}

}  // namespace foundation_testing
