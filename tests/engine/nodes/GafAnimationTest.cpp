/*
 * Drives GafAnimation through the Director's main loop in steps of 1/60 s and checks which frame
 * shows, when a sequence ends, and what start, stop, pause and a change of sequence do to the
 * running time. The fixture writes a frame sheet and, on request, a descriptor into a temporary
 * resource root, puts the animation on the running scene and collects the names passed to the end
 * callback. At the default 10 fps a frame lasts six ticks, and most tick counts in the tests
 * follow from that.
 */
#include "engine/nodes/GafAnimation.h"

#include "engine/base/Director.h"
#include "engine/base/GLView.h"
#include "engine/files/FileUtils.h"
#include "engine/media/GafAsset.h"
#include "engine/nodes/Scene.h"
#include "tests/engine/support/GafFiles.h"
#include "tests/engine/support/RecordingRenderer.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/WarningCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using eng::GafAnimation;
using eng::Rect;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// 30 frames "f0.png" … "f29.png"; "start" is frames 0–9, "cycle" 10–19, "tail" 25–29.
class GafAnimationTest : public ::testing::Test {
protected:
    // The resource root has to be set before anything is loaded from it. The 200 by 30 sheet holds
    // the thirty frames in ten columns and three rows of 20 by 10.
    void SetUp() override {
        eng::FileUtils::getInstance().setResourceRoot(root.withSlash());
        ASSERT_TRUE(eng::test::writePng((root.path() / "flip.png").string(), 200, 30));
        root.write("flip.plist", eng::test::numberedFrameSheet(30));
        auto* director = eng::Director::getInstance();
        director->setOpenGLView(eng::GLView::createWithRect("test", Rect(0, 0, 480, 320)));
        scene = eng::Scene::create();
        director->runWithScene(scene);
        tick();
    }
    void TearDown() override {
        eng::Director::destroyInstance();
        eng::FileUtils::destroyInstance();
        eng::AutoreleasePool::shared().drain();
    }

    // On the stage, with every sequence-end recorded in `ended`.
    GafAnimation* animation(int fps = 10) {
        eng::test::GafText text;
        text.fps = "<real>" + std::to_string(fps) + "</real>";
        text.frames = eng::test::numberedFrames(30);
        // The second index is exclusive: "start" is given 0 and 10 and shows frames 0 to 9.
        text.sequences = "<dict>" + eng::test::sequenceEntry("start", 0, 10) +
                         eng::test::sequenceEntry("cycle", 10, 20) +
                         eng::test::sequenceEntry("tail", 25, 30) + "</dict>";
        // The fps is part of the name, so animations of different speeds in one test have separate
        // descriptors.
        const std::string name = "share/anim_" + std::to_string(fps) + ".gaf";
        root.write(name, text.plist());
        GafAnimation* made = GafAnimation::create(name);
        EXPECT_NE(made, nullptr) << warnings.text();
        // EXPECT_NE does not leave the function, so null is tested again before the pointer is
        // used.
        if (made != nullptr) {
            made->setSequenceEndCallback(
                [this](GafAnimation*, const std::string& sequence) { ended.push_back(sequence); });
            scene->addChild(made);
        }
        return made;
    }
    static void tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            eng::Director::getInstance()->mainLoop(1.0f / 60.0f);
        }
    }

    test_common::TemporaryDirectory root;
    eng::test::WarningCapture warnings;
    eng::Scene* scene = nullptr;
    std::vector<std::string> ended;
};

TEST_F(GafAnimationTest, FrameKOfASequenceShowsAtKOverTheDescriptorsFps) {
    for (int fps : {10, 24, 30, 60}) {
        ended.clear();
        GafAnimation* anim = animation(fps);
        ASSERT_NE(anim, nullptr);
        anim->playSequence("start");
        // The tick in which the ten frames have all been shown.
        const int endTick = (10 * 60 + fps - 1) / fps;
        // After n ticks n / 60 s have passed, so frame n * fps / 60 shows, rounded down. At 24 fps
        // tick 2 gives 48 / 60 = 0 and tick 3 gives 72 / 60 = 1, and the ten frames are over at
        // tick 25. Starting at n = 0 also checks the state before the first tick.
        for (int n = 0; n < endTick; ++n) {
            ASSERT_EQ(anim->getCurrentFrameIndex(), static_cast<std::size_t>(n * fps / 60))
                << fps << " fps, tick " << n;
            ASSERT_TRUE(ended.empty()) << fps << " fps, tick " << n;
            ASSERT_FALSE(anim->isFinished());
            tick();
        }
        EXPECT_THAT(ended, ElementsAre("start")) << fps << " fps";
        EXPECT_TRUE(anim->isFinished());
        EXPECT_FALSE(anim->isPlaying());
        EXPECT_EQ(anim->getCurrentFrameIndex(), 9u) << "the last frame stays";
        // Further ticks must neither report the end a second time nor move off the last frame.
        tick(30);
        EXPECT_EQ(ended.size(), 1u);
        EXPECT_EQ(anim->getCurrentFrameIndex(), 9u);
    }
}

