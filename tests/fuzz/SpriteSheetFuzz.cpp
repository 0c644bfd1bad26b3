// Any text as a texture-packer sheet property list: reading must not crash, and every frame
// the cache takes lies inside its texture.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/files/PropertyList.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/SpriteSheet.h"
#include "engine/media/Texture2D.h"
#include "tests/fuzz/EngineFuzz.h"

namespace {

constexpr int kTextureSide = 256;

eng::Texture2D& texture() {
    static eng::Texture2D* const shared = [] {
        eng::Texture2D* blank = eng::Texture2D::createBlank(
            kTextureSide, kTextureSide, eng::Texture2D::PixelFormat::RGBA8888, eng::Color4B());
        blank->retain();
        return blank;
    }();
    return *shared;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // The brace forms on their own as well: they are where the numbers are read.
    eng::Rect rect;
    eng::Vec2 point;
    eng::Size sheetSize;
    if (eng::SpriteSheet::parseRect(text, rect) && (rect.size.width < 0 || rect.size.height < 0)) {
        std::abort();
    }
    eng::SpriteSheet::parsePoint(text, point);
    eng::SpriteSheet::parseSize(text, sheetSize);

    const eng::ValueMap root = eng::PropertyList::parseValueMap(text, "fuzz.plist");
    {
        std::string problem;
        const auto sheet = eng::SpriteSheet::fromValueMap(root, problem);
        eng::SpriteFrameCache cache;
        cache.addSpriteFramesWithDictionary(root, &texture(), "fuzz.plist");
        if (sheet && cache.getSpriteFrameCount() > 0) {
            for (const eng::SpriteSheetFrame& entry : sheet->frames) {
                const eng::SpriteFrame* frame = cache.findSpriteFrame(entry.name);
                if (frame == nullptr) {
                    continue;  // outside the texture, or replaced by an alias
                }
                const eng::Rect& inTexture = frame->getRect();
                if (inTexture.origin.x < 0 || inTexture.origin.y < 0 ||
                    inTexture.origin.x > kTextureSide || inTexture.origin.y > kTextureSide) {
                    std::abort();
                }
            }
        }
    }
    fuzz::endRun();
    return 0;
}
