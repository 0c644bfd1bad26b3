/*
 * Checks the energy count, the clock that restores one unit every 90 seconds up to a cap, and the
 * reminder that fires when the cap will be reached. While the game runs, ticks of a manual clock
 * drive the restoring. Across the background or a restart it is worked out from two values in the
 * profile, the seconds left and the moment they were stored. Many tests set the count and the
 * seconds left first, then act, and compare with values worked out by hand. The cap is 25 unless
 * extra cards raise it.
 */
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "foundation/Date.h"
#include "foundation/ProfileManager.h"
#include "services/LocalNotification.h"

namespace game_test {
namespace {

using testing::_;
using testing::AnyNumber;

Bolo::Card extraCard(int type, int level) {
    Bolo::Card card = Bolo::Card::createWithType(type);
    card.setCardLevel(level);
    return card;
}

class GameContextEnergyTest : public GameStateTest {
protected:
    // Records what each launched reminder carried.
    void recordReminders() {
        // Sets a default action only, so tests can still put their own expectations on the mock.
        // The values are copied during the call, and the fire time is measured against the clock
        // as it stands at that moment.
        ON_CALL(*notifications_, launchLocalNotification(_))
            .WillByDefault([this](LL::LocalNotification* notification) {
                launched_.push_back({notification->getName(), notification->getNotificationText(),
                                     notification->getSoundName(), notification->getBudgeNumber(),
                                     notification->getFireDate()->timeIntervalSinceNow()});
            });
    }

