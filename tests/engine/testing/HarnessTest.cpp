/*
 * Tests the harness that runs the engine without a device: launch and teardown, the simulated
 * clock, touches, keys, input filtering, node searches and film playback. The main fixture boots a
 * small application that notes what it saw in a record owned by the test, builds a scene with a
 * button and a popup, and steps one frame. Tests then drive the harness and compare its effects
 * with the record or with a log filled by listeners. Time passes only through stepped or advanced
 * frames, so the expected times can be given as frame counts.
 */
#include "engine/testing/Harness.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchAllAtOnce.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/VideoPlayer.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using eng::Vec2;
using eng::testing::Harness;
using eng::testing::HarnessOptions;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What the application saw, kept outside it because the harness destroys it.
struct Record {
    // Lifecycle calls in the order they came, ending with "destroyed" once the harness is gone.
    std::vector<std::string> calls;
    eng::Size frameSize;
    eng::Size designSize;
    std::string language;
    // Empty until the launch stores what the application was given.
    std::optional<long> seed;
    std::int64_t clockSeconds = 0;
    std::string writablePath;
    std::string resourceRoot;
};

// Launches into a scene with a screen layer (z 1) holding a button, and a popup layer (z 2).
class RecordingApp : public eng::Application {
public:
    explicit RecordingApp(Record& record) : record_(record) {}
    // Writes to the record during destruction, so the record has to outlive the application.
    ~RecordingApp() override { record_.calls.push_back("destroyed"); }

    // Reads the settings during the launch itself, which proves that the harness had them in place
    // before the application started. The scene is built afterwards.
    bool applicationDidFinishLaunching() override {
        record_.calls.push_back("launch");
        eng::GLView* view = eng::Director::getInstance()->getOpenGLView();
        record_.frameSize = view->getFrameSize();
        record_.designSize = view->getDesignResolutionSize();
        record_.language = getCurrentLanguageCode();
        record_.seed = getLaunchSeed();
        record_.clockSeconds = eng::Clock::current().nowSeconds();
        record_.writablePath = eng::FileUtils::getInstance().getWritablePath();
        record_.resourceRoot = eng::FileUtils::getInstance().getResourceRoot();

        eng::Scene* scene = eng::Scene::create();
        eng::Layer* screen = eng::Layer::create();
        screen->setName("screen");
        scene->addChild(screen, 1);
        eng::Node* button = eng::Node::create();
        button->setName("button");
        button->setTag(7);
        button->setContentSize({40, 20});
        button->setAnchorPoint({0.5f, 0.5f});
        // With the anchor in the middle, the 40 × 20 button covers x from 80 to 120 and y from 40
        // to 60.
        button->setPosition(100, 50);
        screen->addChild(button);
        eng::ColorLayer* popup = eng::ColorLayer::create(eng::Color4B(0, 0, 0, 128));
        popup->setTag(777);
        scene->addChild(popup, 2);
        eng::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { record_.calls.push_back("background"); }
    void applicationWillEnterForeground() override { record_.calls.push_back("foreground"); }

private:
    Record& record_;
};

class HarnessTest : public ::testing::Test {
protected:
    // Steps one frame after the launch, so tests that count frames start from one and not from
    // zero.
    void boot(HarnessOptions options = {}) {
        harness = std::make_unique<Harness>(std::make_unique<RecordingApp>(record), options);
        ASSERT_TRUE(harness->launch());
        harness->step();
    }
    // Destroys the harness while all members of the fixture are still alive. Members die in
    // reverse order, so otherwise the log, and the members of a derived fixture, would go before
    // the harness whose listeners write to them.
    void TearDown() override { harness.reset(); }

