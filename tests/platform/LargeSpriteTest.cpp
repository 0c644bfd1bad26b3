#include "engine/base/Director.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/platform/OffscreenScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

namespace platform::test {
namespace {

using eng::Color4B;

// A picture whose texels tell where they came from: red climbs by 8 a texel across and green by
// 8 a texel down (both wrap every 32 texels); blue alternates in blocks of 16.
struct Picture {
    int width = 0;
    int height = 0;

    static unsigned char ramp(int i) { return static_cast<unsigned char>((i * 8) & 255); }
    static unsigned char block(int x, int y) { return ((x / 16 + y / 16) & 1) != 0 ? 255 : 0; }
    // The texel (x, y) into RGBA bytes.
    static void paint(unsigned char* rgba, int x, int y) {
        rgba[0] = ramp(x);
        rgba[1] = ramp(y);
        rgba[2] = block(x, y);
        rgba[3] = 255;
    }

    eng::Image* image() const {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(width) * height * 4);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                paint(&rgba[(static_cast<std::size_t>(y) * width + x) * 4], x, y);
            }
        }
        return eng::Image::createWithRawData(width, height, std::move(rgba));
    }

    // A sheet, magenta elsewhere, that stores the picture turned 90° clockwise with its
    // top-left corner at (left, top).
    eng::Image* turnedInSheet(int left, int top, int sheetWidth, int sheetHeight) const {
        std::vector<unsigned char> rgba(static_cast<std::size_t>(sheetWidth) * sheetHeight * 4);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = 255;
            rgba[i + 1] = 0;
            rgba[i + 2] = 255;
            rgba[i + 3] = 255;
        }
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                // Turned clockwise: the picture's left column becomes the block's top row.
                const int column = left + (height - 1 - y);
                const int row = top + x;
                paint(&rgba[(static_cast<std::size_t>(row) * sheetWidth + column) * 4], x, y);
            }
        }
        return eng::Image::createWithRawData(sheetWidth, sheetHeight, std::move(rgba));
    }

    // What linear filtering may show anywhere within the texels first..last of a row or column:
    // the ramp's lowest and highest value there.
    static std::pair<int, int> rampRange(int first, int last) {
        if (first / 32 != last / 32) {
            return {0, 255};
        }
        return {ramp(first), ramp(last)};
    }
};

struct Range {
    int low[3];
    int high[3];
};

struct Case {
    const char* name;
    Picture picture;
    eng::Vec2 centre;
    eng::Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    bool flipX = false;
    bool flipY = false;
    // Stored turned in a sheet and trimmed out of a larger original picture.
    bool sheetFrame = false;
    // A parent's unequal scale skews a turned child: only triangles draw it.
    eng::Vec2 parentScale{1.0f, 1.0f};
};

std::ostream& operator<<(std::ostream& out, const Case& c) {
    return out << c.name;
}

// The sheet frame's geometry: where the picture lies in its sheet and in its original.
constexpr int kSheetLeft = 60;
constexpr int kSheetTop = 40;
constexpr float kTrimX = 100.0f;
constexpr float kTrimY = 70.0f;
const eng::Vec2 kTrimOffset{12.0f, -9.0f};

// A screen larger than the pictures that SDL's software renderer used to tear.
class LargeScreen : public OffscreenScreen {
protected:
    static constexpr int kScreenWidth = 2600;
    static constexpr int kScreenHeight = 1700;
    // Filtering may differ from the source by this much in a channel.
    static constexpr int kSlack = 8;

    LargeScreen() : OffscreenScreen(kScreenWidth, kScreenHeight) {}

    static eng::Scene* runScene() {
        eng::Scene* scene = eng::Scene::create();
        eng::Director::getInstance()->runWithScene(scene);
        return scene;
    }
};

