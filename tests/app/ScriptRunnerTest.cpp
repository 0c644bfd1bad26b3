/*
 * Runs script text through parseScript and ScriptRunner against a one-button application, and
 * checks what reaches the application, what failures say and what is written out. The fixture
 * launches the application in a Harness and steps it once before a test body starts. Its run()
 * makes a new runner for each call, so a finger that is down or a clock that was set carries over
 * between calls without the runner. Tests that need a profile or a screenshot taker build their
 * own runner and set it up before running commands.
 */
#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "levels/SimpleGestureRecognizer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <vector>

namespace {

// Its class name is what "expect scene TitleScreen" matches, although the running scene is a plain
// eng::Scene with this layer as its child.
class TitleScreen : public eng::Layer {
public:
    static TitleScreen* create() { return eng::createObject<TitleScreen>(); }
};

// One screen with a button that counts its taps.
class ButtonApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override {
        eng::Scene* scene = eng::Scene::create();
        TitleScreen* screen = TitleScreen::create();
        scene->addChild(screen);
        eng::Node* button = eng::Node::create();
        button->setName("play");
        button->setTag(7);
        button->setContentSize({100, 50});
        button->setPosition(200, 100);
        screen->addChild(button);
        auto* listener = eng::EventListenerTouchOneByOne::create();
        // A tap counts when the finger goes down, not when it lifts, so a lone "down" on the
        // button already adds one.
        listener->onTouchBegan = [this, button](eng::Touch* touch, eng::Event*) {
            // In the button's own coordinates the rectangle starts at (0,0) and is 100 by 50, so
            // the check does not depend on where the button stands.
            const eng::Vec2 local = button->convertToNodeSpace(touch->getLocation());
            if (!eng::Rect(eng::Vec2(), button->getContentSize()).containsPoint(local)) {
                return false;
            }
            ++taps;
            return true;
        };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
            listener, button);
        eng::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++backgrounds; }
    void applicationWillEnterForeground() override {}

    int taps = 0;
    int backgrounds = 0;
};

class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() {
        auto app = std::make_unique<ButtonApplication>();
        // The plain pointer is taken before the move. Moving the unique_ptr hands over ownership
        // but leaves the application at the same address, so the tests can go on reading its
        // counters.
        application = app.get();
        harness = std::make_unique<eng::testing::Harness>(std::move(app));
        harness->launch();
        harness->step();
    }

    std::optional<ScriptFailure> run(const std::string& source) {
        const ParsedScript script = parseScript(source);
        // EXPECT rather than ASSERT, because the ASSERT macros need a function that returns void.
        EXPECT_EQ(script.error, "");
        ScriptRunner runner(*harness, out);
        return runner.run(script.commands);
    }

    ButtonApplication* application = nullptr;
    std::unique_ptr<eng::testing::Harness> harness;
    std::ostringstream out;
};

TEST_F(ScriptRunnerTest, TapsReachNodesFoundByNameTagOrPosition) {
    // Four taps but three counts: the last one, at 10 10, lies outside the button and must still
    // not be a failure.
    EXPECT_FALSE(run("tap name play\ntap tag 7\ntap 210 110\ntap 10 10\n").has_value());
    EXPECT_EQ(application->taps, 3);
}

TEST_F(ScriptRunnerTest, AGameThatHasEndedTakesNoMoreLines) {
    EXPECT_FALSE(run("tap name play\n").has_value());
    eng::Director::getInstance()->end();
    // "expect scene Nothing" would fail in a running game. No failure here, and a tap count that
    // stays at 1, show that the lines after the end were not carried out.
    EXPECT_FALSE(run("tap name play\nexpect scene Nothing\n").has_value());
    EXPECT_EQ(application->taps, 1);
    EXPECT_NE(out.str().find("the game ended before line 1"), std::string::npos);
}

