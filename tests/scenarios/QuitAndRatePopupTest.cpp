// The quit question on the main screen's back key, and the rate prompt the main screen brings
// after its counted visits.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Application.h"
#include "engine/base/Director.h"
#include "flow/MainScreen.h"
#include "flow/QuitPopup.h"
#include "flow/RateGamePopup.h"
#include "foundation/ProfileManager.h"
#include "shell/BuildSettings.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Checks the two popups that the main screen can bring up, by pressing keys and buttons and then
// reading the screens, the host's recorded calls and the GameContext. The quit fixture opens its
// popup with the back key; the rate fixture builds on it and rebuilds the main screen again and
// again to use up the visit count kept in the context. Popups are found by type among the current
// screens, so a null result means that none is showing. Time must be advanced after each input
// before the outcome is read.
class QuitPopupTest : public ShellScenario {
protected:
    Bolo::GameContext& context() { return *Bolo::GameContext::shared(); }

    // Half a second is given for the popup to arrive. The result is null when the back key brought
    // none, so callers check it first.
    Bolo::QuitPopup* askToQuit() {
        harness().pressBack();
        advance(0.5);
        return screen<Bolo::QuitPopup>();
    }
};

TEST_F(QuitPopupTest, TheBackKeyAsksAndNoOrBackOrCloseKeepsTheGame) {
    launchToMainScreen();
    Bolo::MainScreen* main = screen<Bolo::MainScreen>();
    ASSERT_NE(main, nullptr);
    // Past the sign's drop and its sound.
    advance(1.5);
    // Each entry is one way of declining. They run in turn on the same main screen, so each must
    // leave it ready to be asked again.
    const std::vector<std::function<void(Bolo::QuitPopup&)>> declines = {
        [this](Bolo::QuitPopup& popup) { harness().tap(popup.getNoButton()); },
        [this](Bolo::QuitPopup&) { harness().pressBack(); },
        [this](Bolo::QuitPopup& popup) { harness().tap(popup.getCloseButton()); },
    };
    for (std::size_t way = 0; way < declines.size(); ++way) {
        clearSounds();
        Bolo::QuitPopup* popup = askToQuit();
        ASSERT_NE(popup, nullptr) << way;
        EXPECT_EQ(effectsPlayed(), std::vector<std::string>{"popup_in.ogg"}) << way;
        declines[way](*popup);
        advance(0.5);
        EXPECT_EQ(screen<Bolo::QuitPopup>(), nullptr) << way;
        // Comparing with the pointer from the start shows that the same screen is still there, not
        // one built again.
        EXPECT_EQ(screen<Bolo::MainScreen>(), main) << way;
        EXPECT_FALSE(harness().director().isEndRequested()) << way;
    }
}

TEST_F(QuitPopupTest, YesEndsTheGameWithTheProfileWrittenAndTheRemindersSet) {
    host().offerEveryMethod();
    launchToMainScreen();
    Bolo::QuitPopup* popup = askToQuit();
    ASSERT_NE(popup, nullptr);
    // A change held in memory only, as while a level records nothing at once.
    context().setInstantlyRecordInProfile(false);
    // With instant recording off, the new score stays in memory, so it can reach the profile only
    // if quitting writes it.
    context().setBestScore(4321);
    host().clearCalls();

    harness().tap(popup->getYesButton());
    step();
    EXPECT_TRUE(harness().director().isEndRequested());
    EXPECT_FALSE(harness().director().isAnimating());
    EXPECT_FALSE(host().scheduledNotifications().empty());
    // A separate profile manager does the reading, so the value has to come from what was stored
    // and not from the context's memory.
    LL::ProfileManager stored(false, nullptr);
    EXPECT_EQ(stored.getIntValue("BestScore"), 4321);
}

// ---- The rate prompt ------------------------------------------------------------------------

class RatePromptTest : public QuitPopupTest {
protected:
    // The main screen built again, as every way home does, and settled.
    void comeHome() {
        harness().director().replaceScene(Bolo::MainScreen::create()->scene());
        advance(1.5);
    }

