#include "foundation/Utilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/media/Image.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "foundation/UtilitiesAndroid.h"
#include "tests/engine/support/RecordingRenderer.h"
#include "tests/engine/support/WarningCapture.h"

namespace {

using LL::Utilities;
using Pieces = std::vector<std::string>;
using Strings = std::vector<std::string>;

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

// Hands back pictures whose rows are numbered from the top, to show which way up they arrive.
class NumberedRowsRenderer : public eng::test::RecordingRenderer {
public:
    void readRenderTarget(const eng::Texture2D& target, std::vector<unsigned char>& rgba) override {
        calls.push_back("read");
        rgba.clear();
        for (int row = 0; row < target.getPixelsHigh(); ++row) {
            for (int column = 0; column < target.getPixelsWide(); ++column) {
                rgba.insert(rgba.end(), {static_cast<unsigned char>(row), 0, 0, 255});
            }
        }
    }
};

// Frames run headless with a scene on stage, as in the game.
class SpriteToImageTest : public ::testing::Test {
protected:
    struct Delivery {
        std::string name;
        eng::RefPtr<eng::Image> image;
    };

    void SetUp() override {
        director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", eng::Rect(0, 0, 480, 320)));
        auto recording = std::make_unique<NumberedRowsRenderer>();
        renderer = recording.get();
        director->setRenderer(std::move(recording));
        director->runWithScene(eng::Scene::create());
        director->mainLoop(kFrame);
        renderer->calls.clear();
        renderer->sprites.clear();
        texture = eng::Texture2D::createBlank(64, 64, eng::Texture2D::PixelFormat::RGBA8888,
                                              eng::Color4B());
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    // Records the delivery under `name`; the handle keeps the image past the call.
    Utilities::ImageCallback recorder(const std::string& name) {
        return [this, name](eng::Image* image) {
            renderer->calls.push_back("callback " + name);
            if (image != nullptr) {
                EXPECT_EQ(image->getReferenceCount(), 1u) << name;
            }
            deliveries.push_back(Delivery{name, image});
        };
    }

    eng::Sprite* spriteOf(float width, float height) {
        return eng::Sprite::createWithTexture(texture, eng::Rect(0, 0, width, height));
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    eng::test::WarningCapture warnings;
    eng::Director* director = nullptr;
    NumberedRowsRenderer* renderer = nullptr;
    eng::Texture2D* texture = nullptr;
    Utilities utilities;
    std::vector<Delivery> deliveries;
};

TEST_F(SpriteToImageTest, TheImageArrivesAtTheEndOfTheNextFramesDrawing) {
    eng::Sprite* sprite = spriteOf(30.7f, 20.2f);  // off stage
    utilities.spriteToImage(sprite, recorder("share"));
    EXPECT_TRUE(deliveries.empty());
    // Drawn at once into the texture, filling it; the given sprite is not drawn itself.
    ASSERT_EQ(renderer->sprites.size(), 1u);
    EXPECT_EQ(renderer->sprites[0].texture, texture);
    EXPECT_EQ(renderer->sprites[0].quad, eng::Rect(0, 0, 30.7f, 20.2f));

    director->mainLoop(kFrame);
    EXPECT_EQ(renderer->calls,
              (Strings{"beginTarget", "sprite", "endTarget", "beginFrame", "endFrame commands",
                       "read", "callback share", "endFrame"}));
    ASSERT_EQ(deliveries.size(), 1u);
    const eng::Image* image = deliveries[0].image.get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 30);
    EXPECT_EQ(image->getHeight(), 20);
    EXPECT_EQ(image->getDataLength(), 30u * 20u * 4u);
    EXPECT_EQ(image->getData().front(), 0) << "the first row is the top of the picture";
    EXPECT_EQ(image->getData()[image->getDataLength() - 4], 19);
    EXPECT_EQ(deliveries[0].image->getReferenceCount(), 1u) << "the caller's reference only";

    director->mainLoop(kFrame);
    EXPECT_EQ(deliveries.size(), 1u) << "one request, one image";
}

TEST_F(SpriteToImageTest, ALaterRequestReplacesOneNotYetDelivered) {
    utilities.spriteToImage(spriteOf(10, 10), recorder("first"));
    utilities.spriteToImage(spriteOf(8, 4), recorder("second"));
    director->mainLoop(kFrame);
    director->mainLoop(kFrame);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].name, "second");
    ASSERT_NE(deliveries[0].image, nullptr);
    EXPECT_EQ(deliveries[0].image->getWidth(), 8);
    EXPECT_EQ(deliveries[0].image->getHeight(), 4);
}

TEST_F(SpriteToImageTest, ACallbackMayRequestTheNextImage) {
    // The callback's own state is used after the request that replaces it.
    const std::string note(40, 'n');
    utilities.spriteToImage(spriteOf(6, 6), [this, note](eng::Image* image) {
        recorder("first")(image);
        utilities.spriteToImage(spriteOf(3, 2), recorder("second"));
        renderer->calls.push_back(note);
    });
    director->mainLoop(kFrame);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(renderer->calls.back(), "endFrame");
    EXPECT_EQ(renderer->calls[renderer->calls.size() - 2], note);
    director->mainLoop(kFrame);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].name, "second");
    ASSERT_NE(deliveries[1].image, nullptr);
    EXPECT_EQ(deliveries[1].image->getWidth(), 3);
}

TEST_F(SpriteToImageTest, ASpriteWithoutAPictureGivesNullInTheSameFrame) {
    // Held: each frame drains the autoreleased sprites.
    const eng::RefPtr<eng::Sprite> noPicture[] = {nullptr, eng::Sprite::create(),
                                                  spriteOf(0.5f, 12)};
    for (const eng::RefPtr<eng::Sprite>& sprite : noPicture) {
        deliveries.clear();
        warnings.clear();
        utilities.spriteToImage(sprite.get(), recorder("none"));
        EXPECT_EQ(warnings.lines().size(), 1u) << warnings.text();
        director->mainLoop(kFrame);
        ASSERT_EQ(deliveries.size(), 1u);
        EXPECT_EQ(deliveries[0].image, nullptr);
    }
}

TEST_F(SpriteToImageTest, NothingIsCalledOnceTheInstanceIsGone) {
    auto shortLived = std::make_unique<Utilities>();
    shortLived->spriteToImage(spriteOf(4, 4), recorder("gone"));
    shortLived.reset();
    director->mainLoop(kFrame);
    EXPECT_TRUE(deliveries.empty());
}

}  // namespace