TEST_F(ScriptRunnerTest, ExpectationsPassOrSayWhatWasFound) {
    EXPECT_FALSE(run("expect scene TitleScreen\nexpect node name play\n"
                     "expect no node tag 8\n")
                     .has_value());
    struct Case {
        std::string line;
        std::string message;
    };
    // Each line fails against the fixture's one screen: the button has a name and a tag but no
    // text or frame, no finger is down, and no profile or desktop host has been set up.
    const Case cases[] = {
        {"expect scene MainScreen", "expected scene MainScreen, found TitleScreen"},
        {"expect node text \"Play\"",
         "expected a node with text \"Play\", found none in the running scene (TitleScreen)"},
        {"expect no node name play",
         "expected no node with name \"play\", found Node tag=7 "
         "name=\"play\" pos=(200,100) size=(100,50)"},
        {"expect text play \"Go\"", "expected a label named \"play\", found a Node"},
        {"tap frame button.png", "no node with frame \"button.png\" to tap in the running scene"},
        {"up 3", "finger 3 is not down"},
        {"expect profile EnergyCount 50",
         "cannot check profile key \"EnergyCount\": the demo has no profile (only the game "
         "does)"},
        {"video watch", "rewarded videos need the game's desktop host; the demo has none"},
        {"expect notice \"Day 1\"",
         "videos and notices are the game's desktop host's; the demo has none"},
    };
    for (const Case& c : cases) {
        const std::optional<ScriptFailure> failure = run("step 1\n" + c.line + "\n");
        ASSERT_TRUE(failure.has_value()) << c.line;
        EXPECT_EQ(failure->line, 2) << c.line;
        EXPECT_EQ(failure->message, c.message) << c.line;
    }
}

TEST_F(ScriptRunnerTest, FingersTheClockAndTheLifecycleMove) {
    EXPECT_FALSE(run("down 2 210 110\nmove 2 220 120\n").has_value());
    // Finger 2 is still down from the previous run() call, although that call's runner is gone.
    const std::optional<ScriptFailure> twice = run("down 2 0 0\n");
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->message, "finger 2 is already down");
    EXPECT_FALSE(run("up 2\nbackground\nforeground\n").has_value());
    // The move to 220 120 and the lifting add no taps; only the first "down" counted, as the
    // refused second one never reached the button.
    EXPECT_EQ(application->taps, 1);
    EXPECT_EQ(application->backgrounds, 1);

    const std::int64_t before = harness->clock().nowSeconds();
    // A sign makes the clock command relative, and the check for exactly 3600 seconds more means
    // the command itself lets no further second pass.
    EXPECT_FALSE(run("clock +3600\n").has_value());
    EXPECT_EQ(harness->clock().nowSeconds(), before + 3600);
    // Without a sign the clock is set to that time, and advancing one second then gives 1001.
    EXPECT_FALSE(run("clock 1000\nadvance 1\n").has_value());
    EXPECT_EQ(harness->clock().nowSeconds(), 1001);
}

// Counts each kind of gesture and keeps the last one's value.
struct GestureLog : TGestureHandler {
    // A long press has no value to keep, so 0 is stored and only its count matters.
    void onGestureLongPress(TGestureLongPress*) override { add("long", 0.0f); }
    void onGesturePinch(TGesturePinch* gesture) override { add("pinch", gesture->getScale()); }
    void onGestureRotation(TGestureRotation* gesture) override {
        add("rotation", gesture->getRotation());
    }
    void onGestureSwipe(TGestureSwipe* gesture) override {
        add("swipe", static_cast<float>(gesture->getDirection()));
    }
    // Each report overwrites the last value of its kind, so after a pinch or a rotation the log
    // holds the final report.
    void add(const std::string& kind, float value) {
        ++counts[kind];
        last[kind] = value;
    }
    std::map<std::string, int> counts;
    std::map<std::string, float> last;
};

