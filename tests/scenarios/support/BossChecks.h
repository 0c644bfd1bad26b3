#pragma once

#include <gtest/gtest.h>

#include "engine/nodes/Sprite.h"
#include "levels/LevelScreen.h"

namespace scenario {

// The boss pattern on entry: a boss slot whose actions count is stored and shown on the boss
// counter (`shown` is what the counter reads).
inline void expectBossCounterReady(const Bolo::LevelScreen& level, int actions, int shown) {
    EXPECT_TRUE(level.getIsBoss());
    EXPECT_EQ(level.getActionsCount(), actions);
    ASSERT_NE(level.getCounterSprite(), nullptr);
    EXPECT_TRUE(level.getCounterSprite()->isVisible());
    EXPECT_EQ(shown, actions);
}

}  // namespace scenario
