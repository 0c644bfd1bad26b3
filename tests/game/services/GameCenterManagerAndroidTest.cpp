// The game services on the phone against a host that answers later, from its own threads.
#include "services/GameCenterManagerAndroid.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "../support/HostedServicesTest.h"
#include "engine/media/Image.h"
#include "engine/media/SpriteFrame.h"
#include "engine/media/SpriteFrameCache.h"
#include "engine/media/TextureCache.h"
#include "host/HostMethods.h"
#include "services/SavedGamesHelperCallbacks.h"
#include "services/VindletActivityCallbacks.h"
#include "state/GameContext.h"
#include "state/Player.h"

namespace game_test {
namespace {

using LL::GameCenterManager;
using LL::GameCenterManagerAndroid;
using LL::HostMethods;
using LL::SavedGamesHelperCallbacks;
using LL::VindletActivityCallbacks;
using SyncState = GameCenterManagerAndroid::SyncState;

// Synchronisations that stay running until the saved-games helper reports their end, without
// asking the host to open the slot.
class HeldSynchronizations : public GameCenterManagerAndroid {
public:
    // Takes the place of the real start: it notes the state and marks the synchronisation as
    // running, and a test ends it through syncFinishedCallback.
    void synchronizeInternal(SyncState state) override {
        started.push_back(state);
        beginSynchronization(state);
    }
    // One entry for each synchronisation that really started, in order; throttled, refused or
    // queued ones leave no entry.
    std::vector<SyncState> started;
};

class GameCenterManagerAndroidTest : public HostedServicesTest {
protected:
    // Looked up on each call, so it also finds the manager that holdSynchronizations puts in
    // place.
    GameCenterManager& services() { return *GameCenterManager::shared(); }

    HeldSynchronizations& holdSynchronizations() {
        auto held = std::make_unique<HeldSynchronizations>();
        // The pointer is taken before the move, which leaves held empty. It stays valid as long as
        // this manager remains the shared one.
        HeldSynchronizations* raw = held.get();
        GameCenterManager::setShared(std::move(held));
        return *raw;
    }