TEST_F(ScriptRunnerTest, GestureCommandsAreRecognisedAsTheGesturesTheyName) {
    eng::RefPtr<TSimpleGestureRecognizer> recognizer = TSimpleGestureRecognizer::create();
    recognizer->init();
    GestureLog gestures;
    recognizer->setGestureHandler(&gestures);
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // The callbacks hold references to this test's locals, which is why the listener is removed
    // before the test ends.
    listener->onTouchBegan = [&](eng::Touch* touch, eng::Event* event) {
        recognizer->onTouchBegan(touch, event);
        // The touch is claimed whatever the recognizer answers, so that its moves and its end are
        // passed on here too.
        return true;
    };
    listener->onTouchMoved = [&](eng::Touch* touch, eng::Event* event) {
        recognizer->onTouchMoved(touch, event);
    };
    listener->onTouchEnded = [&](eng::Touch* touch, eng::Event* event) {
        recognizer->onTouchEnded(touch, event);
    };
    // The listener is tied to no node, so gestures are seen anywhere on the screen, and no node's
    // removal would take it away.
    harness->eventDispatcher().addEventListenerWithFixedPriority(listener, -1);

    // From y 300 to y 100 counts as a swipe down, so y grows upwards. The swipe must not be taken
    // for a long press as well, even after another half second.
    ASSERT_FALSE(run("swipe 400 300 400 100\nadvance 0.5\n").has_value());
    EXPECT_EQ(gestures.counts["swipe"], 1);
    EXPECT_EQ(gestures.last["swipe"], TGestureSwipe::kDown);
    EXPECT_EQ(gestures.counts["long"], 0);

    ASSERT_FALSE(run("longpress 400 300\n").has_value());
    EXPECT_EQ(gestures.counts["long"], 1);

    // The fingers' distance goes from 100 to 200, so the scale ends at 200 / 100 = 2. More than
    // one report is expected, and the last one must hold the whole change rather than that of a
    // single step.
    ASSERT_FALSE(run("pinch 400 300 100 200\n").has_value());
    EXPECT_GT(gestures.counts["pinch"], 1);
    EXPECT_NEAR(gestures.last["pinch"], 2.0f, 1e-4f);

    ASSERT_FALSE(run("rotate 400 300 50 90\n").has_value());
    EXPECT_GT(gestures.counts["rotation"], 1);
    // A counter-clockwise turn: the recognizer counts clockwise turns as positive.
    EXPECT_NEAR(gestures.last["rotation"], -90.0f, 0.01f);
    // The two-finger commands must lift both fingers, or a later "down" would be refused as
    // already down.
    EXPECT_FALSE(harness->isFingerDown(0) || harness->isFingerDown(1));
    harness->eventDispatcher().removeEventListener(listener);
    // The log is declared after the recognizer and so destroyed before it; clearing the handler
    // keeps the recognizer from pointing at a log that is gone.
    recognizer->setGestureHandler(nullptr);
}

TEST_F(ScriptRunnerTest, FilesAreLookedForInTheWritableDirectory) {
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // script looks for it.
    std::ofstream(harness->writablePath() + "saved.plist") << "x";
    EXPECT_FALSE(run("expect file saved.plist\n").has_value());
    const std::optional<ScriptFailure> missing = run("expect file other.plist\n");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->message, "expected file other.plist, found none at " +
                                    harness->writablePath() + "other.plist");
}

TEST_F(ScriptRunnerTest, AFileLineIsLookedForByWhatItContains) {
    std::ofstream(harness->writablePath() + "host.log") << "ads video shown\nads video skipped\n";
    // Part of a line is enough: "video skipped" is found within "ads video skipped".
    EXPECT_FALSE(run("expect file host.log \"video skipped\"\n").has_value());
    const std::optional<ScriptFailure> missing = run("expect file host.log \"watched\"\n");
    ASSERT_TRUE(missing.has_value());
    // The newline that ends the file does not start a third line.
    EXPECT_EQ(missing->message,
              "expected a line with \"watched\" in host.log, found none among its 2 lines");
}

TEST_F(ScriptRunnerTest, ProfileValuesReadAsTheirKindWritesThem) {
    struct Case {
        eng::Value stored;
        std::string text;
        bool reads;
    };
    // Numbers are compared by value, so 50 reads as "50.0". The stored float 0.1f is not exactly
    // the double 0.1, yet it must read as "0.1". A boolean reads as its word and not as 1, strings
    // are case-sensitive, and an empty value reads as "none" but not as empty text.
    const Case cases[] = {
        {eng::Value(50), "50", true},
        {eng::Value(50), "50.0", true},
        {eng::Value(50), "51", false},
        {eng::Value(50), "fifty", false},
        {eng::Value(static_cast<unsigned char>(3)), "3", true},
        {eng::Value(0.1f), "0.1", true},
        {eng::Value(60.5), "60.5", true},
        {eng::Value(60.5), "60", false},
        {eng::Value(true), "true", true},
        {eng::Value(true), "1", false},
        {eng::Value("en"), "en", true},
        {eng::Value("en"), "EN", false},
        {eng::Value(), "none", true},
        {eng::Value(), "", false},
        {eng::Value(eng::ValueVector{eng::Value(1)}), "vector [integer 1]", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptRunner::profileValueReads(c.stored, c.text), c.reads)
            << c.stored.getDescription() << " as '" << c.text << "'";
    }
}

