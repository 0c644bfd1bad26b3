// The new-rank popup over the main screen: the rank it names, the rewards it shows, its
// entrance, the claps, closing and sharing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/GafAnimation.h"
#include "engine/nodes/Sprite.h"
#include "host/HostMethods.h"
#include "shell/LabelNode.h"
#include "shell/PushButton.h"
#include "state/GameContext.h"
#include "state/RankPopup.h"
#include "support/ShellScenario.h"

namespace scenario {
namespace {

// Shows the new-rank popup over the main screen and follows it through its entrance, its closing
// and its sharing. The rank is set in the shared GameContext before the popup is created, because
// the popup takes its name, picture and rewards from there. SetUp ends right after show with no
// time advanced, so a test can still see the entrance's starting state. Tests that tap a button
// first advance time to let the popup settle.
class RankPopupTest : public ShellScenario {
protected:
    void SetUp() override {
        ShellScenario::SetUp();
        launchToMainScreen();
        // Rank 4 pays its energy and gems in the shipped rank file.
        Bolo::GameContext::shared()->setRank(4);
        popup_ = Bolo::RankPopup::create();
        ASSERT_NE(popup_, nullptr);
        clearSounds();
        popup_->show(runningScene(), true);
    }

    eng::RefPtr<Bolo::RankPopup> popup_;
};

TEST_F(RankPopupTest, NamesTheRankAndItsRewardsAndPopsIn) {
    Bolo::GameContext* context = Bolo::GameContext::shared();
    EXPECT_EQ(popup_->getTitleLabel()->getString(), "New rank!");
    EXPECT_EQ(popup_->getRankNameLabel()->getString(), context->getCurrentRankName());
    EXPECT_LT(popup_->getRankNameLabel()->getPositionY(), popup_->getTitleLabel()->getPositionY());
    EXPECT_EQ(popup_->getEnergyLabel()->getString(),
              std::to_string(context->getCurrentRankRewardEnergy()));
    EXPECT_EQ(popup_->getGemsLabel()->getString(),
              std::to_string(context->getCurrentRankRewardGems()));
    // The picture's frame name carries the rank number, here 4 from SetUp.
    EXPECT_EQ(popup_->getRankPicture()->getSpriteFrameName(), "new_rank_4.png");
    // Starting small and turned, the rewards not grown yet.
    EXPECT_FLOAT_EQ(popup_->getPopupNode()->getScale(), 0.0f);
    EXPECT_FLOAT_EQ(popup_->getPopupNode()->getRotation(), 17.5f);
    EXPECT_FLOAT_EQ(popup_->getEnergyLabel()->getParent()->getScale(), 0.0f);

    // By 0.35 seconds the popup itself is at full size and upright. The rewards are checked a
    // further second later, since they grow after it.
    advance(0.35);
    EXPECT_FLOAT_EQ(popup_->getPopupNode()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popup_->getPopupNode()->getRotation(), 0.0f);
    const auto effects = effectsPlayed();
    // Matches the start of the name up to the dot, so any file extension is accepted.
    EXPECT_NE(
        std::find_if(effects.begin(), effects.end(),
                     [](const std::string& file) { return file.rfind("new_rank_claps.", 0) == 0; }),
        effects.end());
    EXPECT_TRUE(popup_->getFanfare()->isPlaying());
    advance(1.0);
    EXPECT_FLOAT_EQ(popup_->getEnergyLabel()->getParent()->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(popup_->getGemsLabel()->getParent()->getScale(), 1.0f);
}

TEST_F(RankPopupTest, TheCloseButtonAndTheBackKeyHideIt) {
    // The first round uses the popup from SetUp. That one is gone from the stage by the second
    // round, so the back key needs a new popup of its own.
    for (bool backKey : {false, true}) {
        if (backKey) {
            popup_ = Bolo::RankPopup::create();
            popup_->show(runningScene(), true);
        }
        advance(0.5);
        if (backKey) {
            harness().pressBack();
        } else {
            harness().tap(popup_->getRankCloseButton());
        }
        advance(0.5);
        // The fixture's reference keeps the popup alive after it leaves the stage, so its parent
        // can still be asked for.
        EXPECT_EQ(popup_->getParent(), nullptr) << backKey;
    }
}

TEST_F(RankPopupTest, SharesTheRanksPictureWithItsName) {
    // The host is given an answer for share before the tap, so that the call has something to
    // reply to it.
    host().setAnswer(LL::HostMethods::share);
    advance(1.0);
    harness().tap(popup_->getShareButton());
    // Sharing is delayed: nothing has reached the host 0.4 seconds after the tap, and exactly one
    // call has by 0.6. Checking both sides catches a call that comes too early as well as a
    // missing or repeated one.
    advance(0.4);
    EXPECT_EQ(host().callCount("share"), 0u);
    advance(0.2);
    ASSERT_EQ(host().callCount("share"), 1u);
    const LL::TestHost::Call call = host().callsTo("share").front();
    // The first argument is the text and the second is a string for the picture. std::get throws
    // if an argument has another type, which fails the test.
    EXPECT_EQ(
        std::get<std::string>(call.arguments.at(0)),
        "I just reached the rank of " + Bolo::GameContext::shared()->getCurrentRankName() + "!");
    // The picture was written for the host.
    EXPECT_FALSE(std::get<std::string>(call.arguments.at(1)).empty());
}

}  // namespace
}  // namespace scenario
