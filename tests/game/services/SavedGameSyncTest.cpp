// The saved-games synchronisation of the phone's game services: the slot's bytes merged with
// the local progress, applied and stored back; conflicts resolved; bad bytes ignored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "engine/files/FileUtils.h"
#include "host/HostMethods.h"
#include "services/GameCenterManagerAndroid.h"
#include "services/Save.h"
#include "services/SavedGamesHelperCallbacks.h"
#include "state/GameContext.h"

namespace game_test {
namespace {

using LL::GameCenterManager;
using LL::GameCenterManagerAndroid;
using LL::HostMethods;
using LL::SavedGamesHelperCallbacks;
using LL::TestHost;
using SyncState = GameCenterManagerAndroid::SyncState;

std::vector<signed char> bytesOf(const std::string& text) {
    return std::vector<signed char>(text.begin(), text.end());
}

// A record with these fields and one card and one mission.
std::string record(int score, int rank, int progress, int cardLevel, int missionProgress) {
    // The members stand in the order Save::data() writes them, because the tests compare this text
    // directly with the stored bytes. The card type and mission type are fixed, so two records
    // always meet on the same card and the same mission.
    return R"({"version":1,"score":)" + std::to_string(score) + R"(,"tutorial_state":14,"rank":)" +
           std::to_string(rank) + R"(,"rank_progress":)" + std::to_string(progress) +
           R"(,"upgrade_card_type":0,"upgrade_card_level":0,"upgrade_card_time":0,)"
           R"("collected_cards":[{"type":5,"level":)" +
           std::to_string(cardLevel) +
           R"(}],"collected_extra_cards":[],"missions":[{"type":1,"state":1,"step":0,"progress":)" +
           std::to_string(missionProgress) + "}]}";
}

class SavedGameSyncTest : public HostedServicesTest {
protected:
    void SetUp() override {
        // The host, the clock and the context used below come from the base fixture, so its set-up
        // has to run first.
        HostedServicesTest::SetUp();
        // The resource root is set ahead of the card and mission catalogues, so that a file opened
        // by their initialisation is looked for in the test data.
        eng::FileUtils::getInstance().setResourceRoot(BOLO_DATA_DIR);
        context().initCards();
        context().initMissions();
        setSignedIn(true);
        // These answers only accept the call. The end of a synchronisation is reported separately
        // through finishOnHost, which lets a test look at the state in between.
        host_.setAnswer(HostMethods::saveToSnapshot);
        host_.setAnswer(HostMethods::resolveConflict);
    }

    GameCenterManagerAndroid& services() {
        // Relies on the shared manager being the Android class. With another class the cast would
        // give null and the dereference would be undefined.
        return *dynamic_cast<GameCenterManagerAndroid*>(GameCenterManager::shared());
    }

    // The host opens the slot and finds `cloud` in it.
    void slotHolds(const std::string& cloud) {
        // The text is captured by value because the answer runs on a later deliver(), after this
        // function has returned. The slot's name is passed back as it was received.
        host_.setAnswerLater(HostMethods::synchronize, [cloud](const TestHost::Arguments& args) {
            SavedGamesHelperCallbacks::loadCallback(std::get<std::string>(args.at(0)),
                                                    bytesOf(cloud));
        });
    }

    // Runs the synchronisation up to the host's "saveToSnapshot" (the cover is drawn in a
    // frame); answers what was stored.
    std::string synchronizeAndStore() {
        // Requests closer together than the interval are not sent to the host, so the clock moves
        // on first. Otherwise a second round within one test would do nothing.
        clock_.jump(GameCenterManagerAndroid::kSynchronizeIntervalSeconds);
        services().synchronize();
        // The order matters: deliver() hands the slot's bytes over, and the frame then lets the
        // merge be applied and stored. Without the frame no store call would have been made yet.
        deliver();
        frame();
        const std::vector<TestHost::Call> saves = host_.callsTo("saveToSnapshot");
        if (saves.empty()) {
            // Not a possible record, so comparing it with an expected one fails clearly, and a
            // test can also ask for it by name.
            return "<nothing stored>";
        }
        // Calls pile up over a test, so the last one is taken. Tests that synchronise repeatedly
        // clear the calls first, or an old store could pass for a new one.
        const TestHost::Arguments& arguments = saves.back().arguments;
        EXPECT_EQ(std::get<std::string>(arguments.at(0)), GameCenterManagerAndroid::snapshotName);
        const auto& bytes = std::get<std::vector<std::uint8_t>>(arguments.at(2));
        return std::string(bytes.begin(), bytes.end());
    }

    void finishOnHost(bool succeeded) {
        // The host reports on its own thread, and the report takes effect only when deliver() has
        // brought it over. Until then the synchronisation counts as running and blocks the next
        // one.
        host_.runOnHostThread(
            [succeeded] { SavedGamesHelperCallbacks::syncFinishedCallback(succeeded); });
        deliver();
    }

