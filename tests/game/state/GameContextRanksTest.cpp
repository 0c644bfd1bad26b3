#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "foundation/ProfileManager.h"

namespace game_test {
namespace {

class GameContextRanksTest : public GameStateTest {
protected:
    void SetUp() override {
        GameStateTest::SetUp();
        eng::ValueMap ranks;
        for (int rank = 1; rank <= 15; ++rank) {
            ranks["rank_" + std::to_string(rank)] =
                dict({{"Name", eng::Value("rank_name_" + std::to_string(rank))},
                      {"MaxRankValue", eng::Value(maxOf(rank))},
                      {"GemsReward", eng::Value(5 + 3 * rank)},
                      {"EnergyReward", eng::Value(5 + rank)}});
        }
        writeData("Ranks.plist", eng::Value(ranks));
    }

    // Rank 4 is cheaper than what rank 3 can carry over, to show the carry is not checked.
    static int maxOf(int rank) { return rank == 4 ? 20 : rank == 15 ? 500 : 100; }
};

TEST_F(GameContextRanksTest, AddingProgress) {
    struct Case {
        int rank, progress, added;
        int expectedRank, expectedProgress;
    };
    const std::vector<Case> cases = {
        {3, 80, 10, 3, 90},     // below the bar
        {3, 80, 20, 4, 0},      // exactly full
        {3, 80, 50, 4, 30},     // one rank per call, the rest carried over unchecked
        {1, 0, 1000, 2, 900},   // however large the overflow
        {13, 50, 50, 14, 0},    //
        {14, 10, 20, 14, 30},   // the top rank is not reached
        {14, 10, 90, 15, 500},  // reaching the top shows a full bar
        {14, 10, 900, 15, 500},  {15, 100, 50, 15, 150},  // partial bar at the top
        {15, 100, 400, 15, 500},                          // a full top bar stays full
        {15, 500, 1, 15, 500},
    };
    for (const Case& row : cases) {
        context().setRank(row.rank);
        context().setCurrentRankProgress(row.progress);
        context().addRankProgress(row.added);
        EXPECT_EQ(context().getRank(), row.expectedRank)
            << row.rank << " " << row.progress << " + " << row.added;
        EXPECT_EQ(context().getCurrentRankProgress(), row.expectedProgress)
            << row.rank << " " << row.progress << " + " << row.added;
    }
}

TEST_F(GameContextRanksTest, TheCurrentRanksEntry) {
    useTexts({{"rank_name_6", eng::Value("Pond Captain")}});
    context().setRank(6);
    EXPECT_EQ(context().getMaxCurrentRankProgress(), 100);
    EXPECT_EQ(context().getCurrentRankName(), "Pond Captain");
    EXPECT_EQ(context().getCurrentRankRewardGems(), 23);
    EXPECT_EQ(context().getCurrentRankRewardEnergy(), 11);
}

TEST_F(GameContextRanksTest, TheRankFileIsReadOnEveryUse) {
    EXPECT_EQ(context().getMaxCurrentRankProgress(), 100);
    writeData("Ranks.plist", dict({{"rank_1", dict({{"MaxRankValue", eng::Value(7)}})}}));
    EXPECT_EQ(context().getMaxCurrentRankProgress(), 7);
}

TEST_F(GameContextRanksTest, ARankTheFileLacksAnswersNothing) {
    context().getProfileManager()->setValue(0, "Rank");
    EXPECT_EQ(context().getMaxCurrentRankProgress(), 0);
    EXPECT_EQ(context().getCurrentRankName(), "");
    EXPECT_EQ(context().getCurrentRankRewardGems(), 0);
}

}  // namespace
}  // namespace game_test