    // The host signs the player in, or fails to, when asked, and reports it from its thread.
    void signInOnRequest(bool succeeds) {
        setSignedIn(false);
        // The answer runs after this helper has returned, so succeeds is captured by value.
        host_.setAnswer(
            HostMethods::authenticate, [this, succeeds](const LL::TestHost::Arguments&) {
                // The signed-in state changes before the callback is queued, so code reacting to
                // the callback already finds the player signed in.
                if (succeeds) {
                    setSignedIn(true);
                }
                // The callback's flag means "failed", hence the negation.
                host_.runOnHostThread(
                    [succeeds] { VindletActivityCallbacks::authenticateCallback(!succeeds); });
                return LL::HostResult();
            });
    }
};

TEST_F(GameCenterManagerAndroidTest, ASignInIsAskedForOnceAndAnsweredOnTheMainThread) {
    Bolo::GameContext::shared();  // the game hears of the sign-in and asks for the players
    signInOnRequest(true);
    host_.setAnswer(HostMethods::loadScores);
    std::vector<bool> answers;
    services().authenticate(
        [&answers](GameCenterManager*, bool failed) { answers.push_back(failed); });
    // This callback would add true whatever the outcome, so the lone false expected below shows
    // that it was dropped rather than queued.
    services().authenticate([&answers](GameCenterManager*, bool) { answers.push_back(true); });
    EXPECT_TRUE(answers.empty()) << "the host answers later";
    deliver();
    EXPECT_EQ(answers, std::vector<bool>{false}) << "the second attempt was dropped";
    EXPECT_EQ(host_.callCount("authenticate"), 1u);
    ASSERT_EQ(host_.callCount("loadScores"), 1u) << "a sign-in asks for the players";
    EXPECT_EQ(LL::TestHost::describe(host_.callsTo("loadScores")[0].arguments[0]),
              "\"CgkIhtXq5fMbEAIQAQ\"");

    // With the player signed in, the call neither reaches the host nor runs its callback, so
    // answers stays at one entry.
    services().authenticate([&answers](GameCenterManager*, bool) { answers.push_back(true); });
    EXPECT_EQ(host_.callCount("authenticate"), 1u) << "signed in: nothing to do";
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(GameCenterManagerAndroidTest, AFailedSignInAsksForNoPlayers) {
    signInOnRequest(false);
    host_.setAnswer(HostMethods::loadScores);
    std::vector<bool> answers;
    services().authenticate(
        [&answers](GameCenterManager*, bool failed) { answers.push_back(failed); });
    deliver();
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(host_.callCount("loadScores"), 0u);
}

TEST_F(GameCenterManagerAndroidTest, LeaderboardsOpenOnlyAfterASuccessfulSignIn) {
    // The failing pass comes first because the check after the loop needs the player still signed
    // in from the succeeding one.
    for (const bool succeeds : {false, true}) {
        SCOPED_TRACE(succeeds ? "sign-in succeeds" : "sign-in fails");
        // Forgets the calls of the pass before, so the counts below start from zero.
        host_.clearCalls();
        signInOnRequest(succeeds);
        host_.setAnswer(HostMethods::showLeaderboards);
        host_.setAnswer(HostMethods::showAchievements);
        // Signed out, this call first asks for a sign-in and remembers the leaderboards; they open
        // once a successful answer is delivered, and a failed one drops them.
        services().showLeaderboards();
        EXPECT_EQ(host_.callCount("showLeaderboards"), 0u);
        deliver();
        EXPECT_EQ(host_.callCount("showLeaderboards"), succeeds ? 1u : 0u);
    }
    services().showAchievements();
    EXPECT_EQ(host_.callCount("showAchievements"), 1u) << "signed in: straight to the host";
}

TEST_F(GameCenterManagerAndroidTest, ScoresArriveFieldByFieldForTheOneLoadPending) {
    setSignedIn(true);
    host_.setAnswerLater(HostMethods::loadScores, [](const auto&) {
        std::vector<LL::GameCenterScore> scores(2);
        scores[0] = {"Ann Lee", "p1", "ann", true, "1,200", 1200};
        // 9,000,000,000 does not fit in 32 bits, so this value shows that scores stay 64 bits wide
        // on their way to the listener.
        scores[1] = {"Bob", "p2", "bob", false, "900", 9'000'000'000};
        VindletActivityCallbacks::loadScoresCallback(scores, false);
    });
    std::vector<LL::GameCenterScore> heard;
    int answers = 0;
    services().loadScores(
        "board",
        [&](GameCenterManager*, const std::vector<LL::GameCenterScore>& scores, bool failed) {
            ++answers;
            heard = scores;
            EXPECT_FALSE(failed);
        });
    // Made while the first load is pending, so it is dropped: its callback would have raised
    // answers to 2.
    services().loadScores("board", [&](GameCenterManager*, const auto&, bool) { ++answers; });
    deliver();
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(host_.callCount("loadScores"), 1u);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[0].playerID, "p1");
    EXPECT_TRUE(heard[0].isMe);
    EXPECT_EQ(heard[0].formattedValue, "1,200");
    EXPECT_EQ(heard[1].alias, "bob");
    EXPECT_EQ(heard[1].value, 9'000'000'000);
}

TEST_F(GameCenterManagerAndroidTest, SignedOutScoresAreNeverAnswered) {
    setSignedIn(false);
    host_.setAnswer(HostMethods::loadScores);
    bool heard = false;
    // A caller gets no failure report here: while signed out the request ends before the host, and
    // its callback is not run.
    services().loadScores("board",
                          [&heard](GameCenterManager*, const auto&, bool) { heard = true; });
    deliver();
    EXPECT_FALSE(heard);
    EXPECT_EQ(host_.callCount("loadScores"), 0u);
}

TEST_F(GameCenterManagerAndroidTest, SubmissionsNeedASignInButProgressDoesNot) {
    host_.offerEveryMethod();
    // No sign-in is set up in this test. The score and the achievement stop at the sign-in check,
    // while progress is passed to the host without one.
    services().sendScore(10, "board");
    services().unlockAchievement("first");
    services().setProgressAchievement("steps", 1, 5);
    EXPECT_EQ(host_.callCount("submitScore"), 0u);
    EXPECT_EQ(host_.callCount("unlockAchievement"), 0u);
    EXPECT_EQ(host_.callCount("setProgressAchievement"), 1u);
}

TEST_F(GameCenterManagerAndroidTest, ChoosingASavedGameSynchronisesAndTellsTheFinish) {
    setSignedIn(true);
    host_.setAnswer(HostMethods::showSaves);
    std::vector<std::string> heard;
    // The first callback tells whether a game was chosen, the second how the synchronisation that
    // follows a choice ended.
    services().showSaves([&heard](bool chosen) { heard.push_back(chosen ? "chosen" : "kept"); },
                         [&heard](bool ok) { heard.push_back(ok ? "done" : "failed"); });
    // Dropped while the first visit is open, so "second visit" must not turn up in heard.
    services().showSaves([&heard](bool) { heard.push_back("second visit"); }, nullptr);
    EXPECT_EQ(host_.callCount("showSaves"), 1u) << "one visit at a time";

    host_.runOnHostThread([] { SavedGamesHelperCallbacks::showSavesCallback(true); });
    deliver();
    // The host cannot open the slot: the synchronisation ends at once, successfully.
    EXPECT_EQ(heard, (std::vector<std::string>{"chosen", "done"}));

    services().showSaves([&heard](bool chosen) { heard.push_back(chosen ? "chosen" : "kept"); },
                         [&heard](bool) { heard.push_back("never"); });
    // Nothing was chosen, so no synchronisation starts and the finish callback that would add
    // "never" stays silent.
    host_.runOnHostThread([] { SavedGamesHelperCallbacks::showSavesCallback(false); });
    deliver();
    EXPECT_EQ(heard.back(), "kept");
    // Both callbacks may be null. The count of 3 is made up of the two answered visits and this
    // one; the overlapping visit did not reach the host.
    services().showSaves(nullptr, nullptr);
    EXPECT_EQ(host_.callCount("showSaves"), 3u) << "nothing left pending";
}

TEST_F(GameCenterManagerAndroidTest, ASavedGameChosenDuringASynchronisationIsQueued) {
    HeldSynchronizations& held = holdSynchronizations();
    setSignedIn(true);
    host_.setAnswer(HostMethods::showSaves);
    held.synchronize();
    ASSERT_EQ(held.started, std::vector<SyncState>{SyncState::Automatic});

    std::vector<bool> finished;
    held.showSaves(nullptr, [&finished](bool ok) { finished.push_back(ok); });
    // The choice arrives while the automatic synchronisation runs, so it raises the pending count
    // to 1 instead of starting a second one.
    host_.runOnHostThread([] { SavedGamesHelperCallbacks::showSavesCallback(true); });
    deliver();
    EXPECT_EQ(held.getPendingSynchronizations(), 1);
    EXPECT_EQ(held.started.size(), 1u);

    // Ending the automatic run starts the queued one at once, although no time has passed on the
    // clock: the 20-second throttle does not hold it back.
    host_.runOnHostThread([] { SavedGamesHelperCallbacks::syncFinishedCallback(true); });
    deliver();
    EXPECT_EQ(held.started,
              (std::vector<SyncState>{SyncState::Automatic, SyncState::AfterSavedGames}));
    EXPECT_TRUE(finished.empty()) << "the automatic one was not the player's";

    // This report belongs to the AfterSavedGames run, so its result, false, goes to the player's
    // finish callback and the manager returns to Idle with an empty queue.
    host_.runOnHostThread([] { SavedGamesHelperCallbacks::syncFinishedCallback(false); });
    deliver();
    EXPECT_EQ(finished, std::vector<bool>{false});
    EXPECT_EQ(held.getSyncState(), SyncState::Idle);
    EXPECT_EQ(held.getPendingSynchronizations(), 0);
}

TEST_F(GameCenterManagerAndroidTest, SynchronisationsStartAtMostOnceIn20Seconds) {
    HeldSynchronizations& held = holdSynchronizations();
    setSignedIn(true);
    // Ends the running synchronisation, so that a refusal afterwards can only come from the
    // throttle.
    auto finish = [this] {
        host_.runOnHostThread([] { SavedGamesHelperCallbacks::syncFinishedCallback(true); });
        deliver();
    };
    held.synchronize();
    finish();
    // Only 5 seconds after the first start, so the next attempt is refused.
    clock_.jump(5);
    held.synchronize();
    EXPECT_EQ(held.started.size(), 1u);
    // Now 25 seconds after the first start, which is past the limit.
    clock_.jump(20);
    held.synchronize();
    EXPECT_EQ(held.started.size(), 2u);
    held.synchronize();
    EXPECT_EQ(held.started.size(), 2u) << "one is running";
}

TEST_F(GameCenterManagerAndroidTest, ASignedOutAttemptStillStartsTheThrottle) {
    HeldSynchronizations& held = holdSynchronizations();
    setSignedIn(false);
    // Nothing starts while signed out, yet the 20 seconds are counted from this attempt.
    held.synchronize();
    setSignedIn(true);
    // 19 seconds is one short. The refused attempt does not restart the count, or the one a second
    // later would be refused as well.
    clock_.jump(19);
    held.synchronize();
    EXPECT_TRUE(held.started.empty());
    // Exactly 20 seconds after the signed-out attempt: the limit itself is enough.
    clock_.jump(1);
    held.synchronize();
    EXPECT_EQ(held.started.size(), 1u);
}

TEST_F(GameCenterManagerAndroidTest,
       WithoutTheHostsSlotMethodsEachSlotReportEndsTheSynchronisation) {
    HeldSynchronizations& held = holdSynchronizations();
    setSignedIn(true);
    // Each report would normally lead to a further call on the host. As the host offers none of
    // the slot methods here, the manager has to end the synchronisation itself, or it would stay
    // in Automatic and block later ones.
    for (auto report : std::vector<void (*)()>{
             [] {
                 SavedGamesHelperCallbacks::loadCallback("slot", {1, 2});
             },
             [] { SavedGamesHelperCallbacks::saveCallback("slot"); },
             [] { SavedGamesHelperCallbacks::mergeCallback("a", "b", {1}, {2}); }}) {
        // Moves past the throttle left by the previous pass.
        clock_.jump(20);
        held.synchronize();
        ASSERT_EQ(held.getSyncState(), SyncState::Automatic);
        host_.runOnHostThread(report);
        deliver();
        EXPECT_EQ(held.getSyncState(), SyncState::Idle);
    }
}

TEST_F(GameCenterManagerAndroidTest, ASharedPictureIsWrittenForTheHostAndItsAnswerAnnounced) {
    host_.setAnswerLater(HostMethods::share,
                         [](const auto&) { VindletActivityCallbacks::shareCallback(false); });
    // 2 × 2 pixels of 4 bytes each make 16.
    eng::Image* picture = eng::Image::createWithRawData(2, 2, std::vector<unsigned char>(16, 0xff));
    services().share("I scored!", picture);
    const std::string path = (writable_ / GameCenterManagerAndroid::sharePictureName()).string();
    ASSERT_EQ(host_.callCount("share"), 1u);
    // The host receives the path of the written file, not the pixels, so the file must exist by
    // the time of the call.
    EXPECT_EQ(host_.callsTo("share")[0].arguments,
              (LL::TestHost::Arguments{std::string("I scored!"), path}));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(events().empty());
    deliver();
    EXPECT_EQ(events(), std::vector<std::string>{"ShareControllerDone"});

    // The flag picks the event: false announced ShareControllerDone above, true announces
    // ShareControllerCompleted. No second share is needed for it to be heard.
    host_.runOnHostThread([] { VindletActivityCallbacks::shareCallback(true); });
    deliver();
    EXPECT_EQ(events().back(), "ShareControllerCompleted");
}

// Goes through a file in the given directory to get encoded PNG bytes rather than raw pixels; the
// raw picture is 3 × 2 × 4 = 24 bytes.
std::vector<unsigned char> pngBytes(const std::filesystem::path& directory) {
    eng::Image* picture = eng::Image::createWithRawData(3, 2, std::vector<unsigned char>(24, 0x80));
    const std::string path = (directory / "face.png").string();
    EXPECT_TRUE(picture->saveToFile(path, false));
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(GameCenterManagerAndroidTest, APushedPictureGoesToItsPlayerThroughTheCaches) {
    setSignedIn(true);
    host_.setAnswerLater(HostMethods::loadScores, [](const auto&) {
        VindletActivityCallbacks::loadScoresCallback({{"Ann", "p1", "ann", false, "5", 5}}, false);
    });
    // Player p1 has to be loaded first, so that the pushed picture finds somebody to belong to.
    context().requestPlayers(nullptr);
    deliver();
    ASSERT_EQ(context().getPlayers().size(), 1u);

    const std::vector<unsigned char> png = pngBytes(writable_);
    // The bytes are captured by copy because the lambda runs on the host's thread. Of the three
    // pushes only the first has both a decodable picture and a player id.
    host_.runOnHostThread([png] {
        VindletActivityCallbacks::loadImageCallback("p1", png);
        VindletActivityCallbacks::loadImageCallback("p2", {1, 2, 3});
        VindletActivityCallbacks::loadImageCallback("", png);
    });
    deliver();
    eng::SpriteFrame* frame = eng::SpriteFrameCache::getInstance()->findSpriteFrame("p1");
    ASSERT_NE(frame, nullptr);
    // The player id is the key in both caches, and the frame uses the cached texture instead of a
    // copy of its own.
    EXPECT_EQ(frame->getTexture(), eng::TextureCache::getInstance()->getTextureForKey("p1"));
    // The width of 3 matches the whole picture, so the frame is not cropped.
    EXPECT_EQ(frame->getRect().size.width, 3.0f);
    EXPECT_EQ(context().getPlayers()[0]->getPlayerPhoto(), frame);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->findSpriteFrame("p2"), nullptr)
        << "bytes that are no picture change nothing";
}

}  // namespace
}  // namespace game_test