    // Chosen so that the slot record in the first test wins some fields and loses others: its
    // score 900 beats 700 and its mission progress 30 beats 8, but its rank progress 10 loses to
    // 50 and its card level 1 to 2.
    void localPlayer() {
        context().setBestScore(700);
        context().setRank(2);
        context().setCurrentRankProgress(50);
        Bolo::Card card = Bolo::Card::createWithType(5);
        card.setCardLevel(2);
        context().addCard(card);
        context().addProgressToMission(1, 8, true);
    }

    std::string localRecord() {
        // A default-constructed Save takes its fields from the game context, so this is the text
        // the synchronisation should store when nothing better came from the slot.
        const std::vector<signed char> bytes = LL::Save().data();
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(SavedGameSyncTest, TheSlotIsMergedAppliedAndStoredBack) {
    localPlayer();
    slotHolds(record(900, 2, 10, 1, 30));
    const std::string stored = synchronizeAndStore();
    EXPECT_EQ(host_.callsTo("synchronize").at(0).arguments,
              TestHost::Arguments{std::string(GameCenterManagerAndroid::snapshotName)});

    EXPECT_EQ(context().getBestScore(), 900) << "the cloud's better score";
    EXPECT_EQ(context().getCurrentRankProgress(), 50) << "the local better progress";
    // An assertion, not an expectation: the next line reads element 0, which must exist.
    ASSERT_EQ(context().getCollectedCardsVector().size(), 1u);
    EXPECT_EQ(context().getCollectedCardsVector()[0].getCardLevel(), 2);
    EXPECT_EQ(context().getMissionProgress(1), 30);
    // Compared after the merge was applied. Storing the bytes before applying, or applying only
    // part of them, would make the two differ.
    EXPECT_EQ(stored, localRecord()) << "what is stored is what was applied";
    EXPECT_EQ(services().getSyncState(), SyncState::Automatic) << "until the host reports";

    finishOnHost(true);
    EXPECT_EQ(services().getSyncState(), SyncState::Idle);
}

TEST_F(SavedGameSyncTest, BadSlotBytesLeaveTheProgressAndTheLocalRecordIsStored) {
    localPlayer();
    const std::string before = localRecord();
    // The list covers empty bytes, bytes that are not text, a readable record of another version
    // and a record cut after 40 characters. The last two carry a score of 99999, which would show
    // at once if it were taken over.
    for (const std::string& bad :
         {std::string(), std::string("\xff\xfe garbage"),
          std::string(R"({"version":2,"score":99999})"), record(99999, 1, 0, 1, 0).substr(0, 40)}) {
        SCOPED_TRACE(bad);
        host_.clearCalls();
        slotHolds(bad);
        // A bad slot does not stop the store: the local record goes out and replaces it.
        EXPECT_EQ(synchronizeAndStore(), before);
        EXPECT_EQ(localRecord(), before);
        // Closes this round; without it the next pass would find a synchronisation still running
        // and store nothing.
        finishOnHost(true);
    }
}

TEST_F(SavedGameSyncTest, ReportsNoSynchronisationAskedForChangeNothing) {
    localPlayer();
    const std::string before = localRecord();
    // Better than the local record in score, rank, card level and mission progress, so a merge
    // applied by mistake could not go unnoticed.
    const std::string cloud = record(900, 4, 10, 3, 30);
    host_.runOnHostThread([&cloud] {
        // The load report carries the right slot name, so it has to be ignored because nobody
        // asked, not because the name is unknown.
        SavedGamesHelperCallbacks::loadCallback(GameCenterManagerAndroid::snapshotName,
                                                bytesOf(cloud));
        SavedGamesHelperCallbacks::saveCallback(GameCenterManagerAndroid::snapshotName);
        SavedGamesHelperCallbacks::mergeCallback("a", "b", bytesOf(cloud), bytesOf(cloud));
    });
    // Delivery and a frame both run before the checks, giving a wrongly accepted report every step
    // that a real synchronisation needs to apply and store.
    deliver();
    frame();
    EXPECT_EQ(localRecord(), before) << "nothing applied";
    EXPECT_EQ(host_.callCount("saveToSnapshot"), 0u);
    EXPECT_EQ(host_.callCount("resolveConflict"), 0u);
    EXPECT_EQ(services().getSyncState(), SyncState::Idle);
}

TEST_F(SavedGameSyncTest, AnInvalidLocalRecordLeavesTheSlotAsItIs) {
    localPlayer();
    // The upgrade card is written to the store directly, with text where its third entry should be
    // a number. The local record built from it is invalid, and an invalid record has no bytes to
    // store.
    context().setValue(eng::Value(eng::ValueVector{eng::Value(2), eng::Value(3), eng::Value("?")}),
                       "UpgradeCard");
    slotHolds(record(900, 2, 10, 1, 30));
    EXPECT_EQ(synchronizeAndStore(), "<nothing stored>");
    EXPECT_EQ(context().getBestScore(), 700);
    // No finishOnHost here: the synchronisation ends by itself, so later ones are not blocked by a
    // report that will not come.
    EXPECT_EQ(services().getSyncState(), SyncState::Idle) << "ended as failed";
}

TEST_F(SavedGameSyncTest, AConflictIsResolvedWithTheBetterFieldsOfBoth) {
    localPlayer();
    const std::string before = localRecord();
    struct Case {
        const char* name;
        std::string first;
        std::string second;
        std::string resolved;
    };
    const std::string phone = record(900, 2, 10, 1, 30);
    const std::string tablet = record(300, 4, 5, 4, 3);
    // The two records are merged with each other and local progress stays out of it. In the third
    // case the phone's record comes back with card level 1 and rank progress 10, although the
    // local player has 2 and 50. Only when neither can be read is the local record used; "[]" is
    // valid JSON but not a record.
    const std::vector<Case> cases = {
        {"both readable", phone, tablet, record(900, 4, 5, 4, 30)},
        {"the first unreadable", "{", tablet, tablet},
        {"the second unreadable", phone, "nope", phone},
        {"neither readable: the local progress", "", "[]", before},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        host_.clearCalls();
        clock_.jump(GameCenterManagerAndroid::kSynchronizeIntervalSeconds);
        // Both names are passed through to resolveConflict unchanged, which the checks below
        // confirm. The case is copied into the closure, as the answer runs later.
        host_.setAnswerLater(HostMethods::synchronize, [test](const TestHost::Arguments&) {
            SavedGamesHelperCallbacks::mergeCallback("slot", "slot.device", bytesOf(test.first),
                                                     bytesOf(test.second));
        });
        services().synchronize();
        deliver();
        const std::vector<TestHost::Call> resolves = host_.callsTo("resolveConflict");
        ASSERT_EQ(resolves.size(), 1u);
        const TestHost::Arguments& arguments = resolves[0].arguments;
        EXPECT_EQ(std::get<std::string>(arguments.at(0)), "slot");
        EXPECT_EQ(std::get<std::string>(arguments.at(1)), "slot.device");
        const auto& bytes = std::get<std::vector<std::uint8_t>>(arguments.at(2));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), test.resolved);
        // The resolution only goes to the host. Unlike a loaded slot, it is not written to the
        // game context at this point.
        EXPECT_EQ(localRecord(), before) << "resolving applies nothing yet";
        finishOnHost(true);
    }
}

TEST_F(SavedGameSyncTest, WritesOfTheGameContextAskForASynchronisation) {
    // The host accepts the request but loads nothing, so the first synchronisation stays open
    // until it is ended by hand below.
    host_.setAnswer(HostMethods::synchronize);
    clock_.jump(GameCenterManagerAndroid::kSynchronizeIntervalSeconds);
    context().setBestScore(10);
    EXPECT_EQ(host_.callCount("synchronize"), 1u);
    context().setBestScore(11);
    EXPECT_EQ(host_.callCount("synchronize"), 1u) << "one is running";
    // Called on the manager directly, not through the host's thread, so no deliver() is needed
    // before the next write.
    services().syncFinishedCallback(true);
    clock_.jump(5);
    context().setBestScore(12);
    EXPECT_EQ(host_.callCount("synchronize"), 1u) << "less than 20 s since the last one";
    // 5 + 15 makes exactly 20 seconds, so the limit itself already allows a new request. The clock
    // did not move between start and end of the first one, so this does not show which of the two
    // the interval counts from.
    clock_.jump(15);
    context().setBestScore(13);
    EXPECT_EQ(host_.callCount("synchronize"), 2u);
}

TEST_F(SavedGameSyncTest, AChosenSavedGameIsLoadedAndTheVisitToldOfTheEnd) {
    localPlayer();
    host_.setAnswer(HostMethods::showSaves);
    slotHolds(record(5000, 2, 10, 1, 0));
    std::vector<std::string> heard;
    // The first callback tells whether a saved game was chosen, the second how the loading ended.
    // Both write to one list so their order can be checked.
    services().showSaves([&heard](bool chosen) { heard.push_back(chosen ? "chosen" : "kept"); },
                         [&heard](bool ok) { heard.push_back(ok ? "done" : "failed"); });
    host_.runOnHostThread([] { SavedGamesHelperCallbacks::showSavesCallback(true); });
    // The first delivery brings the choice and starts the synchronisation; the second brings the
    // slot's bytes. Looking in between is the only way to see the AfterSavedGames state.
    deliver();
    EXPECT_EQ(services().getSyncState(), SyncState::AfterSavedGames);
    deliver();
    frame();
    EXPECT_EQ(context().getBestScore(), 5000);
    EXPECT_EQ(host_.callCount("saveToSnapshot"), 1u);
    // The second callback waits for the host's report that storing has ended, not for the score to
    // be applied.
    finishOnHost(true);
    EXPECT_EQ(heard, (std::vector<std::string>{"chosen", "done"}));
}

}  // namespace
}  // namespace game_test
