/*
 * Checks, row by row, which SDL blend modes chooseBlendMode picks for a pair of GL-style source
 * and destination factors.
 */
#include "platform/SdlBlendMode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// Uses the same factors for colour and alpha, both added, so an expected mode equals the chosen
// one only if that treats the two alike.
SDL_BlendMode custom(SDL_BlendFactor src, SDL_BlendFactor dst) {
    return SDL_ComposeCustomBlendMode(src, dst, SDL_BLENDOPERATION_ADD, src, dst,
                                      SDL_BLENDOPERATION_ADD);
}

TEST(SdlBlendModeTest, TheGameBlendFunctionsMapToSdlModes) {
    using namespace eng::blend;
    // `exact` reproduces the factors; `fallback` is a built-in SDL mode. The two agree where a
    // built-in mode already fits, as for {ONE, ZERO}, and differ where the exact mode has to be
    // composed, as for {ONE, ONE}.
    struct Case {
        eng::BlendFunc blend;
        SDL_BlendMode exact;
        SDL_BlendMode fallback;
    };
    const Case cases[] = {
        {{SRC_ALPHA, ONE_MINUS_SRC_ALPHA}, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND},
        {{SRC_ALPHA, ONE}, SDL_BLENDMODE_ADD, SDL_BLENDMODE_ADD},
        {{ONE, ZERO}, SDL_BLENDMODE_NONE, SDL_BLENDMODE_NONE},
        {{ONE, ONE_MINUS_SRC_ALPHA},
         custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA),
         SDL_BLENDMODE_BLEND},
        {{DST_COLOR, ONE},
         custom(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ONE),
         SDL_BLENDMODE_ADD},
        {{ONE, ONE}, custom(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE), SDL_BLENDMODE_ADD},
        {{DST_COLOR, ZERO},
         custom(SDL_BLENDFACTOR_DST_COLOR, SDL_BLENDFACTOR_ZERO),
         SDL_BLENDMODE_MOD},
        // Not a GL factor: drawn as ordinary alpha blending.
        {{0x9999, ONE_MINUS_SRC_ALPHA}, SDL_BLENDMODE_BLEND, SDL_BLENDMODE_BLEND},
    };
    for (const Case& c : cases) {
        const SdlBlendChoice choice = chooseBlendMode(c.blend);
        // Hexadecimal, so a failing row shows its factors as the table writes them, such as 9999.
        EXPECT_EQ(choice.exact, c.exact) << std::hex << c.blend.src << "/" << c.blend.dst;
        EXPECT_EQ(choice.fallback, c.fallback) << std::hex << c.blend.src << "/" << c.blend.dst;
    }
}

}  // namespace
}  // namespace platform