    // A one-by-one listener on `node` that claims touches inside its content rectangle and
    // logs each phase with the design location.
    void listenForHits(eng::Node* node) {
        auto* listener = eng::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // The casts cut off the fraction, so the log shows whole numbers: 35.0 becomes "35", but
        // 34.9 would become "34".
        auto where = [](eng::Touch* touch) {
            const Vec2 at = touch->getLocation();
            return "(" + std::to_string(static_cast<int>(at.x)) + "," +
                   std::to_string(static_cast<int>(at.y)) + ")";
        };
        listener->onTouchBegan = [this, node, where](eng::Touch* touch, eng::Event*) {
            // Tested in the node's own space, so the position and scale of its parents need no
            // separate handling. For example, with the screen at (10,20) and scale 2, the world
            // point (210,120) becomes (20,10) in the button, inside its 40 × 20 rectangle.
            const Vec2 local = node->convertToNodeSpace(touch->getLocation());
            const eng::Size size = node->getContentSize();
            if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) {
                // A refused touch is not logged, and its later phases do not come to this
                // listener.
                return false;
            }
            log.push_back("began " + where(touch));
            return true;
        };
        listener->onTouchMoved = [this, where](eng::Touch* touch, eng::Event*) {
            log.push_back("moved " + where(touch));
        };
        listener->onTouchEnded = [this, where](eng::Touch* touch, eng::Event*) {
            log.push_back("ended " + where(touch));
        };
        listener->onTouchCancelled = [this](eng::Touch*, eng::Event*) {
            log.push_back("cancelled");
        };
        harness->eventDispatcher().addEventListenerWithSceneGraphPriority(listener, node);
    }

    // Declared before the harness because the application inside the harness keeps a reference to
    // it.
    Record record;
    std::unique_ptr<Harness> harness;
    std::vector<std::string> log;
};