TEST_F(ScriptRunnerTest, AFailedProfileExpectationSaysWhatTheProfileHolds) {
    const ParsedScript script = parseScript(
        "step 1\nexpect profile GemsCount 7\n"
        "expect profile Missing 0\n");
    ScriptRunner runner(*harness, out);
    // The lookup stands in for a profile with one key. An empty Value is how it tells the runner
    // that a key does not exist.
    runner.setGame(nullptr, [](const std::string& key) {
        return key == "GemsCount" ? eng::Value(12) : eng::Value();
    });
    std::optional<ScriptFailure> failure = runner.run(script.commands);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->line, 2);
    EXPECT_EQ(failure->message, "expected profile key \"GemsCount\" to read 7, found integer 12");
    failure = runner.run({script.commands[2]});
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->line, 3);
    EXPECT_EQ(failure->message,
              "expected profile key \"Missing\" to read 0, found none (the profile has no such "
              "key)");
}

TEST_F(ScriptRunnerTest, DumpWritesTheSceneTree) {
    EXPECT_FALSE(run("dump\n").has_value());
    // Equality, not just containment: the runner may add nothing of its own around the tree.
    EXPECT_EQ(out.str(), harness->dumpTree());
    EXPECT_NE(out.str().find("TitleScreen"), std::string::npos);
}

// Records, frame by frame, whether the runner had the screen's drawing on.
class FrameLog : public eng::Renderer {
public:
    // Keeps a reference, not a copy, so each frame records the flag as it stands when that frame
    // begins.
    explicit FrameLog(const bool& drawing) : drawing_(drawing) {}
    void beginFrame(const eng::Size& designSize) override {
        Renderer::beginFrame(designSize);
        drawn.push_back(drawing_);
    }
    std::vector<bool> drawn;

private:
    const bool& drawing_;
};

TEST_F(ScriptRunnerTest, OnlyTheFramesAScreenshotShowsAreDrawn) {
    bool drawing = true;
    auto log = std::make_unique<FrameLog>(drawing);
    // Taken before the move below, after which the director owns the renderer and log is null.
    FrameLog& frames = *log;
    // Logging starts with this renderer, so the fixture's first step is not among the numbered
    // frames.
    eng::Director::getInstance()->setRenderer(std::move(log));
    const ParsedScript script = parseScript(
        "step 5\nscreenshot a.png\n"
        // Taps and expectations step no frame: the last frame of the step is the picture.
        "step 3\ntap 1 1\nexpect scene TitleScreen\nscreenshot b.png\n"
        "advance 0.05\nstep 2\nscreenshot c.png\nscreenshot d.png\n"
        // A gesture draws all of its frames.
        "drag 0 0 10 10 0.05\nscreenshot e.png\n"
        "step 2\n");
    ASSERT_EQ(script.error, "");
    ScriptRunner runner(*harness, out);
    std::vector<std::size_t> shotsAfterFrames;
    runner.setScreenshotTaker(
        [&](const std::string&, std::string&) {
            // By the time a picture is taken the runner must have switched drawing off again; the
            // drawn frame is already there.
            EXPECT_FALSE(drawing);
            // The number of frames begun so far tells after which frame the picture was taken.
            shotsAfterFrames.push_back(frames.drawn.size());
            return true;
        },
        [&](bool draw) { drawing = draw; });
    // Starting from off, a frame can only be logged as drawn if the runner switched drawing on
    // through its callback.
    drawing = false;
    EXPECT_FALSE(runner.run(script.commands).has_value());
    std::vector<std::size_t> drawnFrames;
    for (std::size_t frame = 0; frame < frames.drawn.size(); ++frame) {
        if (frames.drawn[frame]) {
            drawnFrames.push_back(frame);
        }
    }
    // Frames 0 to 4 are step 5, 5 to 7 step 3, 8 to 10 the advance of 0.05 seconds, 11 and 12 step
    // 2, 13 to 15 the drag, and 16 and 17 the last step: 18 in all.
    EXPECT_EQ(frames.drawn.size(), 18u);
    // Drawn are the last frame before a.png (4), before b.png (7) and before c.png (12), then the
    // whole drag. The closing step has no screenshot after it, so 16 and 17 stay undrawn.
    EXPECT_EQ(drawnFrames, (std::vector<std::size_t>{4, 7, 12, 13, 14, 15}));
    // The pictures c.png and d.png both come after 13 frames: two screenshots in a row share one
    // drawn frame.
    EXPECT_EQ(shotsAfterFrames, (std::vector<std::size_t>{5, 8, 13, 13, 16}));
}

}  // namespace