class LargeSpriteTest : public LargeScreen, public ::testing::WithParamInterface<Case> {
protected:
    eng::Sprite* place(const Case& c) {
        eng::Scene* scene = runScene();
        eng::Sprite* sprite = nullptr;
        if (c.sheetFrame) {
            const int sheetWidth = kSheetLeft + c.picture.height + 30;
            const int sheetHeight = kSheetTop + c.picture.width + 20;
            eng::Texture2D* sheet = eng::Texture2D::createWithImage(
                c.picture.turnedInSheet(kSheetLeft, kSheetTop, sheetWidth, sheetHeight));
            const eng::Size original(static_cast<float>(c.picture.width) + kTrimX,
                                     static_cast<float>(c.picture.height) + kTrimY);
            sprite = eng::Sprite::createWithSpriteFrame(eng::SpriteFrame::createWithTexture(
                sheet,
                eng::Rect(kSheetLeft, kSheetTop, static_cast<float>(c.picture.width),
                          static_cast<float>(c.picture.height)),
                true, kTrimOffset, original));
        } else {
            sprite =
                eng::Sprite::createWithTexture(eng::Texture2D::createWithImage(c.picture.image()));
        }
        eng::Node* parent = eng::Node::create();
        parent->setScale(c.parentScale.x, c.parentScale.y);
        scene->addChild(parent);
        parent->addChild(sprite);
        sprite->setPosition(c.centre.x / c.parentScale.x, c.centre.y / c.parentScale.y);
        sprite->setScale(c.scale.x, c.scale.y);
        sprite->setRotation(c.rotation);
        sprite->setFlippedX(c.flipX);
        sprite->setFlippedY(c.flipY);
        return sprite;
    }

    // Where the picture lies in the sprite's own space, before mirroring.
    static eng::Rect pictureRect(const Case& c) {
        const float width = static_cast<float>(c.picture.width);
        const float height = static_cast<float>(c.picture.height);
        if (!c.sheetFrame) {
            return {0.0f, 0.0f, width, height};
        }
        return {kTrimX / 2.0f + kTrimOffset.x, kTrimY / 2.0f + kTrimOffset.y, width, height};
    }
};

// Every pixel well inside the picture shows what the source has around the point it maps to;
// every pixel well outside stays black. Pixels within a few of the edge are left to filtering.
TEST_P(LargeSpriteTest, LooksLikeItsSourcePicture) {
    const Case& c = GetParam();
    eng::Sprite* sprite = place(c);
    frame();

    const eng::AffineTransform toLocal = sprite->getNodeToWorldTransform().inverse();
    const eng::Size content = sprite->getContentSize();
    const eng::Rect picture = pictureRect(c);
    // Sprite units per screen pixel, the most either way.
    const float unitsPerPixel = std::max(eng::Vec2(toLocal.a, toLocal.b).length(),
                                         eng::Vec2(toLocal.c, toLocal.d).length());
    const float margin = 2.5f * unitsPerPixel;
    const float reach = 1.0f + 1.5f * unitsPerPixel;

    int checkedInside = 0;
    int wrong = 0;
    std::ostringstream firstWrong;
    for (int row = 0; row < kScreenHeight; row += 2) {
        for (int column = 0; column < kScreenWidth; column += 2) {
            const eng::Vec2 world(static_cast<float>(column) + 0.5f,
                                  static_cast<float>(kScreenHeight - row) - 0.5f);
            eng::Vec2 local = toLocal.apply(world);
            if (c.flipX) {
                local.x = content.width - local.x;
            }
            if (c.flipY) {
                local.y = content.height - local.y;
            }
            const float x = local.x - picture.getMinX();
            const float y = picture.getMaxY() - local.y;  // texel rows run down
            const bool outside = x < -margin || y < -margin || x > picture.size.width + margin ||
                                 y > picture.size.height + margin;
            const bool inside = x > margin && y > margin && x < picture.size.width - margin &&
                                y < picture.size.height - margin;
            const eng::Color4B shown = at(world.x, world.y);
            Range range{{0, 0, 0}, {0, 0, 0}};
            if (inside) {
                ++checkedInside;
                const int firstX = std::max(0, static_cast<int>(std::floor(x - reach)));
                const int lastX =
                    std::min(c.picture.width - 1, static_cast<int>(std::floor(x + reach)));
                const int firstY = std::max(0, static_cast<int>(std::floor(y - reach)));
                const int lastY =
                    std::min(c.picture.height - 1, static_cast<int>(std::floor(y + reach)));
                const auto [redLow, redHigh] = Picture::rampRange(firstX, lastX);
                const auto [greenLow, greenHigh] = Picture::rampRange(firstY, lastY);
                const bool oneBlock = firstX / 16 == lastX / 16 && firstY / 16 == lastY / 16;
                const int blue = Picture::block(firstX, firstY);
                range = {{redLow, greenLow, oneBlock ? blue : 0},
                         {redHigh, greenHigh, oneBlock ? blue : 255}};
            } else if (!outside) {
                continue;
            }
            const int channels[3] = {shown.r, shown.g, shown.b};
            bool fits = true;
            for (int i = 0; i < 3; ++i) {
                fits = fits && channels[i] >= range.low[i] - kSlack &&
                       channels[i] <= range.high[i] + kSlack;
            }
            if (!fits && wrong++ == 0) {
                firstWrong << "pixel (" << column << "," << row << ") shows (" << channels[0] << ","
                           << channels[1] << "," << channels[2] << ")"
                           << (inside ? " for texel (" + std::to_string(x) + "," +
                                            std::to_string(y) + ")"
                                      : std::string(" outside the picture"));
            }
        }
    }
    // The picture covers a good part of the screen, so most checks are of its texels.
    EXPECT_GT(checkedInside, 20000);
    EXPECT_EQ(wrong, 0) << "first: " << firstWrong.str();
}