TEST_F(HarnessTest, LaunchSeesTheViewFilesLanguageAndClockItWasGiven) {
    HarnessOptions options;
    options.frameSize = {2048, 1536};
    options.languageCode = "fr";
    options.clockStartSeconds = 1'234'567'890;
    options.resourceRoot = "/tmp";
    options.seed = 42;
    boot(options);
    EXPECT_EQ(record.frameSize, eng::Size(2048, 1536));
    // No design size was chosen, so it follows the frame size.
    EXPECT_EQ(record.designSize, eng::Size(2048, 1536));
    EXPECT_EQ(record.language, "fr");
    EXPECT_EQ(record.seed, 42);
    EXPECT_EQ(record.clockSeconds, 1'234'567'890);
    // The root was given without its trailing slash and is reported with one.
    EXPECT_EQ(record.resourceRoot, "/tmp/");
    EXPECT_EQ(record.writablePath, harness->writablePath());
    // Each run starts with an empty writable directory, so no saved files leak in from an earlier
    // one.
    EXPECT_TRUE(std::filesystem::is_empty(harness->writablePath()));
    ASSERT_NE(harness->runningScene(), nullptr);
    EXPECT_NE(harness->findByName("screen"), nullptr);
}

// The chosen design size wins over the frame size, even though the widths differ (960 against
// 1136).
TEST_F(HarnessTest, ADesignResolutionMayBeChosen) {
    HarnessOptions options;
    options.frameSize = {1136, 640};
    options.designSize = eng::Size(960, 640);
    boot(options);
    EXPECT_EQ(record.designSize, eng::Size(960, 640));
}

TEST_F(HarnessTest, TeardownDestroysTheApplicationAndPutsEverythingBack) {
    boot();
    // Copied now, since the harness can no longer be asked after the reset.
    const std::string writable = harness->writablePath();
    // Leaves a file behind, so the teardown has to remove a directory that is not empty.
    eng::FileUtils::getInstance().writeStringToFile("profile", "profile.txt");
    ASSERT_TRUE(std::filesystem::exists(writable + "profile.txt"));
    harness.reset();

    EXPECT_EQ(record.calls.back(), "destroyed");
    EXPECT_EQ(eng::Application::getInstance(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(writable));
    EXPECT_EQ(&eng::Clock::current(), &eng::Clock::system());
    EXPECT_NE(eng::FileUtils::getInstance().getWritablePath(), writable);
    // A fresh director, without the old scene.
    EXPECT_EQ(eng::Director::getInstance()->getRunningScene(), nullptr);
    // The checks above asked for the director and the file utilities after the harness was gone.
    // Both are destroyed here so that the next test does not inherit them.
    eng::Director::destroyInstance();
    eng::FileUtils::destroyInstance();
}

TEST_F(HarnessTest, TheWallClockMovesWithTheFrames) {
    HarnessOptions options;
    options.clockStartSeconds = 1000;
    boot(options);  // one frame stepped
    const std::int64_t start = harness->clock().nowMicroseconds();
    int fired = 0;
    // Only its address is used, as the owner of the timer.
    int target = 0;
    harness->director().getScheduler()->scheduleOnce([&](float) { ++fired; }, &target, 0.3f,
                                                     "timer");
    // At 60 frames a second, 0.3 seconds are 18 frames: after 17 the timer must still wait, and
    // the next one fires it.
    harness->step(17);
    EXPECT_EQ(fired, 0);
    harness->step();
    EXPECT_EQ(fired, 1);
    // Fills up the second begun at the start: 18 frames have passed, so 42 remain. With the frame
    // stepped by the boot that makes 1 + 18 + 42 = 61.
    harness->advance(1.0 - 18 * Harness::kFrameSeconds);
    EXPECT_EQ(harness->clock().nowMicroseconds() - start, 1'000'000);
    EXPECT_EQ(harness->getFramesStepped(), 61u);

    // Stopped, the director runs no frame but time still passes outside.
    harness->director().stopAnimation();
    const auto frames = harness->director().getTotalFrames();
    harness->advance(2.0);
    EXPECT_EQ(harness->director().getTotalFrames(), frames);
    // 1000 plus one second plus two, and the boot's single frame, which is lost in whole seconds.
    EXPECT_EQ(harness->clock().nowSeconds(), 1003);
}

TEST_F(HarnessTest, TheLocalZoneIsChosenForTheRunAndPutBack) {
    const char* before = std::getenv("TZ");
    // Copied because a later change of the environment may invalidate the pointer from getenv. The
    // pointer itself is used afterwards only to tell whether the variable was set.
    const std::string saved = before != nullptr ? before : "";
    // Gives the harness a known value to put back, whatever the machine's own zone is.
    setenv("TZ", "UTC", 1);
    HarnessOptions options;
    // The sign in this notation counts westwards, so "-9" means nine hours ahead of UTC and second
    // 0 falls at 09:00 local time.
    options.timeZone = "JST-9";
    options.clockStartSeconds = 0;
    boot(options);
    EXPECT_EQ(eng::Clock::localTime(harness->clock().nowSeconds()).tm_hour, 9);
    harness.reset();
    EXPECT_STREQ(std::getenv("TZ"), "UTC");
    if (before != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    // Makes the C library read the restored variable again, so that later tests do not keep the
    // old zone.
    tzset();
}

TEST_F(HarnessTest, TapReachesTheWorldCentreOfANode) {
    boot();
    eng::Node* screen = harness->findByName("screen");
    screen->setAnchorPoint({0, 0});  // scale about the corner
    screen->setPosition(10, 20);
    screen->setScale(2.0f);
    eng::Node* button = harness->findByTag(7);
    listenForHits(button);
    // Under the scaled screen, the button's centre lies at 10 + 2 * 100, 20 + 2 * 50.
    EXPECT_TRUE(Harness::worldCentre(button).fuzzyEquals(Vec2(210, 120), 1e-3f));
    // Given a node, the tap goes to its world centre, computed through the scaled parent.
    harness->tap(button);
    EXPECT_THAT(log, ElementsAre("began (210,120)", "ended (210,120)"));

    // A finger already held does not get in the way.
    harness->touchDown(0, Vec2(1, 1));
    log.clear();
    harness->tap(Vec2(210, 120));
    EXPECT_THAT(log, ElementsAre("began (210,120)", "ended (210,120)"));
}

TEST_F(HarnessTest, DragSpreadsItsMovesOverTheGivenTime) {
    boot();
    eng::Node* button = harness->findByTag(7);
    button->setContentSize({1000, 1000});
    // Centred on the origin, the enlarged button reaches 500 points in each direction, so the
    // whole path of the drag lies inside it.
    button->setPosition(0, 0);
    std::vector<std::int64_t> movedAt;
    auto* listener = eng::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    listener->onTouchMoved = [&](eng::Touch*, eng::Event*) {
        movedAt.push_back(harness->clock().nowMicroseconds());
    };
    harness->eventDispatcher().addEventListenerWithSceneGraphPriority(listener, button);
    // Both listeners sit on the same node and must both get the touch: one notes the times of the
    // moves, the other their places.
    listenForHits(button);

    const std::int64_t start = harness->clock().nowMicroseconds();
    // Four moves over 100 points go 25 points each: 35, 60, 85 and 110. The last one already
    // reaches the end, so the finger lifts there.
    harness->drag(3, Vec2(10, 10), Vec2(110, 10), 4, 0.5);
    EXPECT_THAT(log, ElementsAre("began (10,10)", "moved (35,10)", "moved (60,10)", "moved (85,10)",
                                 "moved (110,10)", "ended (110,10)"));
    // 30 frames: moves after 7, 15, 22 and 30 of them.
    ASSERT_EQ(movedAt.size(), 4u);
    // Only the second and fourth moves are timed, as they fall on whole frames: 15 frames are
    // 250,000 microseconds and 30 are 500,000. The tolerance of one microsecond allows for
    // rounding.
    EXPECT_NEAR(static_cast<double>(movedAt[1] - start), 250'000.0, 1.0);
    EXPECT_NEAR(static_cast<double>(movedAt[3] - start), 500'000.0, 1.0);
}

TEST_F(HarnessTest, SeveralFingersGoDownInOneEvent) {
    boot();
    std::vector<std::string> events;
    auto* listener = eng::EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [&](const std::vector<eng::Touch*>& touches, eng::Event*) {
        std::string ids;
        for (eng::Touch* touch : touches) {
            ids += std::to_string(touch->getId());
        }
        events.push_back(ids);
    };
    harness->eventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, harness->findByName("screen"));
    harness->touchesDown({{2, Vec2(1, 1)}, {0, Vec2(2, 2)}, {1, Vec2(3, 3)}});
    // One entry means one event. Separate events would give "2", "0" and "1", and sorting would
    // give "012".
    EXPECT_THAT(events, ElementsAre("201"));
}

TEST_F(HarnessTest, BackKeyAndLifecycleReachTheirListeners) {
    boot();
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyPressed = [this](eng::EventKeyboard::KeyCode, eng::Event*) {
        log.push_back("pressed");
    };
    keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
        log.push_back(code == eng::EventKeyboard::KeyCode::BACK ? "back released" : "other");
    };
    harness->eventDispatcher().addEventListenerWithSceneGraphPriority(
        keys, harness->findByName("screen"));
    listenForHits(harness->findByTag(7));

    harness->pressBack();
    harness->touchDown(0, harness->findByTag(7));
    // The finger is still down here, so going to the background has to cancel its touch. That is
    // why the log ends with "cancelled" and no touch is left active.
    harness->enterBackground();
    harness->enterForeground();
    EXPECT_THAT(log, ElementsAre("pressed", "back released", "began (100,50)", "cancelled"));
    EXPECT_THAT(record.calls, ElementsAre("launch", "background", "foreground"));
    EXPECT_EQ(harness->input().getActiveTouchCount(), 0u);
}

TEST_F(HarnessTest, FindsNodesByTagNameClassAndPredicateAndDumpsTheTree) {
    boot();
    EXPECT_EQ(harness->findByTag(777), harness->find<eng::ColorLayer>());
    EXPECT_EQ(harness->findByName("button")->getTag(), 7);
    EXPECT_EQ(harness->findByTag(12345), nullptr);
    // ColorLayer is a Layer too; tree order: screen before the popup.
    std::vector<eng::Layer*> layers = harness->findAll<eng::Layer>();
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[0]->getName(), "screen");
    EXPECT_EQ(layers[1]->getTag(), 777);
    // The search includes the node it starts from: the screen is the single match, since the
    // button inside it is a plain node.
    EXPECT_EQ(harness->findAll<eng::Layer>(harness->findByName("screen")).size(), 1u);
    // The screen has order 1 and the popup 2; the button was added without an order and does not
    // count.
    EXPECT_EQ(
        harness->findAllIf([](const eng::Node& node) { return node.getLocalZOrder() > 0; }).size(),
        2u);

    const std::string tree = harness->dumpTree();
    EXPECT_THAT(tree, HasSubstr("\n  Layer name=\"screen\""));
    EXPECT_THAT(tree, HasSubstr("\n    Node tag=7 name=\"button\""));
}

// Takes presses on the left half of a 1136-point-wide screen, and the back key.
class LeftHalfFilter : public eng::testing::InputFilter {
public:
    // Half of 1136 is 568, and a press exactly on that line is left to the game.
    bool takeTouchDown(const Vec2& at) override { return at.x < 568.0f; }
    bool takeKeyPress(eng::EventKeyboard::KeyCode key) override { return isBack(key); }
    bool takeKeyRelease(eng::EventKeyboard::KeyCode key) override { return isBack(key); }

private:
    static bool isBack(eng::EventKeyboard::KeyCode key) {
        return key == eng::EventKeyboard::KeyCode::BACK;
    }
};

TEST_F(HarnessTest, WhatTheInputFilterTakesNeverReachesTheGame) {
    boot();
    LeftHalfFilter filter;
    harness->setInputFilter(&filter);
    auto* keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::EventKeyboard::KeyCode code, eng::Event*) {
        log.push_back(code == eng::EventKeyboard::KeyCode::BACK ? "back" : "menu");
    };
    harness->eventDispatcher().addEventListenerWithSceneGraphPriority(
        keys, harness->findByName("screen"));
    eng::Node* button = harness->findByTag(7);
    listenForHits(button);

    harness->tap(button);  // at (100, 50): the filter's
    harness->pressBack();
    // The filter takes only the back key, so the menu key shows that other keys still get through.
    harness->pressKey(eng::EventKeyboard::KeyCode::MENU);
    EXPECT_THAT(log, ElementsAre("menu"));

    // A finger the filter took stays down for the test, but its moves and lift go nowhere.
    harness->touchDown(0, Vec2(100, 50));
    EXPECT_TRUE(harness->isFingerDown(0));
    // The harness counts the finger as down while the engine's input knows no such touch. The
    // finger is still in use, so the next free one is 1.
    EXPECT_EQ(harness->input().findTouch(0), nullptr);
    EXPECT_EQ(harness->freeFinger(), 1);
    // The new place lies in the game's half, yet the move stays hidden: the press decided whose
    // finger it is. The final check of the log would show a stray entry.
    harness->touchMove(0, Vec2(700, 50));
    harness->touchUp(0);
    EXPECT_FALSE(harness->isFingerDown(0));

    // Without the filter the same presses are the game's.
    harness->setInputFilter(nullptr);
    harness->tap(button);
    harness->pressBack();
    EXPECT_THAT(log, ElementsAre("menu", "began (100,50)", "ended (100,50)", "back"));
}

// A file of the given length in the resource root, and a probe that knows it.
class HarnessVideoTest : public HarnessTest {
protected:
    // Writes the film before the boot and creates the player after it, because the player is added
    // to the running scene. The file is no real video; its length comes from the probe alone.
    void bootWithFilm(double seconds) {
        HarnessOptions options;
        options.resourceRoot = resources.withSlash();
        resources.write("film.mp4", "a film");
        options.videoLength = [seconds](const std::string& path) -> std::optional<double> {
            // Compares only the end of the path, so it matches whether or not the resource root
            // stands in front. Other files have no known length.
            if (path.ends_with("film.mp4")) {
                return seconds;
            }
            return std::nullopt;
        };
        boot(options);
        player = eng::VideoPlayer::create();
        player->setFileName("film.mp4");
        player->addEventListener([this](eng::Ref*, eng::VideoPlayer::EventType type) {
            events.push_back(static_cast<int>(type));
        });
        harness->runningScene()->addChild(player);
    }
    static int event(eng::VideoPlayer::EventType type) { return static_cast<int>(type); }

    test_common::TemporaryDirectory resources;
    // Not owned here: the scene holds the player, so the pointer is good only while that scene
    // lives.
    eng::VideoPlayer* player = nullptr;
    std::vector<int> events;
};

TEST_F(HarnessVideoTest, AFilmPlaysForItsLengthOnTheSimulatedClock) {
    using Type = eng::VideoPlayer::EventType;
    bootWithFilm(0.5);
    player->play();
    harness->director().pause();  // as the intro does: the film's time goes on
    // The first frame reports the start. With the 29 that follow, 30 frames make up the half
    // second, and the 31st delivers the completion.
    harness->step();
    EXPECT_THAT(events, ElementsAre(event(Type::PLAYING)));
    // Seen at the first frame that reaches half a second, heard of at the next.
    harness->step(29);
    EXPECT_THAT(events, ElementsAre(event(Type::PLAYING)));
    harness->step();
    EXPECT_THAT(events, ElementsAre(event(Type::PLAYING), event(Type::COMPLETED)));
    EXPECT_EQ(player->getState(), eng::VideoPlayer::State::COMPLETED);
}

TEST_F(HarnessVideoTest, APauseHoldsTheFilmsTime) {
    using Type = eng::VideoPlayer::EventType;
    bootWithFilm(0.5);
    player->play();
    harness->step(10);
    player->pause();
    // Ten times the film's length. If the pause did not hold its time, the film would be over
    // before it resumes.
    harness->advance(5.0);
    player->resume();
    // 10 frames before the pause and 20 after it make the 30 of half a second, so the completion
    // is due but not yet reported.
    harness->step(20);
    EXPECT_THAT(events,
                ElementsAre(event(Type::PLAYING), event(Type::PAUSED), event(Type::PLAYING)));
    harness->step(2);
    EXPECT_EQ(events.back(), event(Type::COMPLETED));
}

TEST_F(HarnessVideoTest, AFilmOfUnknownLengthCompletesAtOnceAndStopIsReported) {
    using Type = eng::VideoPlayer::EventType;
    bootWithFilm(0.5);
    // Set up after the boot, so lines logged during the launch are not among the warnings checked.
    eng::test::LogCapture capture;
    player->setFileName("missing.mp4");
    player->play();
    harness->step();
    // With no length to wait for, the film completes without ever reporting that it plays.
    EXPECT_THAT(events, ElementsAre(event(Type::COMPLETED)));
    EXPECT_THAT(capture.warnings(),
                ElementsAre("video: cannot tell how long \"missing.mp4\" plays"));

    events.clear();
    player->setFileName("film.mp4");
    player->play();
    // No frame runs between play and stop, yet both must be reported, in this order. The second
    // that follows is twice the film's length and must bring no completion.
    player->stop();
    harness->advance(1.0);
    EXPECT_THAT(events, ElementsAre(event(Type::PLAYING), event(Type::STOPPED)));
}

TEST(HarnessVideoBackendsTest, TheHarnessPutsBackTheFactoryItReplaced) {
    bool made = false;
    eng::VideoPlayer::setBackendFactory([&made](eng::VideoPlayer&) {
        made = true;
        return std::unique_ptr<eng::VideoPlayerBackend>();
    });
    {
        // The constructor alone swaps the factory; no launch is needed. The end of the block
        // destroys the harness and brings the test's factory back.
        Harness harness(nullptr);
        eng::RefPtr<eng::VideoPlayer> player(eng::VideoPlayer::create());
        EXPECT_NE(dynamic_cast<eng::testing::TimedVideoBackend*>(player->getBackend()), nullptr);
    }
    // Cleared so that only a player made in the next block can set it.
    made = false;
    {
        HarnessOptions recorder;
        // Without a probe the harness leaves the factory alone, so creating a player calls the one
        // set by this test.
        recorder.videoLength = nullptr;
        Harness harness(nullptr, recorder);
        eng::RefPtr<eng::VideoPlayer> player(eng::VideoPlayer::create());
        EXPECT_TRUE(made) << "the factory is back, and a harness without a probe installs none";
    }
    // The factory refers to a local variable and must not stay installed after the test.
    eng::VideoPlayer::setBackendFactory(nullptr);
}

TEST(HarnessWithoutApplicationTest, DrivesTheEngineAlone) {
    Harness harness(nullptr);
    // With no application the launch still succeeds, but nobody sets up a scene, so the test runs
    // one itself.
    EXPECT_TRUE(harness.launch());
    harness.director().runWithScene(eng::Scene::create());
    harness.step();
    EXPECT_NE(harness.runningScene(), nullptr);
    // A match at position 0 means that the dump begins with the scene, without indentation.
    EXPECT_EQ(harness.dumpTree().rfind("Scene", 0), 0u);
}

}  // namespace