    std::vector<LaunchedNotification> launched_;
};

TEST_F(GameContextEnergyTest, ExtraCardsRaiseTheCap) {
    struct Case {
        std::vector<Bolo::Card> cards;
        int cap;
    };
    // The base is 25. Card 100 adds 5 whatever its level, and card 101 adds 5 per level, so 101 at
    // level 3 with 100 gives 25 + 15 + 5 = 45. Cards 102 and 103 leave the cap alone.
    const std::vector<Case> cases = {
        {{}, 25},
        {{extraCard(100, 5)}, 30},
        {{extraCard(100, 1)}, 30},
        {{extraCard(101, 3), extraCard(100, 5)}, 45},
        {{extraCard(101, 5)}, 50},
        {{extraCard(102, 5), extraCard(103, 5)}, 25},
    };
    for (const Case& row : cases) {
        // Clears the cards of the row before, which would otherwise still count towards the cap.
        context().clearCollectedExtraCards();
        for (const Bolo::Card& card : row.cards) {
            context().setExtraCard(card);
        }
        EXPECT_EQ(context().getEnergyCap(), row.cap) << row.cards.size() << " cards";
    }
}

TEST_F(GameContextEnergyTest, SpendingFromAFullCapRunsTheClockUntilTheCapIsBack) {
    context().setEnergyCount(25, false);
    // Dropping below the cap is what starts the clock, here with a full 90 seconds, unlike a clock
    // started by hand.
    context().subEnergy(false);
    EXPECT_EQ(context().getEnergyCount(), 24);
    EXPECT_TRUE(context().getEnergyRestoreIsProcessed());
    EXPECT_EQ(context().getOneEnergyTime(), 90);

    tickSeconds(89);
    EXPECT_EQ(context().getEnergyCount(), 24);
    EXPECT_EQ(context().getOneEnergyTime(), 1);

    tickSeconds(1);
    EXPECT_EQ(context().getEnergyCount(), 25);
    EXPECT_FALSE(context().getEnergyRestoreIsProcessed());
    // More than two full periods, to show that a stopped clock gives nothing past the cap.
    tickSeconds(200);
    EXPECT_EQ(context().getEnergyCount(), 25);
}

TEST_F(GameContextEnergyTest, TheClockGivesOneUnitEveryNinetySecondsBelowTheCap) {
    context().setEnergyCount(20, false);
    context().startRestoreEnergyTimer();
    // A clock started afresh has no time left: its first tick gives a unit at once.
    tickSeconds(1);
    EXPECT_EQ(context().getEnergyCount(), 21);
    EXPECT_EQ(context().getOneEnergyTime(), 90);
    // Two periods of 90 seconds give two units, 21 to 23. The cap is not reached, so the clock
    // keeps running.
    tickSeconds(180);
    EXPECT_EQ(context().getEnergyCount(), 23);
    EXPECT_TRUE(context().getEnergyRestoreIsProcessed());
}

TEST_F(GameContextEnergyTest, ACountAboveTheCapKeepsTheClockWithoutGains) {
    context().setEnergyCount(30, false);
    context().subEnergy(false);
    EXPECT_EQ(context().getEnergyCount(), 29);
    EXPECT_FALSE(context().getEnergyRestoreIsProcessed());

    context().startRestoreEnergyTimer();
    // Long enough for the immediate first tick of a fresh clock and a whole period after it, yet
    // neither may add a unit.
    tickSeconds(91);
    EXPECT_EQ(context().getEnergyCount(), 29);
    EXPECT_TRUE(context().getEnergyRestoreIsProcessed());
}

TEST_F(GameContextEnergyTest, SpendingNothingAtZero) {
    context().setEnergyCount(0, false);
    // The flag passed below is true, the value that otherwise plans a reminder, so this shows that
    // spending nothing plans none.
    EXPECT_CALL(*notifications_, launchLocalNotification(_)).Times(0);
    context().subEnergy(true);
    EXPECT_EQ(context().getEnergyCount(), 0);
}

TEST_F(GameContextEnergyTest, CatchUpAfterTheBackground) {
    struct Case {
        const char* name;
        int count;
        std::int64_t left;
        std::int64_t away;
        int expectedCount;
        std::optional<std::int64_t> expectedLeft;  // none: the clock stopped at the cap
    };
    // The time left is used up first, then whole periods of 90 seconds. Away 131 with 40 left: 131
    // - 40 = 91, which is one unit, one more for 90, and 1 second into the next, so 10 becomes 12
    // with 89 left. Away 400 leaves 360, exactly four periods, so five units and a fresh 90. A
    // negative absence changes neither the count nor the time left.
    const std::vector<Case> cases = {
        {"not a unit yet", 10, 40, 30, 10, 10},
        {"exactly the time left", 10, 40, 40, 11, 90},
        {"one unit and a bit", 10, 40, 131, 12, 89},
        {"five units", 10, 40, 400, 15, 90},
        {"reaches the cap", 24, 50, 60, 25, std::nullopt},
        {"a long night", 3, 40, 100'000, 25, std::nullopt},
        {"above the cap", 30, 0, 1'000, 30, std::nullopt},
        {"clock set back", 10, 40, -500, 10, 40},
        {"clock set back with nothing left", 10, 0, -5, 10, 0},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        // The row before moved the clock, and the stored moment is compared with kStartSeconds
        // below.
        clock_.setSeconds(kStartSeconds);
        context().setEnergyCount(row.count, false);
        context().startRestoreEnergyTimer();
        // Set after the start, since a clock started afresh has no time left.
        context().setOneEnergyTime(row.left);
        context().restoreEnergyInBackground();
        // Both values are stored as decimal strings, not as numbers.
        EXPECT_EQ(storedOnDisk("EnergyTimer"), eng::Value(std::to_string(row.left)));
        EXPECT_EQ(storedOnDisk("EnergyDatePoint"), eng::Value(std::to_string(kStartSeconds)));

        clock_.jump(row.away);
        context().restoreEnergyInRealTime();

        EXPECT_EQ(context().getEnergyCount(), row.expectedCount);
        // The clock must be running exactly when the row expects some time left; at or above the
        // cap it has stopped.
        EXPECT_EQ(context().getEnergyRestoreIsProcessed(), row.expectedLeft.has_value());
        if (row.expectedLeft) {
            EXPECT_EQ(context().getOneEnergyTime(), *row.expectedLeft);
        }
        context().stopRestoreEnergyTimer();
    }
}

TEST_F(GameContextEnergyTest, ARestartCatchesUpFromTheStoredMoment) {
    context().setEnergyCount(10, false);
    context().setOneEnergyTime(40);
    context().restoreEnergyInBackground();
    // Only the profile survives, so the count, the time left and the moment must all come from
    // there. The numbers are those of five units: 40 seconds for the first and 360 for four more.
    restart();
    clock_.jump(400);
    context().restoreEnergyInRealTime();
    EXPECT_EQ(context().getEnergyCount(), 15);
}

TEST_F(GameContextEnergyTest, ALaunchTakesUpTheClockWhereItWasLastSet) {
    struct Case {
        const char* name;
        // Played at the start time; the process then ends, 30 s later, with no trip to the
        // background.
        std::function<void(Bolo::GameContext&, eng::ManualClock&)> play;
        int count;
        std::int64_t left;
    };
    // With nothing stored, the clock begins at 90 and gives no units for the 30 seconds. In the
    // other rows the last change left 90 seconds, of which 30 have passed, so 60 remain. The last
    // row also guards against crediting twice: from the old moment, 430 seconds would add another
    // five units to the 15.
    const std::vector<Case> cases = {
        {"nothing stored", [](Bolo::GameContext&, eng::ManualClock&) {}, 10, 90},
        {"spent from the full cap",
         [](Bolo::GameContext& c, eng::ManualClock&) {
             c.setEnergyCount(25, false);
             c.subEnergy(false);
         },
         24, 60},
        {"a unit from the clock",
         [this](Bolo::GameContext& c, eng::ManualClock&) {
             c.startRestoreEnergyTimer();
             c.setOneEnergyTime(1);
             tickSeconds(1);
         },
         11, 60},
        {"units credited on the return from the background",
         [](Bolo::GameContext& c, eng::ManualClock& clock) {
             c.setOneEnergyTime(40);
             c.restoreEnergyInBackground();
             clock.jump(400);
             c.restoreEnergyInRealTime();
         },
         15, 60},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        clock_.setSeconds(kStartSeconds);
        // Null values wipe what the row before stored; the first row depends on finding nothing.
        context().getProfileManager()->setValue(eng::Value(), "EnergyTimer");
        context().getProfileManager()->setValue(eng::Value(), "EnergyDatePoint");
        context().setEnergyCount(10, false);
        row.play(context(), clock_);
        // Stopping the clock must not disturb the stored values, as the launch below still picks
        // them up.
        context().stopRestoreEnergyTimer();
        restart();
        clock_.jump(30);

        context().restoreEnergyAtLaunch();

        EXPECT_EQ(context().getEnergyCount(), row.count);
        EXPECT_EQ(context().getOneEnergyTime(), row.left);
        EXPECT_TRUE(context().getEnergyRestoreIsProcessed());
        context().stopRestoreEnergyTimer();
        restart();
    }
}

TEST_F(GameContextEnergyTest, TheReminderFiresWhenTheLastUnitIsDue) {
    recordReminders();
    useTexts({{"all energy restored", eng::Value("All your cakes are baked!")}});
    struct Case {
        const char* name;
        int count;
        std::int64_t left;
        std::optional<std::int64_t> firesIn;
    };
    // The delay is (cap - count after spending - 1) * 90 plus the time left. From 20 with 50 left:
    // (25 - 19 - 1) * 90 + 50 = 500. From the full cap the clock starts at 90, so the delay is 0 *
    // 90 + 90. From 26 the count only drops to 25, which is still full, so there is nothing to
    // announce.
    const std::vector<Case> cases = {
        {"from 20 with 50 s left", 20, 50, 500},
        {"from the full cap", 25, 0, 90},
        {"from 1 with 10 s left", 1, 10, 2170},
        {"from above the cap", 26, 30, std::nullopt},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        launched_.clear();
        context().setEnergyCount(row.count, false);
        context().setOneEnergyTime(row.left);
        // The old reminder is cancelled once in each row, even when no new one follows.
        EXPECT_CALL(*notifications_, cancelLocalNotificationByName("AllEnergyRestored"));

        context().subEnergy(true);

        // Settles the cancel expectation row by row. It leaves the default action in place, so
        // recordReminders() goes on working for the rows that follow.
        testing::Mock::VerifyAndClearExpectations(notifications_);
        if (!row.firesIn) {
            EXPECT_TRUE(launched_.empty());
            continue;
        }
        // Fatal on purpose, since the lines below index the first entry.
        ASSERT_EQ(launched_.size(), 1u);
        EXPECT_EQ(launched_[0].secondsFromNow, *row.firesIn);
        EXPECT_EQ(launched_[0].name, "AllEnergyRestored");
        EXPECT_EQ(launched_[0].text, "All your cakes are baked!");
        EXPECT_EQ(launched_[0].sound, "media/push_notification.wav");
        EXPECT_EQ(launched_[0].badge, 1);
        context().stopRestoreEnergyTimer();
    }
}

TEST_F(GameContextEnergyTest, GivingAUnitReplansTheReminder) {
    recordReminders();
    context().setEnergyCount(20, false);
    context().setOneEnergyTime(50);
    context().addEnergy(true);
    EXPECT_EQ(context().getEnergyCount(), 21);
    ASSERT_EQ(launched_.size(), 1u);
    // Giving a unit leaves the 50 seconds of the current one untouched: 3 * 90 + 50 = 320.
    EXPECT_EQ(launched_[0].secondsFromNow, (25 - 21 - 1) * 90 + 50);
}

TEST_F(GameContextEnergyTest, GivingTheLastUnitFillsAndCancelsTheReminder) {
    context().setEnergyCount(24, false);
    context().startRestoreEnergyTimer();
    // At the cap the pending reminder has lost its point, so it is cancelled without a new one,
    // and the clock stops too.
    EXPECT_CALL(*notifications_, cancelLocalNotificationByName("AllEnergyRestored"));
    EXPECT_CALL(*notifications_, launchLocalNotification(_)).Times(0);
    context().addEnergy(true);
    EXPECT_EQ(context().getEnergyCount(), 25);
    EXPECT_FALSE(context().getEnergyRestoreIsProcessed());
}

TEST_F(GameContextEnergyTest, FillingNeverTakesAwayEnergyAboveTheCap) {
    context().setEnergyCount(40, false);
    // Giving a unit at 40 neither adds one nor cuts the count down to 25. Filling up only ever
    // raises the count, as the 3 below shows.
    context().addEnergy(false);
    EXPECT_EQ(context().getEnergyCount(), 40);
    context().restoreAllEnergy();
    EXPECT_EQ(context().getEnergyCount(), 40);

    context().setEnergyCount(3, false);
    context().restoreAllEnergy();
    EXPECT_EQ(context().getEnergyCount(), 25);
}

TEST_F(GameContextEnergyTest, TheClockStopsWithTheContext) {
    context().setEnergyCount(3, false);
    context().startRestoreEnergyTimer();
    // The count of 3 comes back from the profile but the clock does not run in the new context. A
    // running fresh clock would have made it 4 on the first tick.
    restart();
    tickSeconds(5);  // would touch a freed context if the schedule were left behind
    EXPECT_EQ(context().getEnergyCount(), 3);
}

}  // namespace
}  // namespace game_test
