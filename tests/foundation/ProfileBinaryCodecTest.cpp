#include "foundation/ProfileBinaryCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "ProfileTesting.h"
#include "engine/base/Value.h"

namespace {

using foundation_testing::binaryEntry;
using foundation_testing::binaryHeader;
using foundation_testing::littleEndian32;
using foundation_testing::nestedRecord;
using foundation_testing::profileWithNesting;
using LL::ProfileBinaryCodec;

// How many containers nest in `value`, itself counted.
int nesting(const eng::Value& value) {
    int deepest = 0;
    if (value.getType() == eng::Value::Type::Map) {
        for (const auto& entry : value.asValueMap()) {
            deepest = std::max(deepest, nesting(entry.second));
        }
        return deepest + 1;
    }
    if (value.getType() == eng::Value::Type::Vector) {
        for (const eng::Value& element : value.asValueVector()) {
            deepest = std::max(deepest, nesting(element));
        }
        return deepest + 1;
    }
    return 0;
}

// `levels` containers nested below the root, the innermost holding `innermost`.
eng::Value nestedValue(int levels, eng::Value innermost, bool maps) {
    eng::Value value = std::move(innermost);
    for (int level = 0; level < levels; ++level) {
        value =
            maps ? eng::Value(eng::ValueMap{{"d", value}}) : eng::Value(eng::ValueVector{value});
    }
    return value;
}

// The reader once refused a container at the limit but still handed its parent an empty one;
// the writer wrote it, and the next read failed at the same place, losing every key after it
// on every launch. What the reader keeps must be written as a profile that reads back whole.
TEST(ProfileBinaryCodecTest, WhatIsReadAtTheNestingLimitIsWrittenReadable) {
    struct Case {
        const char* name;
        unsigned char tag;
        std::size_t bytesPerLevel;  // above the innermost container
    };
    const Case cases[] = {{"maps", 1, 13}, {"vectors", 2, 8}};
    const int deepestKept = ProfileBinaryCodec::kMaxDepth - 1;  // below the root
    constexpr std::size_t kChainStart = 43;
    for (const Case& c : cases) {
        eng::ValueMap root;
        ASSERT_TRUE(ProfileBinaryCodec::decode(profileWithNesting(deepestKept, c.tag), root))
            << c.name;
        EXPECT_EQ(root.size(), 3u) << c.name;
        EXPECT_EQ(nesting(root.at("deep")), deepestKept) << c.name;

        ProfileBinaryCodec::Fault fault;
        EXPECT_FALSE(
            ProfileBinaryCodec::decode(profileWithNesting(deepestKept + 1, c.tag), root, &fault))
            << c.name;
        EXPECT_EQ(fault.reason, "containers are nested too deeply") << c.name;
        EXPECT_EQ(fault.offset, kChainStart + deepestKept * c.bytesPerLevel) << c.name;
        EXPECT_EQ(root.at("a"), eng::Value(1)) << c.name;
        EXPECT_EQ(root.count("z"), 0u) << c.name << ": reading stops at the fault";
        EXPECT_EQ(nesting(root.at("deep")), deepestKept)
            << c.name << ": the refused container is not kept, its parent is cut short";

        const std::string written = ProfileBinaryCodec::encode(root);
        eng::ValueMap again;
        ASSERT_TRUE(ProfileBinaryCodec::decode(written, again)) << c.name;
        EXPECT_EQ(again, root) << c.name;
        EXPECT_EQ(ProfileBinaryCodec::encode(again), written) << c.name;
    }
}

TEST(ProfileBinaryCodecTest, TooDeepAValueIsWrittenAsNone) {
    for (const bool maps : {true, false}) {
        const eng::ValueMap root{{"deep", nestedValue(300, eng::Value(5), maps)},
                                 {"next", eng::Value("kept")}};
        eng::ValueMap read;
        ASSERT_TRUE(ProfileBinaryCodec::decode(ProfileBinaryCodec::encode(root), read)) << maps;
        EXPECT_EQ(read.at("next"), eng::Value("kept"));
        // The root is the first of the containers, the one beyond the last becomes none.
        EXPECT_EQ(read.at("deep"), nestedValue(ProfileBinaryCodec::kMaxDepth - 1, {}, maps))
            << maps;
    }
}

TEST(ProfileBinaryCodecTest, FaultsTellTheirReasonAndByte) {
    struct Case {
        std::string bytes;
        const char* reason;
        std::size_t offset;
    };
    const Case cases[] = {
        {"PROFILEDAX" + binaryHeader(0, 1), "it does not start with PROFILEDAT", 0},
        {"PROF", "it does not start with PROFILEDAT", 0},
        {"PROFILEDAT" + binaryHeader(0, 2), "the root is not a map", 10},
        {"PROFILEDATabc", "the data is cut short", 10},
        {"PROFILEDAT" + binaryHeader(1, 1) + littleEndian32(5) + "ab", "the data is cut short", 22},
        {"PROFILEDAT" + binaryHeader(2, 1) + binaryEntry("k", binaryHeader(0, 4)),
         "the data is cut short", 31},
        {"PROFILEDAT" + binaryHeader(1, 1) + binaryEntry("k", nestedRecord(300, 2)),
         "containers are nested too deeply", 23 + 255 * 8},
    };
    for (const Case& c : cases) {
        eng::ValueMap root;
        ProfileBinaryCodec::Fault fault;
        EXPECT_FALSE(ProfileBinaryCodec::decode(c.bytes, root, &fault)) << c.reason;
        EXPECT_EQ(fault.reason, c.reason) << c.offset;
        EXPECT_EQ(fault.offset, c.offset) << c.reason;
    }
}

}  // namespace
