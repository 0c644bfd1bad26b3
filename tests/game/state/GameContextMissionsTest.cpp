/*
 * Follows missions from their catalogue through reports of progress to claiming and reset. Tests
 * write Missions.plist, call initMissions() to join it with the stored progress, then report
 * progress and look at three places: the missions held by the context, the MissionsProgress list
 * on disk, and the analytics and game center mocks. The catalogue must be written before
 * initMissions(), since the missions to start are taken from it. Steps count from 0 in the records
 * but from 1 in achievement names, icons and analytics.
 */
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "foundation/ProfileManager.h"

namespace game_test {
namespace {

using Bolo::Mission;
using testing::_;

// Type t has targets 5, 10, 20 (type 6 has 3, 5), rewards in gems, and a view priority that
// puts higher types first.
eng::Value missionEntry(int type) {
    const std::string id = std::to_string(type);
    // One type with two steps instead of three keeps the tests from passing if the number of steps
    // were assumed to be fixed.
    const bool ranks = type == 6;
    eng::ValueVector targets =
        ranks ? eng::ValueVector{eng::Value(3), eng::Value(5)}
              : eng::ValueVector{eng::Value(5), eng::Value(10), eng::Value(20)};
    eng::ValueVector rewards;
    eng::ValueVector achievements;
    // Each target gets a reward and an achievement at the same index. For type 1 the targets 5, 10
    // and 20 go with the rewards 10, 20 and 30 and with ach_1_1, ach_1_2 and ach_1_3.
    for (std::size_t step = 0; step < targets.size(); ++step) {
        rewards.emplace_back(10 * static_cast<int>(step + 1));
        achievements.emplace_back("ach_" + id + "_" + std::to_string(step + 1));
    }
    // Type 2 alone has reward type 3, so a getter that ignored the mission's type would show up. A
    // view priority of 20 - type gives 14 for type 6, the number TheCatalogueDescribesEachStep
    // expects.
    return dict({{"Type", eng::Value(type)},
                 {"Target", eng::Value(targets)},
                 {"Reward", eng::Value(rewards)},
                 {"RewardType", eng::Value(type == 2 ? 3 : 1)},
                 {"IconFile", eng::Value("mission_icon_" + id + "_%i.png")},
                 {"ViewPriority", eng::Value(20 - type)},
                 {"ID", eng::Value("com.quillory.bolo3.mission_" + id)},
                 {"ID_Google", eng::Value(achievements)}});
}

// This is the stored form of one mission, and the order of the four numbers matters because tests
// read them by index, with progress at index 3. The states are 0 for ready to claim, 1 for in
// progress and 2 for finished.
eng::Value record(int type, int state, int step, int progress) {
    return list({eng::Value(type), eng::Value(state), eng::Value(step), eng::Value(progress)});
}

class GameContextMissionsTest : public GameStateTest {
protected:
    void writeCatalogue(int types) {
        eng::ValueVector entries;
        // Types are written from 1 upwards, so type t sits at index t - 1 both in the catalogue
        // and in a fresh progress list. Several tests index the stored list on that basis.
        for (int type = 1; type <= types; ++type) {
            entries.push_back(missionEntry(type));
        }
        writeData("Missions.plist", eng::Value(entries));
    }

    // The caller gets a copy, so changing it does not change the context, and a copy taken before
    // a report does not show its effect. An unknown type marks the test as failed but still
    // returns a mission, because the fatal assertions cannot be used in a function that returns a
    // value.
    Mission missionOfType(int type) {
        for (const Mission& mission : context().getMissionsProgressVector()) {
            if (mission.getMissionType() == type) {
                return mission;
            }
        }
        ADD_FAILURE() << "no mission of type " << type;
        return Mission();
    }

