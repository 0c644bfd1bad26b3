#include "app/Script.h"
#include "app/ScriptRunner.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/files/FileUtils.h"
#include "engine/nodes/Layer.h"
#include "engine/nodes/Scene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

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
        listener->onTouchBegan = [this, button](eng::Touch* touch, eng::Event*) {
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
        application = app.get();
        harness = std::make_unique<eng::testing::Harness>(std::move(app));
        harness->launch();
        harness->step();
    }

    std::optional<ScriptFailure> run(const std::string& source) {
        const ParsedScript script = parseScript(source);
        EXPECT_EQ(script.error, "");
        ScriptRunner runner(*harness, out);
        return runner.run(script.commands);
    }

    ButtonApplication* application = nullptr;
    std::unique_ptr<eng::testing::Harness> harness;
    std::ostringstream out;
};

TEST_F(ScriptRunnerTest, TapsReachNodesFoundByNameTagOrPosition) {
    EXPECT_FALSE(run("tap name play\ntap tag 7\ntap 210 110\ntap 10 10\n").has_value());
    EXPECT_EQ(application->taps, 3);
}

TEST_F(ScriptRunnerTest, ExpectationsPassOrSayWhatWasFound) {
    EXPECT_FALSE(run("expect scene TitleScreen\nexpect node name play\n"
                     "expect no node tag 8\n")
                     .has_value());
    struct Case {
        std::string line;
        std::string message;
    };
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
         "cannot check profile key \"EnergyCount\": no profile store yet (the game context does "
         "not exist)"},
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
    const std::optional<ScriptFailure> twice = run("down 2 0 0\n");
    ASSERT_TRUE(twice.has_value());
    EXPECT_EQ(twice->message, "finger 2 is already down");
    EXPECT_FALSE(run("up 2\nbackground\nforeground\n").has_value());
    EXPECT_EQ(application->taps, 1);
    EXPECT_EQ(application->backgrounds, 1);

    const std::int64_t before = harness->clock().nowSeconds();
    EXPECT_FALSE(run("clock +3600\n").has_value());
    EXPECT_EQ(harness->clock().nowSeconds(), before + 3600);
    EXPECT_FALSE(run("clock 1000\nadvance 1\n").has_value());
    EXPECT_EQ(harness->clock().nowSeconds(), 1001);
}

TEST_F(ScriptRunnerTest, FilesAreLookedForInTheWritableDirectory) {
    std::ofstream(harness->writablePath() + "saved.plist") << "x";
    EXPECT_FALSE(run("expect file saved.plist\n").has_value());
    const std::optional<ScriptFailure> missing = run("expect file other.plist\n");
    ASSERT_TRUE(missing.has_value());
    EXPECT_EQ(missing->message, "expected file other.plist, found none at " +
                                    harness->writablePath() + "other.plist");
}

TEST_F(ScriptRunnerTest, DumpWritesTheSceneTree) {
    EXPECT_FALSE(run("dump\n").has_value());
    EXPECT_EQ(out.str(), harness->dumpTree());
    EXPECT_NE(out.str().find("TitleScreen"), std::string::npos);
}

}  // namespace