    Bolo::RateGamePopup* prompt() const { return screen<Bolo::RateGamePopup>(); }

    // Arrivals until the prompt shows; -1 when it has not after `most`.
    int arrivalsUntilPrompt(int most) {
        // The arrival that shows the prompt is counted too, and the prompt is left open for the
        // caller. With a count of 3, two arrivals bring it to 1 and the third shows the prompt,
        // giving 3.
        for (int arrival = 1; arrival <= most; ++arrival) {
            comeHome();
            if (prompt() != nullptr) {
                return arrival;
            }
        }
        return -1;
    }
};

TEST_F(RatePromptTest, AppearsOnTheTenthArrivalAndCancellingWaitsTenMore) {
    host().offerEveryMethod();
    launchToMainScreen();
    // The launch's own arrival counted the first visit.
    EXPECT_EQ(context().getCountToRate(), 9);
    EXPECT_EQ(prompt(), nullptr);
    // The count is 9 after launch. Eight arrivals lower it to 1, and the ninth finds 1 and shows
    // the prompt without lowering it further. With the launch's own visit that makes ten.
    EXPECT_EQ(arrivalsUntilPrompt(20), 9);
    EXPECT_EQ(context().getCountToRate(), 1);

    Bolo::RateGamePopup* popup = prompt();
    // The analytics events are compared as a whole list, so those recorded before the tap have to
    // be dropped first.
    host().clearCalls();
    harness().tap(popup->getCloseButton());
    advance(0.5);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(context().getCountToRate(), Bolo::RateGamePopup::kVisitsAfterCancel);
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"rate_the_game_cancel"});
    // Cancelling closed the prompt on the current screen, so the new count starts with the next
    // arrival.
    EXPECT_EQ(arrivalsUntilPrompt(20), 10);

    // The back key cancels too, whatever the count was.
    context().setCountToRate(3);
    harness().pressBack();
    advance(0.5);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_EQ(context().getCountToRate(), Bolo::RateGamePopup::kVisitsAfterCancel);
}

TEST_F(RatePromptTest, RatingOpensTheStorePageAndThePromptNeverComesBack) {
    host().offerEveryMethod();
    launchToMainScreen();
    // A count of 1 makes the very next arrival show the prompt, which saves going through the full
    // wait.
    context().setCountToRate(1);
    comeHome();
    Bolo::RateGamePopup* popup = prompt();
    ASSERT_NE(popup, nullptr);
    host().clearCalls();
    harness().tap(popup->getRateButton());
    advance(0.5);
    EXPECT_EQ(prompt(), nullptr);
    EXPECT_TRUE(context().getRateButtonPressed());
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"rate_the_game_OK"});
    const std::vector<std::string>& urls = eng::Application::getInstance()->getOpenedURLs();
    ASSERT_FALSE(urls.empty());
    EXPECT_NE(urls.back().find(Bolo::BuildSettings::packageId()), std::string::npos);

    // This count would bring the prompt at once if rating had not switched it off. Twelve arrivals
    // also go past the ten that a full wait takes.
    context().setCountToRate(1);
    EXPECT_EQ(arrivalsUntilPrompt(12), -1);
    // Launching again shows that the pressed flag was stored and is not just held in memory.
    relaunchToMainScreen();
    EXPECT_TRUE(context().getRateButtonPressed());
    EXPECT_EQ(arrivalsUntilPrompt(12), -1);
}

TEST_F(RatePromptTest, KidsModeNeitherCountsNorAsks) {
    LaunchSettings settings;
    settings.profile.kidsMode = true;
    launchToMainScreen(settings);
    // At 1 the next arrival would normally ask. Here three arrivals must neither ask nor change
    // the count.
    context().setCountToRate(1);
    EXPECT_EQ(arrivalsUntilPrompt(3), -1);
    EXPECT_EQ(context().getCountToRate(), 1);
}

}  // namespace
}  // namespace scenario