    // Puts one mission into a known state, as stored progress would.
    void startFrom(int type, int state, int step, int progress) {
        // The list has to be copied before it is cleared, as the copy is what gets added back.
        // Putting every mission back in the old order keeps type 1 at index 0, where the report
        // test looks for it on disk.
        std::vector<Mission> missions = context().getMissionsProgressVector();
        context().clearMissionsProgressVector();
        for (Mission mission : missions) {
            if (mission.getMissionType() == type) {
                mission.setMissionState(state);
                mission.setMissionStep(step);
                mission.setMissionProgress(progress);
            }
            context().addMission(mission);
        }
    }
};

TEST_F(GameContextMissionsTest, AFreshProfileStartsEveryMission) {
    writeCatalogue(8);
    context().initMissions();
    const std::vector<Mission> missions = context().getMissionsProgressVector();
    // The loop below indexes eight missions, so a shorter list must end the test here.
    ASSERT_EQ(missions.size(), 8u);
    eng::ValueVector expected;
    for (int type = 1; type <= 8; ++type) {
        const Mission& mission = missions[static_cast<std::size_t>(type - 1)];
        EXPECT_EQ(mission.getMissionType(), type);
        EXPECT_EQ(mission.getMissionState(), Mission::kInProgress);
        EXPECT_EQ(mission.getMissionStep(), 0);
        EXPECT_EQ(mission.getMissionProgress(), 0);
        expected.push_back(record(type, 1, 0, 0));
    }
    EXPECT_EQ(storedOnDisk("MissionsProgress"), eng::Value(expected));
}

TEST_F(GameContextMissionsTest, StoredProgressGainsTheTypesAddedSince) {
    writeCatalogue(4);
    // Types 1 and 2 are stored and types 3 and 4 exist in the catalogue alone. The stored records
    // must come through unchanged, finished ones included, and the new types are appended as in
    // progress at step 0.
    context().getProfileManager()->setValue(list({record(1, 0, 1, 12), record(2, 2, 2, 40)}),
                                            "MissionsProgress");
    context().initMissions();
    EXPECT_EQ(storedOnDisk("MissionsProgress"), list({record(1, 0, 1, 12), record(2, 2, 2, 40),
                                                      record(3, 1, 0, 0), record(4, 1, 0, 0)}));
}

TEST_F(GameContextMissionsTest, MissionsSurviveARestart) {
    writeCatalogue(3);
    context().initMissions();
    context().addProgressToMission(2, 7, true);
    restart();
    // A new launch has to join the catalogue with the stored list again. The count of 3 afterwards
    // shows that stored missions are recognised by type and not added a second time.
    context().initMissions();
    EXPECT_EQ(missionOfType(2).getMissionProgress(), 7);
    EXPECT_EQ(missionOfType(2).getMissionState(), Mission::kReadyToClaim);
    EXPECT_EQ(context().getMissionsProgressVector().size(), 3u);
}

TEST_F(GameContextMissionsTest, ReportsMoveProgressAndState) {
    writeCatalogue(3);
    context().initMissions();
    struct Case {
        const char* name;
        bool set;  // setProgressToMission, else addProgressToMission
        int state, step, progress;
        int reported;
        int expectedProgress, expectedState;
        bool announced;
    };
    // Type 1 has the targets 5, 10 and 20. Adding 2 to 4 on step 1 gives 6, still under 10, so
    // nothing is announced. Setting can raise the progress but not lower it: 3 against 4 stays 4.
    // The announcement depends on the target being reached at the time of the report and not on a
    // change of state, so a mission that is already ready is announced again. A finished mission
    // ignores both kinds of report.
    const std::vector<Case> cases = {
        {"add below the target", false, 1, 0, 0, 3, 3, 1, false},
        {"add reaching the target", false, 1, 0, 0, 5, 5, 0, true},
        {"add on a later step", false, 1, 1, 4, 2, 6, 1, false},
        {"add to a ready mission", false, 0, 0, 6, 3, 9, 0, true},
        {"set below the progress", true, 1, 0, 4, 3, 4, 1, false},
        {"set above the progress", true, 1, 0, 1, 4, 4, 1, false},
        {"set at the target", true, 1, 0, 0, 5, 5, 0, true},
        {"set past the target but below the progress", true, 0, 0, 9, 7, 9, 0, true},
        {"add to a finished mission", false, 2, 2, 30, 5, 30, 2, false},
        {"set on a finished mission", true, 2, 2, 30, 50, 30, 2, false},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        startFrom(1, row.state, row.step, row.progress);
        EXPECT_CALL(*analytics_, logEvent("custom_missions_event", _)).Times(row.announced ? 1 : 0);
        if (row.set) {
            context().setProgressToMission(1, row.reported, false);
        } else {
            context().addProgressToMission(1, row.reported, false);
        }
        // The mock is shared by all rows, so the count is checked and cleared here. Otherwise a
        // wrong row would be reported at the end of the test, without its name.
        testing::Mock::VerifyAndClearExpectations(analytics_);
        EXPECT_EQ(missionOfType(1).getMissionProgress(), row.expectedProgress);
        EXPECT_EQ(missionOfType(1).getMissionState(), row.expectedState);
        EXPECT_EQ(storedOnDisk("MissionsProgress").asValueVector()[0].asValueVector()[3],
                  eng::Value(row.expectedProgress));
    }
}

TEST_F(GameContextMissionsTest, AReachedStepIsAnnouncedByItsNumber) {
    writeCatalogue(3);
    context().initMissions();
    // Progress 8 on step 1 plus the 2 reported below reaches the second target of 10. The event
    // carries "2", the step counted from 1, under a key made from the mission's type.
    startFrom(2, 1, 1, 8);
    const std::map<std::string, std::string> parameters = {{"mission_2", "2"}};
    EXPECT_CALL(*analytics_, logEvent("custom_missions_event", parameters));
    context().addProgressToMission(2, 2, false);
}

TEST_F(GameContextMissionsTest, EveryStepIsMirroredToItsAchievement) {
    writeCatalogue(8);
    context().initMissions();
    {
        // The order applies to expectations created while this object lives, hence the extra
        // braces. Each achievement gets the same total of 4 against its own target, so later steps
        // advance before they are current.
        testing::InSequence order;
        EXPECT_CALL(*gameCenter_, setProgressAchievement("ach_1_1", 4, 5));
        EXPECT_CALL(*gameCenter_, setProgressAchievement("ach_1_2", 4, 10));
        EXPECT_CALL(*gameCenter_, setProgressAchievement("ach_1_3", 4, 20));
    }
    context().addProgressToMission(1, 4, false);
    testing::Mock::VerifyAndClearExpectations(gameCenter_);

    // Bosses beaten in one run are not mirrored while they are being set.
    EXPECT_CALL(*gameCenter_, setProgressAchievement(_, _, _)).Times(0);
    // Type 8 is the one that counts bosses beaten in a run. Its progress of 2 is kept in the
    // context, and the resend below passes it on.
    context().setProgressToMission(8, 2, false);
    testing::Mock::VerifyAndClearExpectations(gameCenter_);

    // Re-sending covers every step of every mission, the bosses' included.
    EXPECT_CALL(*gameCenter_, setProgressAchievement(_, _, _)).Times(8 * 3 - 2);
    EXPECT_CALL(*gameCenter_, setProgressAchievement("ach_8_2", 2, 10));
    context().resendMissionsProgress();
}

TEST_F(GameContextMissionsTest, NothingIsRecordedInKidsMode) {
    writeCatalogue(3);
    context().initMissions();
    // The mode is switched before the expectation is set, so any synchronisation asked for by the
    // switch itself is not counted against the two reports.
    context().setKidsMode(true);
    EXPECT_CALL(*gameCenter_, synchronize()).Times(0);
    context().addProgressToMission(1, 5, false);
    context().setProgressToMission(1, 5, false);
    EXPECT_EQ(missionOfType(1).getMissionProgress(), 0);
}

TEST_F(GameContextMissionsTest, AReportForAnUnknownTypeOnlySaves) {
    writeCatalogue(3);
    context().initMissions();
    // The first read of an absent setting writes its default to the profile. Reading it here gets
    // that write out of the way, so the single synchronisation expected below belongs to the
    // report.
    context().getKidsMode();
    EXPECT_CALL(*gameCenter_, synchronize()).Times(1);
    EXPECT_CALL(*analytics_, logEvent(_, _)).Times(0);
    context().addProgressToMission(12, 5, false);
    EXPECT_EQ(context().getMissionProgress(12), 0);
}

TEST_F(GameContextMissionsTest, ClaimingMovesToTheNextStep) {
    writeCatalogue(3);
    context().initMissions();
    // A progress of 12 passes the first target of 5, so the mission is ready and counts as one to
    // claim.
    context().addProgressToMission(3, 12, false);
    EXPECT_EQ(context().missionsToClaimCount(), 1);

    // What the missions screen does on a claim: the progress already covers step 2's target.
    context().setMissionStep(3, 1);
    // The copy is taken after the step has moved, because getMissionTarget() looks up the target
    // by the mission's own step. It answers 10 here, and 12 is not below it, so the new step is
    // ready at once.
    Mission mission = missionOfType(3);
    context().setMissionState(
        3, mission.getMissionProgress() < context().getMissionTarget(mission) ? 1 : 0);
    EXPECT_EQ(missionOfType(3).getMissionState(), Mission::kReadyToClaim);
    EXPECT_EQ(context().getMissionReward(missionOfType(3)), 20);
    EXPECT_EQ(context().getMissionIcon(missionOfType(3)), "mission_icon_3_2.png");

    // The last step has the target 20 and the progress carries over from step to step, so 12 + 8
    // just reaches it. Once the mission is finished, the report of 100 is ignored and 20 remains.
    context().setMissionStep(3, 2);
    context().setMissionState(3, 1);
    context().addProgressToMission(3, 8, false);
    EXPECT_EQ(missionOfType(3).getMissionState(), Mission::kReadyToClaim);
    context().setMissionState(3, Mission::kFinished);
    EXPECT_EQ(context().missionsToClaimCount(), 0);
    context().addProgressToMission(3, 100, false);
    EXPECT_EQ(context().getMissionProgress(3), 20);
    EXPECT_EQ(storedOnDisk("MissionsProgress").asValueVector()[2], record(3, 2, 2, 20));
}

TEST_F(GameContextMissionsTest, TheCatalogueDescribesEachStep) {
    writeCatalogue(6);
    context().initMissions();
    // The mission is made on the spot and is not in the context's list. The getters need just its
    // type and step to find the entry. A step or a type the catalogue does not have gives a target
    // of 0.
    Mission mission = Mission::createWithType(6);
    mission.setMissionStep(1);
    EXPECT_EQ(context().getMissionTarget(mission), 5);
    EXPECT_EQ(context().getMissionReward(mission), 20);
    EXPECT_EQ(context().getMissionSteps(mission), 2);
    EXPECT_EQ(context().getMissionViewPriority(mission), 14);
    EXPECT_EQ(context().getMissionRewardType(Mission::createWithType(2)), 3);

    mission.setMissionStep(5);
    EXPECT_EQ(context().getMissionTarget(mission), 0) << "a step past the catalogue";
    EXPECT_EQ(context().getMissionTarget(Mission::createWithType(40)), 0);
}

TEST_F(GameContextMissionsTest, AnIconFormatIsFilledOnlyWhereItAsksForTheStep) {
    writeData("Missions.plist",
              list({dict({{"Type", eng::Value(1)}, {"IconFile", eng::Value("icon_%s_%i.png")}}),
                    dict({{"Type", eng::Value(2)}, {"IconFile", eng::Value("icon_fixed.png")}})}));
    context().initMissions();
    // %i becomes the step counted from 1, and the %s stays in the name as it was written. The text
    // is therefore filled by replacing that one mark and not by a general formatter, which would
    // look for an argument for %s.
    EXPECT_EQ(context().getMissionIcon(Mission::createWithType(1)), "icon_%s_1.png");
    EXPECT_EQ(context().getMissionIcon(Mission::createWithType(2)), "icon_fixed.png");
}

TEST_F(GameContextMissionsTest, TheScreenOrder) {
    writeCatalogue(5);
    context().initMissions();
    std::vector<Mission> missions;
    // Sorting goes by state first: ready (5, 3), then in progress (4, 2), then finished (1).
    // Within one state the lower view priority comes first, 15 for type 5 ahead of 17 for type 3.
    for (const auto& [type, state] :
         std::vector<std::pair<int, int>>{{1, 2}, {2, 1}, {3, 0}, {4, 1}, {5, 0}}) {
        Mission mission = Mission::createWithType(type);
        mission.setMissionState(state);
        missions.push_back(mission);
    }
    std::sort(missions.begin(), missions.end());
    std::vector<int> types;
    for (const Mission& mission : missions) {
        types.push_back(mission.getMissionType());
    }
    EXPECT_EQ(types, (std::vector<int>{5, 3, 4, 2, 1}));
}

TEST_F(GameContextMissionsTest, ResettingStartsEveryMissionAgain) {
    writeCatalogue(3);
    context().initMissions();
    context().addProgressToMission(1, 50, false);
    // A reset also has to clear the achievements in the game center, or they would keep the
    // progress that the missions have lost.
    EXPECT_CALL(*gameCenter_, resetAchievements());
    context().resetMissions();
    EXPECT_EQ(storedOnDisk("MissionsProgress"),
              list({record(1, 1, 0, 0), record(2, 1, 0, 0), record(3, 1, 0, 0)}));
}

}  // namespace
}  // namespace game_test
