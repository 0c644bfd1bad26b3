// Background and foreground, the reminders, the late start of the services, and what the
// launch asks of the host.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "foundation/LanguageManager.h"
#include "host/HostMethods.h"
#include "shell/AppDelegate.h"
#include "shell/BuildSettings.h"
#include "shell/ll/ResourceManager.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

using LL::HostMethods;
using LL::TestHost;

// Drives the app through launch, background and foreground with a scripted host and checks which
// host calls come out of it. A test offers methods or sets answers on the host, launches, lets
// time pass, and then reads the recorded calls back by method name. Answers that the launch itself
// needs have to be in place before it. The parameterised suite at the end launches once per kind
// of host answer and compares the version strings. textArgument throws when the index is out of
// range or the argument is not text, which fails the test.
std::string textArgument(const TestHost::Call& call, std::size_t index) {
    return std::get<std::string>(call.arguments.at(index));
}

class LifecycleTest : public ShellScenario {
protected:
    // Registers each method with setAnswer and no explicit result, for tests that care about the
    // call being made and not about what it returns.
    void offer(std::initializer_list<LL::HostMethod> methods) {
        for (const LL::HostMethod& method : methods) {
            host().setAnswer(method);
        }
    }
};

TEST_F(LifecycleTest, GoingToTheBackgroundTwiceLeavesExactlyThreeReminders) {
    offer({HostMethods::showLocalNotification, HostMethods::cancelLocalNotification});
    launchToMainScreen();
    harness().enterBackground();
    harness().enterForeground();
    advance(1.0);
    harness().enterBackground();

    // Two trips ask for six reminders, yet three remain: the names act as slots, and the second
    // trip fills the same three again.
    EXPECT_EQ(host().scheduledNotifications(),
              (std::vector<std::string>{"Day 1", "Day 2", "Day 3"}));
    const std::vector<TestHost::Call> shown = host().callsTo("showLocalNotification");
    // Three reminders for each of two trips. The check has to stop the test on failure, because
    // the loop below indexes up to the sixth call.
    ASSERT_EQ(shown.size(), 6u);
    // The day in the text and the number of the slot differ: slot "Day 2" carries the text of day
    // 3 and a delay of 259200, which is 3 times 86400.
    const char* keys[] = {"notification day 1", "notification day 3", "notification day 5"};
    const std::int32_t delays[] = {86400, 259200, 432000};
    for (std::size_t i = 0; i < 3; ++i) {
        // Skips the three calls of the first trip, so i = 0 reads the fourth call, the first one
        // of the second trip.
        const TestHost::Call& call = shown[3 + i];
        SCOPED_TRACE(TestHost::describe(call));
        EXPECT_EQ(textArgument(call, 0), LL::LanguageManager::shared()->localizedString(keys[i]));
        EXPECT_EQ(std::get<std::int32_t>(call.arguments.at(1)), delays[i]);
        EXPECT_EQ(textArgument(call, 2), "Day " + std::to_string(i + 1));
    }
    // Each trip cancels the three slots first.
    const std::vector<TestHost::Call> cancelled = host().callsTo("cancelLocalNotification");
    ASSERT_EQ(cancelled.size(), 6u);
    // Entries 3 to 5 belong to the second trip, in the order of the slots.
    EXPECT_EQ(textArgument(cancelled[3], 0), "Day 1");
    EXPECT_EQ(textArgument(cancelled[5], 0), "Day 3");
}

TEST_F(LifecycleTest, TheBackgroundStopsDrawingAndPausesTheMusicUntilTheForeground) {
    launchToMainScreen();
    eng::AudioEngine& sound = eng::AudioEngine::shared();
    sound.playBackgroundMusic("music_menu.ogg");
    // Counts from here on, so launching cannot add to it and the single trip below must give
    // exactly one.
    int resigned = 0;
    harness().eventDispatcher().addCustomEventListener(
        Bolo::AppDelegate::kWillResignActiveEvent, [&resigned](eng::EventCustom*) { ++resigned; });

    harness().enterBackground();
    EXPECT_FALSE(harness().director().isAnimating());
    EXPECT_EQ(sound.getBackgroundMusicState(), eng::AudioState::Paused);
    EXPECT_EQ(resigned, 1);
    // The frame count is taken after the pause. The thirty steps that follow must leave it
    // unchanged.
    const std::uint64_t frames = harness().director().getTotalFrames();
    step(30);
    EXPECT_EQ(harness().director().getTotalFrames(), frames);

    harness().enterForeground();
    EXPECT_TRUE(harness().director().isAnimating());
    EXPECT_EQ(sound.getBackgroundMusicState(), eng::AudioState::Playing);
    // One step adds exactly one frame, so the thirty steps spent in the background are not made up
    // for.
    step();
    EXPECT_EQ(harness().director().getTotalFrames(), frames + 1);
}