TEST_F(GafAnimationTest, ALoopedSequenceStartsOverAtEachEndAndNeverFinishes) {
    GafAnimation* anim = animation();
    anim->playSequence("cycle", true);
    // 59 ticks are nine full frames and five ticks of the tenth, so 19 still shows; the sixtieth
    // wraps to 10 and reports the end.
    tick(59);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 19u);
    tick();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10u);
    EXPECT_THAT(ended, ElementsAre("cycle"));
    EXPECT_FALSE(anim->isFinished());
    EXPECT_TRUE(anim->isPlaying());
    tick(6);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 11u);
    tick(54);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10u);
    EXPECT_THAT(ended, ElementsAre("cycle", "cycle"));
    EXPECT_FALSE(anim->isFinished());
}

TEST_F(GafAnimationTest, TheEndCallbackMayStartTheNextSequenceAtOnce) {
    GafAnimation* anim = animation();
    std::vector<std::string> seen;
    // The callback runs inside the tick that ends "start", so what it sets has to survive the rest
    // of that tick: the finished state of the old run must not land on the freshly started
    // "cycle".
    anim->setSequenceEndCallback([&seen](GafAnimation* self, const std::string& sequence) {
        seen.push_back(sequence);
        if (sequence == "start") {
            self->stop();
            self->playSequence("cycle", true);
        }
    });
    anim->playSequence("start");
    tick(60);
    EXPECT_THAT(seen, ElementsAre("start"));
    EXPECT_EQ(anim->getSequenceName(), "cycle");
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10u);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(anim->isFinished());
    // The new sequence counts from the tick that started it.
    tick(5);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10u);
    tick();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 11u);
    tick(54);
    EXPECT_THAT(seen, ElementsAre("start", "cycle"));

    anim->setSequenceEndCallback({});
    tick(60);
    EXPECT_EQ(seen.size(), 2u);
}

// Restarts its animation from its own update, which runs before the animation's.
class Restarter : public eng::Node {
public:
    static Restarter* create(GafAnimation* target) {
        auto* node = new Restarter();
        node->init();
        node->autorelease();
        node->target_ = target;
        node->scheduleUpdateWithPriority(-1);
        return node;
    }
    // One shot: it disarms itself before the restart, so later ticks leave the animation alone.
    void update(float /*dt*/) override {
        if (armed) {
            armed = false;
            target_->start();
        }
    }
    bool armed = false;

private:
    // Not retained here, so the animation has to outlive the ticks in which this node is armed.
    GafAnimation* target_ = nullptr;
};

TEST_F(GafAnimationTest, AStartInsideATickIsFirstAdvancedByTheNextTick) {
    GafAnimation* anim = animation();
    anim->playSequence("cycle", true);
    Restarter* restarter = Restarter::create(anim);
    scene->addChild(restarter);
    tick(9);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 11u);
    restarter->armed = true;
    // The restart comes first in this tick and the animation's own update follows in the same one.
    // Were that update counted, frame 11 would show after five more ticks instead of six.
    tick();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10u);
    tick(5);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10u);
    tick();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 11u);
}

TEST_F(GafAnimationTest, SettingASequenceShowsItsFirstFrameUntilItStarts) {
    GafAnimation* anim = animation();
    ASSERT_TRUE(anim->setSequence("tail"));
    EXPECT_EQ(anim->getCurrentFrameIndex(), 25u) << "indexes count in the whole timeline";
    EXPECT_FALSE(anim->isPlaying());
    tick(30);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 25u);
    // Started later, from a schedule, it counts from then.
    anim->scheduleOnce([anim](float) { anim->start(); }, 0.0f, "start_later");
    tick();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 25u);
    tick(6);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 26u);
    // 6 + 24 are the 30 ticks that the five frames of "tail" last; the tick that ran the scheduled
    // start is not among them.
    tick(24);
    EXPECT_TRUE(anim->isFinished());
    EXPECT_EQ(anim->getCurrentFrameIndex(), 29u);
}

TEST_F(GafAnimationTest, StartedAndPausedAtOnceItHoldsTheFirstFrame) {
    GafAnimation* anim = animation();
    anim->setSequence("start");
    anim->start();
    anim->pause();
    tick(100);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0u);
    EXPECT_TRUE(anim->isPaused());
    EXPECT_FALSE(anim->isFinished());
    EXPECT_TRUE(ended.empty());

    // Playing another sequence runs again.
    anim->playSequence("cycle", true);
    EXPECT_FALSE(anim->isPaused());
    EXPECT_EQ(anim->getCurrentFrameIndex(), 10u);
    tick(12);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 12u);
    anim->pause();
    tick(30);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 12u);
    // Paused ticks do not count: 12 before the pause and 6 after it make 18, three frames into
    // "cycle".
    anim->resume();
    tick(6);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 13u);
}

