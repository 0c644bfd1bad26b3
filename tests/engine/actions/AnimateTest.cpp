/*
 * Checks which picture a sprite shows on each frame while an animation plays, and what it shows
 * once the animation ends. The fixture cuts a blank texture into eight pictures, registers them by
 * name, and gives the sprite a separate original picture. Tests then translate the sprite's
 * current picture back into an index, so a whole run reads as a list of numbers. They cover delay
 * units, loops, empty animations, restoring the original, easing, endless repeats, reversal and
 * lookup by name.
 */
#include "ActionTestSupport.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/Animate.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/media/Animation.h"
#include "engine/media/AnimationFrame.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/Texture2D.h"
#include "engine/nodes/Sprite.h"
#include "tests/engine/support/WarningCapture.h"

#include <utility>

namespace eng::testing_support {
namespace {

class AnimateTest : public ActionTest {
protected:
    void SetUp() override {
        // Has to come first, as it creates the director and the scene that the sprite is added to
        // below.
        ActionTest::SetUp();
        texture = Texture2D::createBlank(64, 8, Texture2D::PixelFormat::RGBA8888, Color4B());
        for (int i = 0; i < 8; ++i) {
            // Cells are 8 wide and side by side: picture 3 covers x from 24 to 32, and the eighth
            // ends at the texture's width of 64.
            SpriteFrame* picture = SpriteFrame::createWithTexture(texture, Rect(8.0f * i, 0, 8, 8));
            SpriteFrameCache::getInstance()->addSpriteFrame(picture,
                                                            "walk_" + std::to_string(i) + ".png");
            frames.push_back(picture);
        }
        // Kept out of `frames`, so shown() gives -1 while the sprite has it.
        original = SpriteFrame::createWithTexture(texture, Rect(0, 0, 2, 2));
        sprite = Sprite::createWithSpriteFrame(original);
        scene->addChild(sprite);
    }

