/*
 * Drives the game context through its public calls and checks what comes out at its edges:
 * listener notifications, the recorded audio calls, the leaderboard request and the merge with the
 * backend's record. Mock listeners receive value changes, while the Game Center and backend
 * doubles answer with data the tests prepare. Context state carries over from one call to the next
 * inside a test, so the order of the calls is part of what is checked. Engine objects here are
 * reference counted, and several tests compare counts to show who holds what.
 */
#include <memory>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "engine/media/SpriteFrame.h"
#include "services/FacebookFriend.h"
#include "state/GameContextDelegate.h"

namespace game_test {
namespace {

using testing::_;
using testing::Return;

// The reference-counted base means instances are created with new and given up with release(), not
// delete. The tests wrap it in StrictMock, so a notification without a matching expectation fails
// the test.
class Listener : public eng::Ref, public Bolo::GameContextDelegate {
public:
    Listener() = default;
    MOCK_METHOD(void, changeEnergyCountValue, (int), (override));
    MOCK_METHOD(void, changeRestoreEnergyTimerValue, (long), (override));
    MOCK_METHOD(void, changeGemsCount, (int), (override));
    MOCK_METHOD(void, changeCoinsCount, (int), (override));
};

// An engine object that does not listen.
class Bystander : public eng::Ref {
public:
    Bystander() = default;
};

class GameContextTest : public GameStateTest {};

// A count setter takes a flag that decides whether listeners hear of the change, while addGems,
// subGems and setOneEnergyTime notify without being asked.
TEST_F(GameContextTest, CountSettersTellListenersOnlyWhenAsked) {
    auto* listener = new testing::StrictMock<Listener>();
    context().addGameContextDelegate(listener);

    // No expectation exists yet, so the strict mock would turn a notification from these two
    // silent calls into a failure. The values are still stored: the gems below start from 5.
    context().setGemsCount(5, false);
    context().setEnergyCount(5, false);

    // The expectations must be met in this order. Gems go from 5 to 5 + 10 = 15 and then to 15 - 3
    // = 12, and the listener receives the new total, not the difference.
    testing::InSequence order;
    EXPECT_CALL(*listener, changeGemsCount(15));
    EXPECT_CALL(*listener, changeGemsCount(12));
    EXPECT_CALL(*listener, changeCoinsCount(1));
    EXPECT_CALL(*listener, changeEnergyCountValue(3));
    EXPECT_CALL(*listener, changeRestoreEnergyTimerValue(44));
    context().addGems(10);
    context().subGems(3);
    context().setCoinsCount(1, true);
    context().setEnergyCount(3, true);
    context().setOneEnergyTime(44);

    // Removal comes first and drops the context's reference; the test's own reference keeps the
    // mock alive until the release below.
    context().removeGameContextDelegate(listener);
    listener->release();
}

TEST_F(GameContextTest, ListenersAreHeldOnceAndHeardInRegistrationOrder) {
    auto* first = new testing::StrictMock<Listener>();
    auto* second = new testing::StrictMock<Listener>();
    auto* bystander = new Bystander();
    context().setGemsCount(50, false);
    context().addGameContextDelegate(first);
    // The bystander is a Ref without the delegate interface. It sits between the two listeners so
    // that a failed cast would show if it stopped the notification from reaching the second.
    context().addGameContextDelegate(bystander);
    context().addGameContextDelegate(second);
    context().addGameContextDelegate(first);
    // One reference comes from new and one from the context. Registering the same object a second
    // time must not add a third, or a single removal would leave it held.
    EXPECT_EQ(first->getReferenceCount(), 2u);

    // Gems start at 50, so both listeners hear 60. Each expectation allows one call, which also
    // proves the duplicate registration does not notify the first listener twice.
    testing::InSequence order;
    EXPECT_CALL(*first, changeGemsCount(60));
    EXPECT_CALL(*second, changeGemsCount(60));
    context().addGems(10);

    context().removeGameContextDelegate(first);
    EXPECT_EQ(first->getReferenceCount(), 1u);
    // Removing an object that is no longer registered must change nothing: one more release here
    // would bring the count from 1 to 0 and destroy an object the test still uses.
    context().removeGameContextDelegate(first);
    EXPECT_EQ(first->getReferenceCount(), 1u);

    // The first listener has used up its one expected call, so hearing about 70 would fail the
    // strict mock.
    EXPECT_CALL(*second, changeGemsCount(70));
    context().addGems(10);

    context().removeGameContextDelegate(second);
    context().removeGameContextDelegate(bystander);
    first->release();
    second->release();
    bystander->release();
}

TEST_F(GameContextTest, AListenerMayLeaveWhileItIsTold) {
    auto* listener = new testing::StrictMock<Listener>();
    context().addGameContextDelegate(listener);
    // With the test's reference gone, the context's registration is what keeps the listener alive.
    // The callback below gives up that hold while the notification is still running, so the
    // context has to cope with both its list and the listener's lifetime changing under it.
    listener->release();
    EXPECT_CALL(*listener, changeGemsCount(_)).WillOnce([this, listener](int) {
        context().removeGameContextDelegate(listener);
    });
    context().addGems(1);
}

// playSound returns the id that stopSound needs, and 0 when sound is disabled. Callers pass the
// bare name and the context adds the extension, so popup_in is played as popup_in.ogg.
TEST_F(GameContextTest, SoundsFollowTheSoundSetting) {
    const int id = context().playSound("popup_in", true);
    EXPECT_NE(id, 0);
    ASSERT_EQ(audio().getEffects().count(id), 1u);
    EXPECT_EQ(audio().getEffects().at(id).request.file, "popup_in.ogg");
    EXPECT_TRUE(audio().getEffects().at(id).request.loop);

    context().stopSound(id);
    EXPECT_TRUE(audio().getEffects().empty());

    context().setSoundEnabled(false);
    // Forgets the calls recorded so far, so that the emptiness check below covers just the refused
    // playSound.
    audio().clearCalls();
    EXPECT_EQ(context().playSound("popup_in", false), 0);
    EXPECT_TRUE(audio().getCalls().empty());
}

// Starting one track replaces the other and moves the two playing flags with it. Asking for the
// track that is already playing makes no audio call at all.
TEST_F(GameContextTest, OneTrackPlaysAtATime) {
    context().playMenuMusic();
    EXPECT_EQ(audio().getMusicFile(), "music_menu.ogg");
    EXPECT_TRUE(audio().isMusicLooping());

    audio().clearCalls();
    context().playMenuMusic();
    EXPECT_TRUE(audio().getCalls().empty()) << "the menu track is not restarted";

    context().playGameMusic();
    EXPECT_EQ(audio().getMusicFile(), "music_gameplay.ogg");
    EXPECT_TRUE(context().gameMusicPlaying);
    EXPECT_FALSE(context().menuMusicPlaying);

    context().setMusicEnabled(false);
    EXPECT_EQ(audio().getMusicFile(), "");
    // A request made while music is off is dropped, not remembered: the flag stays false and
    // nothing plays.
    context().playGameMusic();
    EXPECT_EQ(audio().getMusicFile(), "");
    EXPECT_FALSE(context().gameMusicPlaying);

    // Switching music back on starts the menu track, even though gameplay music was the last one
    // requested.
    context().setMusicEnabled(true);
    EXPECT_EQ(audio().getMusicFile(), "music_menu.ogg");
    context().stopMenuMusic();
    EXPECT_EQ(audio().getMusicFile(), "");
    EXPECT_FALSE(context().menuMusicPlaying);
}

TEST_F(GameContextTest, TimeTexts) {
    // Below a minute the minutes are a single 0; from 60 seconds on both parts have two digits,
    // and hours appear from 3600. Hours do not roll over into days: 90061 is 25 * 3600 + 1 * 60 +
    // 1, hence 25:01:01. For negative input each nonzero part carries its own sign, so -61 splits
    // into -1 minute and -1 second.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0:00"},          {9, "0:09"},     {59, "0:59"},       {60, "01:00"},
        {61, "01:01"},        {3599, "59:59"}, {3600, "01:00:00"}, {3661, "01:01:01"},
        {90061, "25:01:01"},  {-5, "0:-05"},   {-61, "-01:-01"},   {-3599, "-59:-59"},
        {-3600, "-01:00:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(Bolo::GameContext::secondsToTimeString(seconds), text) << seconds;
    }
}

// Entries are not marked as the local player's unless isMe is passed. The tests below use both
// ways of finding that player: a matching local id and this mark.
LL::GameCenterScore score(std::string name, std::string id, long long value, bool isMe = false) {
    LL::GameCenterScore entry;
    entry.name = std::move(name);
    entry.playerID = std::move(id);
    entry.value = value;
    entry.isMe = isMe;
    return entry;
}

TEST_F(GameContextTest, LeaderboardScoresBecomeThePlayers) {
    writeData("Missions.plist",
              list({dict({{"Type", eng::Value(1)}, {"Target", list({eng::Value(5)})}}),
                    dict({{"Type", eng::Value(2)}, {"Target", list({eng::Value(5)})}}),
                    dict({{"Type", eng::Value(3)}, {"Target", list({eng::Value(2)})}})}));
    context().initMissions();
    gameCenter_->setLocalPlayerId("g-2");
    // The fake calls back before loadScores returns, so the result can be checked right after
    // requestPlayers. Its last argument reports failure: false here reaches the caller as ok being
    // true.
    EXPECT_CALL(*gameCenter_, loadScores(Bolo::GameContext::kMainLeaderboardId, _))
        .WillOnce([this](const std::string&, LL::GameCenterManager::LoadScoresCallback done) {
            done(gameCenter_,
                 {score("Ada Lovelace", "g-1", 900), score(" Leading blank", "g-2", 800),
                  score("Grace", "g-3", 700)},
                 false);
        });
    // One picture is requested per score, at 100 by 100.
    EXPECT_CALL(*gameCenter_, loadPlayerImage(_, eng::Size(100.0f, 100.0f), _)).Times(3);
    bool heard = false;
    context().requestPlayers([&heard](Bolo::GameContext*, bool ok) {
        heard = true;
        EXPECT_TRUE(ok);
    });

    EXPECT_TRUE(heard);
    const auto& players = context().getPlayers();
    ASSERT_EQ(players.size(), 3u);
    // A name is cut at its first space, but one that begins with a space stays whole, since
    // cutting there would leave it empty.
    EXPECT_EQ(players[0]->getName(), "Ada");
    EXPECT_EQ(players[1]->getName(), " Leading blank");
    EXPECT_EQ(players[2]->getName(), "Grace");
    EXPECT_EQ(players[0]->getScore(), 900);
    EXPECT_EQ(context().me(), players[1]);
    EXPECT_EQ(context().getMissionProgress(3), 2);
}

TEST_F(GameContextTest, APushedPictureBecomesThePlayersPhoto) {
    EXPECT_CALL(*gameCenter_, loadScores(_, _))
        .WillOnce([this](const std::string&, LL::GameCenterManager::LoadScoresCallback done) {
            // The true at the end reports a failure, yet the scores that came with it still become
            // players.
            done(gameCenter_, {score("Me", "g-1", 1, true), score("You", "g-2", 2)}, true);
        });
    // Starts out true so that the false checked below can only have come from the callback.
    bool ok = true;
    context().requestPlayers([&ok](Bolo::GameContext*, bool answer) { ok = answer; });
    EXPECT_FALSE(ok);
    ASSERT_EQ(context().me(), context().getPlayers()[0]);

    auto* frame = new eng::SpriteFrame();
    // Hands the test's reference to the autorelease pool, so no release is needed at the end. The
    // count is read afterwards, and the rise by one shows that a single hold is taken on the
    // picture.
    frame->autorelease();
    const unsigned before = frame->getReferenceCount();
    context().AddImageToPlayer("g-2", frame);
    EXPECT_EQ(context().getPlayers()[1]->getPlayerPhoto(), frame);
    EXPECT_EQ(context().getPlayers()[0]->getPlayerPhoto(), nullptr);
    EXPECT_EQ(frame->getReferenceCount(), before + 1);
}

// The best score is the larger of the two values. Rank and progress are compared as a pair: a
// higher backend rank brings its own progress even if that is smaller, so 3 with 50 against 4 with
// 10 gives 4 with 10. At equal ranks the larger progress wins, and a lower backend rank changes
// neither.
TEST_F(GameContextTest, TheBackendRecordOnlyRaisesLocalValues) {
    struct Case {
        int localScore, localRank, localProgress;
        int backendScore, backendRank, backendProgress;
        int score, rank, progress;
    };
    const std::vector<Case> cases = {
        {100, 3, 50, 200, 3, 40, 200, 3, 50},  // same rank, lower progress
        {100, 3, 50, 50, 3, 60, 100, 3, 60},   // same rank, higher progress
        {100, 3, 50, 100, 4, 10, 100, 4, 10},  // higher rank, lower progress
        {100, 5, 50, 90, 4, 99, 100, 5, 50},   // lower everything
    };
    for (const Case& row : cases) {
        // These setters assign even when the value is lower, which lets each row start afresh: the
        // first row ends with a score of 200 and the second begins at 100.
        context().setBestScore(row.localScore);
        context().setRank(row.localRank);
        context().setCurrentRankProgress(row.localProgress);
        auto* self = new LL::FacebookFriend();
        self->setScore(row.backendScore);
        self->setRank(row.backendRank);
        self->setCurrentRankProgress(row.backendProgress);
        EXPECT_CALL(*backend_, getSelfData()).WillOnce(Return(self));

        context().friendsLoaded();

        EXPECT_EQ(context().getBestScore(), row.score);
        EXPECT_EQ(context().getRank(), row.rank);
        EXPECT_EQ(context().getCurrentRankProgress(), row.progress);
        self->release();
    }
    // Without a backend record the local values stay as they are, here the 100 left by the last
    // row.
    EXPECT_CALL(*backend_, getSelfData()).WillOnce(Return(nullptr));
    context().friendsLoaded();
    EXPECT_EQ(context().getBestScore(), 100);
}

}  // namespace
}  // namespace game_test
