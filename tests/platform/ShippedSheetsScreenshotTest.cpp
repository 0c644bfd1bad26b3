// A few frames of every shipped high-definition sheet, drawn as sprites through the software
// renderer, leave something on the screen: the atlas, its frame rectangles and the upload of
// the texture all agree.
#include "engine/base/Director.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "tests/platform/OffscreenScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace platform::test {
namespace {

constexpr const char* kSet = "textures_high_definition";

// Magenta rather than the renderer's black, so a dark frame (a shadow, an outline) still shows.
constexpr eng::Color4B kBackdrop{255, 0, 255, 255};

class ShippedSheetsScreenshotTest : public OffscreenScreen {
protected:
    void SetUp() override {
        OffscreenScreen::SetUp();
        eng::FileUtils::getInstance().setResourceRoot(BOLO_RESOURCES_DIR);
        eng::FileUtils::getInstance().setSearchPaths({kSet});
    }

    void TearDown() override {
        OffscreenScreen::TearDown();
        eng::FileUtils::destroyInstance();
    }

    // Pixels inside `box` (design coordinates) that differ from the backdrop.
    int changedPixels(const eng::Rect& box) const {
        const int left = std::max(0, static_cast<int>(std::floor(box.getMinX())));
        const int right = std::min(kWidth, static_cast<int>(std::ceil(box.getMaxX())));
        const int bottom = std::max(0, static_cast<int>(std::floor(box.getMinY())));
        const int top = std::min(kHeight, static_cast<int>(std::ceil(box.getMaxY())));
        int changed = 0;
        for (int y = bottom; y < top; ++y) {
            for (int x = left; x < right; ++x) {
                const eng::Color4B c = at(static_cast<float>(x), static_cast<float>(y));
                if (c.r != kBackdrop.r || c.g != kBackdrop.g || c.b != kBackdrop.b) {
                    ++changed;
                }
            }
        }
        return changed;
    }
};

std::vector<std::string> sheetNames() {
    std::vector<std::string> names;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(BOLO_RESOURCES_DIR) / kSet)) {
        if (entry.path().extension() == ".plist") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The first, middle and last of the sheet's frame names, in name order.
std::vector<std::string> sampleFrames(const std::string& sheet) {
    const eng::ValueMap plist = eng::FileUtils::getInstance().getValueMapFromFile(sheet);
    const auto frames = plist.find("frames");
    if (frames == plist.end() || frames->second.getType() != eng::Value::Type::Map) {
        return {};
    }
    std::vector<std::string> names;
    for (const auto& [name, value] : frames->second.asValueMap()) {
        names.push_back(name);
    }
    if (names.empty()) {
        return {};
    }
    std::vector<std::string> picked = {names.front(), names[names.size() / 2], names.back()};
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    return picked;
}

TEST_F(ShippedSheetsScreenshotTest, SampledFramesOfEverySheetDrawSomething) {
    const std::vector<std::string> sheets = sheetNames();
    ASSERT_FALSE(sheets.empty()) << "no sheets in " << BOLO_RESOURCES_DIR << "/" << kSet;

    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::ColorLayer::create(kBackdrop, kWidth, kHeight));
    eng::Director::getInstance()->runWithScene(scene);
    auto& cache = *eng::SpriteFrameCache::getInstance();

    for (const std::string& sheet : sheets) {
        ASSERT_TRUE(cache.addSpriteFramesWithFile(sheet)) << sheet;
        const std::vector<std::string> frames = sampleFrames(sheet);
        EXPECT_FALSE(frames.empty()) << sheet << ": no frames";
        for (const std::string& name : frames) {
            eng::SpriteFrame* spriteFrame = cache.findSpriteFrame(name);
            if (spriteFrame == nullptr) {
                ADD_FAILURE() << sheet << " / " << name << ": not in the sprite-frame cache";
                continue;
            }
            eng::Sprite* sprite = eng::Sprite::createWithSpriteFrame(spriteFrame);
            const eng::Size size = sprite->getContentSize();
            // Large frames are shrunk to fit the window, with a margin for filtering at edges.
            const float fit =
                std::min({1.0f, (kWidth - 4) / size.width, (kHeight - 4) / size.height});
            sprite->setScale(fit);
            sprite->setPosition(kWidth / 2.0f, kHeight / 2.0f);
            scene->addChild(sprite);
            frame();
            EXPECT_GT(changedPixels(sprite->getBoundingBox()), 0)
                << sheet << " / " << name << ": the frame's area is blank";
            sprite->removeFromParent();
        }
        // Atlases are large: drop each before the next is decoded.
        cache.removeSpriteFrames();
        eng::TextureCache::getInstance()->removeUnusedTextures();
        eng::AutoreleasePool::shared().drain();
    }
}

}  // namespace
}  // namespace platform::test