// Large triangles are drawn in pieces; a translucent fill shows whether any piece overlaps
// another (blended twice) or leaves a gap.
TEST_F(LargeScreen, TranslucentTrianglesBlendOnceEverywhere) {
    eng::Scene* scene = runScene();
    eng::Node* parent = eng::Node::create();
    parent->setScale(1.4f, 1.0f);
    scene->addChild(parent);
    eng::ColorLayer* layer = eng::ColorLayer::create(Color4B(255, 255, 255, 128), 1300, 900);
    layer->setPosition(300, 250);
    layer->setRotation(12.0f);
    parent->addChild(layer);
    frame();

    const eng::AffineTransform toLocal = layer->getNodeToWorldTransform().inverse();
    int inside = 0;
    int wrong = 0;
    for (int row = 0; row < kScreenHeight; ++row) {
        for (int column = 0; column < kScreenWidth; ++column) {
            const eng::Vec2 world(static_cast<float>(column) + 0.5f,
                                  static_cast<float>(kScreenHeight - row) - 0.5f);
            const eng::Vec2 local = toLocal.apply(world);
            if (local.x < 2.0f || local.y < 2.0f || local.x > 1298.0f || local.y > 898.0f) {
                continue;
            }
            ++inside;
            const Color4B shown = at(world.x, world.y);
            if (std::abs(shown.r - 128) > 2 || shown.r != shown.g || shown.g != shown.b) {
                ++wrong;
            }
        }
    }
    EXPECT_GT(inside, 1000000);
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(
    SizesFlipsAndTurns, LargeSpriteTest,
    ::testing::Values(
        Case{"plain", {1300, 800}, {1250.3f, 800.6f}},
        Case{"scaled_up", {1000, 700}, {1300.0f, 850.0f}, {2.3f, 2.0f}},
        Case{"scaled_down_near_a_corner", {1200, 800}, {300.0f, 220.0f}, {0.4f, 0.4f}},
        Case{"mirrored_across", {1200, 700}, {1400.0f, 900.0f}, {1.6f, 1.6f}, 0.0f, true},
        Case{"mirrored_up_and_down",
             {1100, 700},
             {1200.0f, 840.0f},
             {1.2f, 1.9f},
             0.0f,
             false,
             true},
        Case{"mirrored_both_ways", {1300, 750}, {1300.0f, 850.0f}, {1.5f, 1.5f}, 0.0f, true, true},
        Case{"quarter_turn", {1400, 900}, {1300.0f, 850.0f}, {1.15f, 1.15f}, 90.0f},
        Case{"quarter_turn_odd_sizes", {1301, 777}, {1300.5f, 850.25f}, {1.0f, 1.0f}, 90.0f},
        Case{"three_quarter_turn_mirrored",
             {1200, 800},
             {1250.0f, 850.0f},
             {1.3f, 1.1f},
             270.0f,
             true},
        Case{"turned_30_degrees", {1000, 600}, {1300.0f, 850.0f}, {1.2f, 1.2f}, 30.0f},
        Case{"sheet_frame_stored_turned",
             {1100, 650},
             {1300.0f, 850.0f},
             {1.5f, 1.5f},
             0.0f,
             false,
             false,
             true},
        Case{"sheet_frame_stored_turned_on_a_turned_mirrored_sprite",
             {1100, 650},
             {1300.0f, 850.0f},
             {1.2f, 1.2f},
             90.0f,
             false,
             true,
             true},
        Case{"skewed_by_its_parent",
             {500, 300},
             {900.0f, 700.0f},
             {1.0f, 1.0f},
             30.0f,
             false,
             false,
             false,
             {1.5f, 1.0f}},
        Case{"large_skewed_by_its_parent",
             {1200, 700},
             {1300.0f, 850.0f},
             {1.0f, 1.0f},
             30.0f,
             false,
             false,
             false,
             {1.6f, 1.0f}}),
    [](const ::testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace platform::test