TEST_F(LifecycleTest, TheForegroundSynchronisesTheCloudSave) {
    offer({HostMethods::isAuthenticated});
    launchToMainScreen();
    // Start-up synchronises, and the main screen asks once whether the player is signed in.
    const std::size_t before = host().callCount("isAuthenticated");
    // Pins the count before the trip, so that the one extra call at the end can only come from the
    // return to the foreground.
    ASSERT_EQ(before, 2u);
    // The synchronisation is throttled to one in twenty seconds.
    harness().enterBackground();
    // Thirty seconds put the last synchronisation outside the twenty-second limit. With a shorter
    // wait the foreground call would be held back and the count would stay at two.
    harness().clock().advance(30.0);
    harness().enterForeground();
    EXPECT_EQ(host().callCount("isAuthenticated"), before + 1);
}

TEST_F(LifecycleTest, TheLateLoadStartsAnalyticsAndVideosOnceThreeSecondsAfterLaunch) {
    offer({HostMethods::setAppVersion, HostMethods::startSession, HostMethods::startSuperSonic});
    host().setAnswer(HostMethods::appVersion, LL::HostResult(std::string("2.3.1")));
    LaunchSettings settings;
    settings.profile.returning = true;
    launch(settings);
    // Foreground time adds up to 1.5 + 1.0 = 2.5 seconds at the first check, still short of three,
    // and to 3.1 after the next 0.6.
    advance(1.5);
    // Time in the background does not count: no frames run there.
    harness().enterBackground();
    // If these steps counted towards the three seconds, the session could start too early and the
    // zero check below would catch it.
    step(240);
    harness().enterForeground();
    advance(1.0);
    EXPECT_EQ(host().callCount("startSession"), 0u);
    advance(0.6);
    // Ten more seconds give the late load a chance to run again. The size checks of one below show
    // that it does not.
    advance(10.0);

    const std::vector<TestHost::Call> versions = host().callsTo("setAppVersion");
    ASSERT_EQ(versions.size(), 1u);
    EXPECT_EQ(textArgument(versions[0], 0), "2.3.1");
    const std::vector<TestHost::Call> sessions = host().callsTo("startSession");
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(textArgument(sessions[0], 0), Bolo::BuildSettings::analyticsKey());
    const std::vector<TestHost::Call> videos = host().callsTo("startSuperSonic");
    ASSERT_EQ(videos.size(), 1u);
    EXPECT_EQ(textArgument(videos[0], 0), Bolo::BuildSettings::adApplicationKey());
    // The order of the late load: version, session, videos.
    std::vector<std::string> order;
    for (const TestHost::Call& call : host().calls()) {
        order.push_back(call.method.name);
    }
    // Gives the position of the first call with that name. An absent name would give the length of
    // the list, but the size checks above have already made sure that all three are there.
    const auto at = [&order](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("setAppVersion"), at("startSession"));
    EXPECT_LT(at("startSession"), at("startSuperSonic"));
}

TEST_F(LifecycleTest, LaunchStartsCrossPromotionAndTheSignIn) {
    offer({HostMethods::initCrossPromo, HostMethods::isAuthenticated});
    launch();
    EXPECT_EQ(host().callCount("initCrossPromo"), 1u);
    EXPECT_EQ(host().callCount("isAuthenticated"), 1u);
    // The session belongs to the late load, so the launch alone must not start it.
    EXPECT_EQ(host().callCount("startSession"), 0u);
}

// One kind of host answer and the version text expected from it. The name becomes part of the
// test's name.
struct VersionCase {
    const char* name;
    // No value means that no answer is installed at all, while an empty HostResult is an installed
    // answer that carries nothing. Both must end in "1.0".
    std::optional<LL::HostResult> answer;
    const char* expected;
};

class VersionStringTest : public ShellScenario,
                          public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionStringTest, ComeFromTheHostOrAreOnePointZero) {
    // Both methods get the same answer, so a single expected text serves for the app version and
    // the build version.
    if (GetParam().answer) {
        host().setAnswer(HostMethods::appVersion, *GetParam().answer);
        host().setAnswer(HostMethods::buildVersion, *GetParam().answer);
    }
    launch();
    EXPECT_EQ(LL::ResourceManager::shared()->appVersion(), GetParam().expected);
    EXPECT_EQ(LL::ResourceManager::shared()->buildVersion(), GetParam().expected);
}

// GoogleTest appends the names from the lambda to the test names, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Hosts, VersionStringTest,
    ::testing::Values(VersionCase{"absent", std::nullopt, "1.0"},
                      VersionCase{"null", LL::HostResult(), "1.0"},
                      VersionCase{"text", LL::HostResult(std::string("4.2")), "4.2"}),
    [](const ::testing::TestParamInfo<VersionCase>& param) { return param.param.name; });

}  // namespace
}  // namespace scenario
