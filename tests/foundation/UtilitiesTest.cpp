#include "foundation/Utilities.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/UtilitiesAndroid.h"

namespace {

using LL::Utilities;
using Pieces = std::vector<std::string>;

TEST(UtilitiesTest, SeparateString) {
    struct Case {
        std::string text;
        std::string separator;
        Pieces pieces;
    };
    const Case cases[] = {
        {"a\n\nb", "\n", {"a", "", "b"}},
        {"a\n", "\n", {"a"}},
        {"", "\n", {}},
        {"a//b", "/", {"a", "", "b"}},
        {"/a", "/", {"", "a"}},
        {"abc", "/", {"abc"}},
        {"x<>y<>", "<>", {"x", "y"}},
        {"abc", "", {"abc"}},  // an empty separator cannot split, and must not hang
        {"", "", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::separateString(c.text, c.separator), c.pieces)
            << '"' << c.text << "\" at \"" << c.separator << '"';
    }
}

TEST(UtilitiesTest, ReplaceSubString) {
    struct Case {
        std::string text;
        std::string searched;
        std::string replacement;
        std::string result;
    };
    const Case cases[] = {
        {"Version <*version*>", "<*version*>", "1.2.34", "Version 1.2.34"},
        {"aaaa", "aa", "a", "a"},  // replaced text is searched again from the start
        {"aab", "ab", "ba", "baa"},
        {"abc", "x", "y", "abc"},
        {"", "x", "y", ""},
        {"a-b-c", "-", "", "abc"},
        // The replacement holds the searched text: the search goes on after it.
        {"aa", "a", "aa", "aaaa"},
        {"x.x", "x", "<x>", "<x>.<x>"},
        // An empty searched text matches between all characters.
        {"ab", "", "-", "-a-b-"},
        {"", "", "-", "-"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::replaceSubString(c.text, c.searched, c.replacement), c.result)
            << '"' << c.text << "\": \"" << c.searched << "\" -> \"" << c.replacement << '"';
    }
}

// "bbaa" holds no "ab", yet each replacement makes a new "ab" in front: restarting alone
// would never end.
TEST(UtilitiesTest, ReplaceSubStringEndsWhenRestartsKeepFindingMore) {
    const std::string result = Utilities::replaceSubString("aab", "ab", "bbaa");
    EXPECT_FALSE(result.empty());
    EXPECT_EQ(result.find('b'), 0u);
}

TEST(UtilitiesTest, Intersection) {
    struct Case {
        float x1, y1, x2, y2, x3, y3, x4, y4;
        bool crosses;
    };
    const Case cases[] = {
        {0, 0, 2, 2, 0, 2, 2, 0, true},    // an X
        {0, 0, 1, 1, 1, 1, 2, 0, false},   // ends touching
        {0, 0, 2, 0, 1, 0, 3, 0, false},   // collinear overlap
        {0, 0, 2, 0, 1, -1, 1, 0, false},  // one end on the other segment
        {0, 0, 1, 0, 0, 1, 1, 1, false},   // parallel
        {0, 0, 1, 1, 3, 0, 0, 3, false},   // lines cross beyond the first segment
        {1e20f, 0, -1e20f, 0, 0, 1e20f, 0, -1e20f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::intersection(c.x1, c.y1, c.x2, c.y2, c.x3, c.y3, c.x4, c.y4),
                  c.crosses)
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2 << " / " << c.x3 << "," << c.y3
            << " " << c.x4 << "," << c.y4;
    }
}

TEST(UtilitiesTest, LineIntersectionRect) {
    const eng::Rect rect(0, 0, 10, 10);
    struct Case {
        eng::Vec2 a;
        eng::Vec2 b;
        bool hits;
    };
    const Case cases[] = {
        {{5, 5}, {20, 20}, true},    // a inside
        {{-5, -5}, {10, 10}, true},  // b on a corner: edges count as inside
        {{-5, 5}, {15, 5}, true},    // straight through left and right
        {{5, -5}, {5, 15}, true},    // through bottom and top
        {{-2, 5}, {5, 12}, true},    // across the left and the top edge
        {{-2, 3}, {3, -2}, true},    // cuts the bottom-left corner off
        {{-1, 1}, {1, -1}, false},   // touches the corner (0, 0) only
        {{5, 15}, {15, 5}, false},   // touches the corner (10, 10) only
        // Through two opposite corners and the inside, yet no edge is properly crossed.
        {{-5, 15}, {15, -5}, false},
        {{-5, -5}, {-1, 20}, false},  // beside the left edge
        {{11, 0}, {11, 10}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Utilities::lineIntersectionRect(c.a, c.b, rect), c.hits)
            << c.a.x << "," << c.a.y << " - " << c.b.x << "," << c.b.y;
    }
}

TEST(UtilitiesTest, SharedIsThePlatformInstance) {
    Utilities* shared = Utilities::shared();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(Utilities::shared(), shared);
    EXPECT_NE(dynamic_cast<LL::UtilitiesAndroid*>(shared), nullptr);
    // Without a host that has "getInternetConnection" the answer is no network.
    EXPECT_FALSE(shared->isInternetAvailable());
    EXPECT_TRUE(Utilities().isInternetAvailable());
    Utilities::destroy();
    Utilities::destroy();  // twice is harmless
}

TEST(UtilitiesTest, SpriteToImageMakesNoImageWithoutARenderTexture) {
    Utilities utilities;
    int calls = 0;
    utilities.spriteToImage(nullptr, [&calls](eng::Image*) { ++calls; });
    utilities.spriteToImage(nullptr, [&calls](eng::Image*) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