    // Which of `frames` the sprite shows; -1 for any other picture.
    int shown() const {
        for (std::size_t i = 0; i < frames.size(); ++i) {
            // Compares pointers, so a different frame object with the same rectangle would not
            // count as a match.
            if (sprite->getSpriteFrame() == frames[i]) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    std::vector<int> shownOverFrames(int count) {
        std::vector<int> result;
        for (int i = 0; i < count; ++i) {
            // Steps before reading, so element 0 is the picture after the first frame.
            step();
            result.push_back(shown());
        }
        return result;
    }
    std::vector<SpriteFrame*> firstFrames(std::size_t count) const {
        // Expects a count of at most frames.size(), which is 8; a larger one would run past the
        // end.
        return {frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(count)};
    }

    Texture2D* texture = nullptr;
    std::vector<SpriteFrame*> frames;
    SpriteFrame* original = nullptr;
    Sprite* sprite = nullptr;
};

TEST_F(AnimateTest, FrameKShowsFromKTimesTheDelayAndTheLastOneStays) {
    // Two 60 Hz frames per picture.
    Animation* animation = Animation::createWithSpriteFrames(firstFrames(4), 1.0f / 30.0f);
    EXPECT_DOUBLE_EQ(animation->getDuration(), 4.0 * (1.0f / 30.0f));
    auto* animate = Animate::create(animation);
    sprite->runAction(Sequence::create(animate, CallFunc::create(logger("done"))));
    // Starting the action leaves the picture alone until the first step.
    EXPECT_EQ(shown(), -1);
    // Frame n is at n / 60 s and shows picture n / 2, rounded down: frame 1 gives 0, frames 2 and
    // 3 give 1. All four pictures are over at frame 8, and the last one stays.
    EXPECT_EQ(shownOverFrames(10), (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 3, 3, 3}));
    EXPECT_EQ(log, (std::vector<std::string>{"done@8"}));
    EXPECT_EQ(sprite->getSpriteFrameName(), "walk_3.png");
}

TEST_F(AnimateTest, DelayUnitsSetEachFramesShareAndLoopsRepeatTheFrames) {
    Animation* animation = Animation::create(
        {AnimationFrame::create(frames[0], 1), AnimationFrame::create(frames[1], 2),
         AnimationFrame::create(frames[2], 1)},
        0.05f, 2);
    EXPECT_FLOAT_EQ(animation->getTotalDelayUnits(), 4.0f);
    auto* animate = Animate::create(animation);
    // One loop is 4 units of 0.05 s, or 0.2 s, and two loops make 0.4 s. That is 24 frames, so the
    // 25th sample shows the picture left after the end.
    EXPECT_FLOAT_EQ(animate->getDuration(), 0.4f);
    sprite->runAction(animate);
    const std::vector<int> seen = shownOverFrames(25);
    // Frame n of the test is at n / 60 s: starts at 0, 0.05 and 0.15 s, then again from 0.2 s.
    const std::vector<std::pair<int, int>> expected = {{1, 0},  {2, 0},  {3, 1},  {8, 1},
                                                       {9, 2},  {11, 2}, {12, 0}, {14, 0},
                                                       {15, 1}, {21, 2}, {24, 2}, {25, 2}};
    for (const auto& [n, index] : expected) {
        // Frames count from 1 and the vector from 0.
        EXPECT_EQ(seen[static_cast<std::size_t>(n - 1)], index) << "frame " << n;
    }
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, AnAnimationWithoutFramesEndsAtOnceAndLeavesThePicture) {
    Animation* empty = Animation::createWithSpriteFrames({}, 1.0f / 30.0f);
    auto* animate = Animate::create(empty);
    EXPECT_EQ(animate->getDuration(), 0.0f);
    EXPECT_EQ(empty->getFirstSpriteFrame(), nullptr);
    // With a duration of 0 the next call runs in the first frame, and there is no picture to
    // replace the original with.
    sprite->runAction(Sequence::create(animate, CallFunc::create(logger("done"))));
    step();
    EXPECT_EQ(log, (std::vector<std::string>{"done@1"}));
    EXPECT_EQ(sprite->getSpriteFrame(), original);
}

TEST_F(AnimateTest, TheOriginalFrameComesBackOnlyWhenTheAnimationAsks) {
    Animation* animation = Animation::createWithSpriteFrames(firstFrames(2), 1.0f / 30.0f);
    animation->setRestoreOriginalFrame(true);
    sprite->runAction(Animate::create(animation));
    // The second picture shows on frames 2 and 3 only. Frame 4 ends the animation, and the
    // original replaces it in that same frame.
    EXPECT_EQ(shownOverFrames(4), (std::vector<int>{0, 1, 1, -1}));
    EXPECT_EQ(sprite->getSpriteFrame(), original);
}

TEST_F(AnimateTest, EasedAndRepeatedAnimationsLandOnWholeFrames) {
    // Held by a handle because two actions on two sprites use it in turn, with frames stepped in
    // between.
    RefPtr<Animation> animation = Animation::createWithSpriteFrames(firstFrames(3), 0.1f);
    sprite->runAction(EaseOut::create(Animate::create(animation.get()), 2.0f));
    // 3 * 0.1 s is 18 frames. The eased time must end on the last picture and not wrap to the
    // first.
    step(18);
    EXPECT_EQ(shown(), 2);

    Sprite* looping = Sprite::create();
    scene->addChild(looping);
    looping->runAction(RepeatForever::create(Animate::create(animation.get())));
    std::vector<std::string> names;
    for (int i = 0; i < 4; ++i) {
        // Samples at each change of picture. After 18 frames the cycle is complete, and the sprite
        // already shows the first picture of the next one.
        step(6);
        names.push_back(looping->getSpriteFrameName());
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"walk_1.png", "walk_2.png", "walk_0.png", "walk_1.png"}));
}

TEST_F(AnimateTest, ReverseAndNamesBuildTheExpectedFrameLists) {
    // Must exist before the lookup below, whose unknown name is skipped with exactly one warning.
    eng::test::WarningCapture warnings;
    Animation* named = Animation::createWithSpriteFrameNames(
        {"walk_5.png", "walk_6.png", "no_such_frame.png", "walk_7.png"}, 0.1f);
    ASSERT_EQ(named->getFrameCount(), 3u);
    EXPECT_EQ(named->getFirstSpriteFrame(), frames[5]);
    EXPECT_EQ(warnings.lines().size(), 1u) << warnings.text();

    Animate* backwards = Animate::create(named)->reverse();
    ASSERT_NE(backwards, nullptr);
    sprite->runAction(backwards);
    step();
    // The reversed list is 7, 6, 5, so it opens with the picture that came last.
    EXPECT_EQ(shown(), 7);
    // No animation means no action: create() returns null rather than an empty one.
    EXPECT_EQ(Animate::create(nullptr), nullptr);
}

}  // namespace
}  // namespace eng::testing_support