TEST_F(GafAnimationTest, WithoutASequenceStartPlaysTheWholeTimelineOnce) {
    GafAnimation* anim = animation();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0u);
    anim->start();
    // 113 ticks are 18 frames and five ticks, 114 are exactly 19 frames, and 66 more complete the
    // 180 ticks of all thirty.
    tick(113);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 18u);
    tick();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 19u);
    tick(66);
    EXPECT_TRUE(anim->isFinished());
    EXPECT_EQ(anim->getCurrentFrameIndex(), 29u);
    EXPECT_THAT(ended, ElementsAre(""));
}

TEST_F(GafAnimationTest, StopHoldsTheFrameAndStartBeginsTheSequenceAgain) {
    GafAnimation* anim = animation();
    anim->playSequence("start");
    tick(18);
    anim->stop();
    EXPECT_FALSE(anim->isPlaying());
    // Sixty ticks would be enough to finish the ten frames if time ran on after stop.
    tick(60);
    EXPECT_EQ(anim->getCurrentFrameIndex(), 3u);
    EXPECT_TRUE(ended.empty());
    anim->start();
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0u);
    tick(60);
    EXPECT_TRUE(anim->isFinished());
    anim->start();
    EXPECT_FALSE(anim->isFinished()) << "a new run has not reached the end";
}

TEST_F(GafAnimationTest, AnUnknownSequenceIsWarnedAboutAndChangesNothing) {
    GafAnimation* anim = animation();
    EXPECT_FALSE(anim->playSequence("nope"));
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_THAT(warnings.lines()[0], HasSubstr("\"share/anim_10.gaf\""));
    EXPECT_THAT(warnings.lines()[0], HasSubstr("\"nope\""));
    tick(30);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->getCurrentFrameIndex(), 0u);

    anim->playSequence("cycle", true);
    // A refused sequence must leave the running one and its time alone: six ticks after its start
    // "cycle" has moved from 10 to 11.
    EXPECT_FALSE(anim->setSequence("nope"));
    tick(6);
    EXPECT_EQ(anim->getSequenceName(), "cycle");
    EXPECT_EQ(anim->getCurrentFrameIndex(), 11u);
}

TEST_F(GafAnimationTest, AMissingDescriptorGivesNoAnimationAndOneWarning) {
    EXPECT_EQ(GafAnimation::create("share/absent.gaf"), nullptr);
    ASSERT_EQ(warnings.lines().size(), 1u) << warnings.text();
    EXPECT_THAT(warnings.lines()[0], HasSubstr("\"share/absent.gaf\""));
}

TEST_F(GafAnimationTest, TheFrameIsDrawnCentredInTheDescriptorsSize) {
    auto recording = std::make_unique<eng::test::RecordingRenderer>();
    // Bound before the move; the Director owns the recorder, so the reference holds until the
    // renderer is replaced or the Director destroyed.
    eng::test::RecordingRenderer& renderer = *recording;
    eng::Director::getInstance()->setRenderer(std::move(recording));
    GafAnimation* anim = animation();
    anim->setPosition(200, 100);
    EXPECT_EQ(anim->getContentSize(), eng::Size(100, 50));
    // The box is centred on the position: 200 - 100 / 2 = 150 and 100 - 50 / 2 = 75.
    EXPECT_EQ(anim->getBoundingBox(), Rect(150, 75, 100, 50));

    anim->setSequence("cycle");
    tick();
    ASSERT_EQ(renderer.sprites.size(), 1u);
    // The 20 by 10 frame sits in the middle of the 100 by 50 node: (100 - 20) / 2 = 40 and (50 -
    // 10) / 2 = 20.
    EXPECT_EQ(renderer.sprites[0].quad, Rect(40, 20, 20, 10));
    EXPECT_EQ(renderer.sprites[0].textureRect, Rect(0, 10, 20, 10));  // f10.png
    EXPECT_FALSE(renderer.sprites[0].flippedX);

    anim->setFlippedX(true);
    // The recorder adds up sprites from frame to frame, so the list is emptied before the next
    // one.
    renderer.sprites.clear();
    tick();
    ASSERT_EQ(renderer.sprites.size(), 1u);
    EXPECT_TRUE(renderer.sprites[0].flippedX);
    EXPECT_EQ(renderer.sprites[0].quad, Rect(40, 20, 20, 10));
    EXPECT_EQ(anim->getBoundingBox(), Rect(150, 75, 100, 50)) << "flips leave the box";
    EXPECT_THAT(anim->describe(), HasSubstr("sequence=\"cycle\" frame=10 \"f10.png\""));
}

}  // namespace
