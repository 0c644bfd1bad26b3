/*
 * Checks how the game context keeps the player's cards: loading and storing the collections,
 * drawing random cards, and the bonuses, times and lookups derived from them. The fixture writes
 * two small catalogues, and a test then calls initCards() before it uses the context. Collections
 * travel as lists of type and level pairs through the profile, and a restart shows what really
 * reached it. Draws use the process-wide srand48 sequence, so a test that depends on particular
 * draws seeds it first.
 */
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "../support/GameStateTest.h"
#include "foundation/ProfileManager.h"

namespace game_test {
namespace {

using Bolo::Card;
using testing::_;

Card card(int type, int level) {
    Card made = Card::createWithType(type);
    made.setCardLevel(level);
    return made;
}

// The stored form of a card, type first and level second; nothing else of the card is kept in it.
eng::Value pair(int type, int level) {
    return list({eng::Value(type), eng::Value(level)});
}

// Types 1 and 4 are common, 2 uncommon, 3 rare.
class GameContextCardsTest : public GameStateTest {
protected:
    // The files are written here and read only when a test calls initCards(), so a test may still
    // prepare the profile in between.
    void SetUp() override {
        GameStateTest::SetUp();
        writeData("Cards.plist",
                  list({levelCard(1, 1, "PaintTheFrog"), levelCard(2, 2, "Port"),
                        levelCard(3, 3, "CandyShop"), levelCard(4, 1, "SlideTheFrog")}));
        eng::ValueVector extras;
        // The extra cards have types from 100 up and an empty level name, which keeps them apart
        // from the level cards 1 to 4.
        for (int type = 100; type <= 103; ++type) {
            extras.push_back(
                dict({{"Type", eng::Value(type)},
                      {"Name", eng::Value("card_name_" + std::to_string(type))},
                      {"IconFile", eng::Value("card_" + std::to_string(type) + ".png")},
                      {"Level", eng::Value("")}}));
        }
        writeData("ExtraCards.plist", eng::Value(extras));
    }

    // Value holds the rarity. UpgradeTime has four entries, for levels 2 to 5, since a level-1
    // card needs no upgrade.
    static eng::Value levelCard(int type, int rarity, const std::string& level) {
        return dict({{"Type", eng::Value(type)},
                     {"Value", eng::Value(rarity)},
                     {"Name", eng::Value("card_name_" + std::to_string(type))},
                     {"IconFile", eng::Value("card_" + level + ".png")},
                     {"Level", eng::Value(level)},
                     {"UpgradeTime",
                      list({eng::Value(10), eng::Value(30), eng::Value(60), eng::Value(120)})},
                     {"ViewPriority", eng::Value(type)}});
    }

    // How often each type comes out of `draws` draws from a fixed seed.
    std::map<int, double> shares(int draws) {
        // The fixed seed makes the measured shares the same on each run, so the tolerances of the
        // callers can't fail by chance. A type that was never drawn gets no entry in the map.
        srand48(99);
        std::map<int, double> counts;
        for (int i = 0; i < draws; ++i) {
            counts[context().getRandomCard().getCardType()] += 1.0 / draws;
        }
        return counts;
    }
};

TEST_F(GameContextCardsTest, CollectionsComeBackFromTheProfile) {
    // Put in the profile before initCards(), which is what reads it. The pair with type 0 is
    // dropped, while the other two keep their stored order.
    context().getProfileManager()->setValue(list({pair(2, 3), pair(0, 1), pair(4, 1)}),
                                            "CollectedCards");
    context().getProfileManager()->setValue(list({pair(101, 2)}), "CollectedExtraCards");
    context().initCards();
    const std::vector<Card> cards = context().getCollectedCardsVector();
    ASSERT_EQ(cards.size(), 2u) << "a stored card of type 0 is skipped";
    EXPECT_EQ(cards[0], card(2, 3));
    EXPECT_EQ(cards[1], card(4, 1));
    ASSERT_EQ(context().getCollectedExtraCardsVector().size(), 1u);
    EXPECT_EQ(context().getCollectedExtraCardsVector()[0], card(101, 2));

    // A second call must not append the stored cards again, which would give four.
    context().initCards();
    EXPECT_EQ(context().getCollectedCardsVector().size(), 2u) << "loaded once";
}

TEST_F(GameContextCardsTest, EveryChangeOfACollectionIsStored) {
    context().initCards();
    context().addCard(card(1, 1));
    context().addCard(card(3, 2));
    // A card of type 0 means no card and is ignored, so it is missing from the stored list below.
    context().addCard(card(0, 1));
    context().addCard(card(1, 1));
    EXPECT_EQ(storedOnDisk("CollectedCards"), list({pair(1, 1), pair(3, 2), pair(1, 1)}));

    // Only the first match goes: of 1:1, 3:2, 1:1 the list keeps 3:2, 1:1. Removing a card that is
    // not there changes nothing.
    context().removeCard(card(1, 1));
    EXPECT_EQ(storedOnDisk("CollectedCards"), list({pair(3, 2), pair(1, 1)}));
    context().removeCard(card(4, 4));
    EXPECT_EQ(storedOnDisk("CollectedCards"), list({pair(3, 2), pair(1, 1)}));

    context().setExtraCard(card(101, 1));
    context().setExtraCard(card(103, 2));
    // There is one extra card per type: setting 101 again drops its level-1 entry and puts the new
    // one at the end, after 103.
    context().setExtraCard(card(101, 3));
    EXPECT_EQ(storedOnDisk("CollectedExtraCards"), list({pair(103, 2), pair(101, 3)}));
    // The base cap of 25 plus 5 for each of the three levels of card 101.
    EXPECT_EQ(context().getEnergyCap(), 40);

    // In memory only.
    context().pushBackCard(card(2, 2));
    EXPECT_EQ(context().getCollectedCardsVector().size(), 3u);
    context().popBackCard();
    context().clearCollectedExtraCards();
    EXPECT_EQ(storedOnDisk("CollectedExtraCards"), list({pair(103, 2), pair(101, 3)}));

    // The new context reads the profile, so the extra cards come back although they were cleared
    // in memory, and the card pushed and popped has left no trace.
    restart();
    context().initCards();
    EXPECT_EQ(context().getCollectedCardsVector(), (std::vector<Card>{card(3, 2), card(1, 1)}));
    EXPECT_EQ(context().getCollectedExtraCardsVector(),
              (std::vector<Card>{card(103, 2), card(101, 3)}));
}

// Types 1 and 4 are the two common ones and split the 65 percent evenly while nothing is
// collected, which gives 0.325 each.
TEST_F(GameContextCardsTest, RaritiesAreDrawnTenTwentyFiveSixtyFivePercent) {
    context().initCards();
    std::map<int, double> share = shares(20000);
    EXPECT_NEAR(share[3], 0.10, 0.01);
    EXPECT_NEAR(share[2], 0.25, 0.01);
    EXPECT_NEAR(share[1], 0.325, 0.01);
    EXPECT_NEAR(share[4], 0.325, 0.01);
}

TEST_F(GameContextCardsTest, ATypeIsWeightedByWhatIsMissingOfIt) {
    context().initCards();
    // A level-4 card is the worth of eight level-1 cards: type 1 keeps 8 of 16 copies.
    context().addCard(card(1, 4));
    // A level-5 card completes its type: the rare pool is empty and its share goes common.
    context().addCard(card(3, 5));
    std::map<int, double> share = shares(20000);
    // Uses count() because reading share[3] would itself insert the key. The common share is now
    // 65 + 10 = 75 percent. Type 1 has 8 copies left and type 4 has 16, so of the 24 they take a
    // third and two thirds: 0.25 and 0.50.
    EXPECT_EQ(share.count(3), 0u);
    EXPECT_NEAR(share[2], 0.25, 0.01);
    EXPECT_NEAR(share[1], 0.75 / 3, 0.01);
    EXPECT_NEAR(share[4], 0.75 * 2 / 3, 0.01);
}

TEST_F(GameContextCardsTest, AFixedSeedGivesTheSameDraws) {
    context().initCards();
    srand48(2024);
    std::vector<int> types;
    for (int i = 0; i < 8; ++i) {
        const Card drawn = context().getRandomCard();
        EXPECT_EQ(drawn.getCardLevel(), 1);
        types.push_back(drawn.getCardType());
    }
    // Two draws per card: the rarity, then the copy within its pool in catalogue order.
    EXPECT_EQ(types, (std::vector<int>{4, 1, 1, 1, 3, 1, 4, 4}));
}

TEST_F(GameContextCardsTest, AnEmptyPoolFallsBackCommonFirst) {
    context().initCards();
    // Seed 7 rolls 26.6: the uncommon pool, which is full here.
    context().addCard(card(2, 5));
    srand48(7);
    EXPECT_NE(context().getRandomCard().getCardType(), 2);

    context().addCard(card(1, 5));
    context().addCard(card(4, 5));
    // Seeding again repeats the same roll of 26.6, so the different result comes only from the
    // common pool now being full as well.
    srand48(7);
    EXPECT_EQ(context().getRandomCard().getCardType(), 3) << "only rare cards are left";

    context().addCard(card(3, 5));
    // With each type complete there is nothing to draw, and the result is a card of type 0. Adding
    // it is harmless to the collection, which stays at the four level-5 cards.
    const Card none = context().getRandomCard();
    EXPECT_EQ(none.getCardType(), 0);
    context().addCard(none);
    EXPECT_EQ(context().getCollectedCardsVector().size(), 4u);
}

TEST_F(GameContextCardsTest, TheCardInTheUpgradeSlotCountsAsOwned) {
    context().initCards();
    context().addCard(card(4, 4));
    // The collected level-4 card counts for 8 copies and the one in the slot for another 8, which
    // makes the full 16, so type 4 can't be drawn.
    context().startUpgradeCard(card(4, 4), kStartSeconds + 600);
    const std::vector<Card> before = context().getCollectedCardsVector();
    for (long seed = 1; seed <= 300; ++seed) {
        srand48(seed);
        EXPECT_NE(context().getRandomCard().getCardType(), 4) << seed;
    }
    EXPECT_EQ(context().getCollectedCardsVector(), before);

    // A card of type 0 empties the slot, and 8 copies of type 4 are missing again. They are 8 of
    // the 24 common copies, so about 22 percent of draws give type 4 and 300 seeds are ample.
    context().startUpgradeCard(card(0, 1), 0);
    bool drawnAgain = false;
    for (long seed = 1; seed <= 300 && !drawnAgain; ++seed) {
        srand48(seed);
        drawnAgain = context().getRandomCard().getCardType() == 4;
    }
    EXPECT_TRUE(drawnAgain);
}

TEST_F(GameContextCardsTest, CardsAddTimeByRarityAndLevel) {
    context().initCards();
    struct Case {
        int type, level;
        float seconds;
    };
    // The time is the level times a step set by rarity: 0.2 for common, 0.25 for uncommon and 0.5
    // for rare. A rare card of level 4 gives 4 * 0.5 = 2.0, and type 9, which is not in the
    // catalogue, gives 0.
    const std::vector<Case> cases = {
        {3, 4, 2.0f}, {1, 2, 0.4f}, {2, 3, 0.75f}, {3, 5, 2.5f}, {4, 1, 0.2f}, {9, 3, 0.0f},
    };
    for (const Case& row : cases) {
        EXPECT_FLOAT_EQ(context().getIncreaseCardTime(card(row.type, row.level)), row.seconds)
            << row.type << " level " << row.level;
    }
}

TEST_F(GameContextCardsTest, UpgradeTimesAndTheCraftTimeCard) {
    context().initCards();
    // The time belongs to the level being reached: level 2 takes the first entry of UpgradeTime
    // and level 5 the last. Levels 1 and 6 have no entry and give 0.
    const std::vector<std::pair<int, int>> minutes = {{1, 0},  {2, 10},  {3, 30},
                                                      {4, 60}, {5, 120}, {6, 0}};
    for (const auto& [level, expected] : minutes) {
        EXPECT_EQ(context().getUpgradeCardTime(card(2, level)), expected) << level;
    }
    EXPECT_FLOAT_EQ(context().getCraftTimeMultiplayer(), 1.0f);
    context().setExtraCard(card(102, 5));
    EXPECT_FLOAT_EQ(context().getCraftTimeMultiplayer(), 0.75f);
    // 30 minutes * 60 * 0.75 = 1350 seconds. The cast cuts off the fraction, so a factor slightly
    // below 0.75 would already give 1349.
    const int seconds =
        static_cast<int>(static_cast<float>(context().getUpgradeCardTime(card(1, 3))) * 60.0f *
                         context().getCraftTimeMultiplayer());
    EXPECT_EQ(seconds, 1350);
}

TEST_F(GameContextCardsTest, BoostsByLevel) {
    context().initCards();
    EXPECT_FLOAT_EQ(context().getRankBoostMultiplayer(), 1.0f);
    const std::vector<std::pair<int, float>> boosts = {
        {1, 1.05f}, {2, 1.10f}, {3, 1.15f}, {4, 1.20f}, {5, 1.25f}};
    for (const auto& [level, factor] : boosts) {
        // Each pass replaces the card of type 103, so the boosts don't add up: the factor is 1
        // plus 0.05 per level of the current card.
        context().setExtraCard(card(103, level));
        EXPECT_FLOAT_EQ(context().getRankBoostMultiplayer(), factor) << level;
    }
}

TEST_F(GameContextCardsTest, TheBestCardOfALevel) {
    context().initCards();
    EXPECT_FALSE(context().isCardForLevel("Port"));
    EXPECT_EQ(context().bestCardForLevel("Port"), card(1, 1)) << "the default card";

    context().addCard(card(2, 2));
    // A higher level than any Port card here, but type 1 belongs to PaintTheFrog, so it must not
    // be picked.
    context().addCard(card(1, 5));
    Card marked = card(2, 4);
    // The state marks the first of the two level-4 cards, so that a comparison which includes it
    // can tell them apart.
    marked.setCardState(7);
    context().addCard(marked);
    context().addCard(card(2, 4));
    EXPECT_TRUE(context().isCardForLevel("Port"));
    EXPECT_EQ(context().bestCardForLevel("Port"), marked) << "the first of the highest level";
}

// One set of lookups serves both catalogues by type. Types 5 and 104 lie just past the end of each
// and give an empty string. getCardsRef() holds the four level cards without the extra ones.
TEST_F(GameContextCardsTest, CatalogueLookups) {
    context().initCards();
    EXPECT_EQ(context().cardNameAtType(3), "card_name_3");
    EXPECT_EQ(context().cardFileIconAtType(2), "card_Port.png");
    EXPECT_EQ(context().cardLevelNameAtType(4), "SlideTheFrog");
    EXPECT_EQ(context().cardNameAtType(102), "card_name_102");
    EXPECT_EQ(context().cardFileIconAtType(100), "card_100.png");
    EXPECT_EQ(context().cardLevelNameAtType(103), "");
    EXPECT_EQ(context().cardNameAtType(5), "") << "a type the catalogue lacks";
    EXPECT_EQ(context().cardNameAtType(104), "");
    // The index itself, not a type.
    EXPECT_EQ(context().cardMapAtType(0).at("Type"), eng::Value(1));
    EXPECT_EQ(context().getCardsRef().size(), 4u);
}

TEST_F(GameContextCardsTest, TheCollectionGoesToTheBackendThenTheCloud) {
    context().initCards();
    context().addCard(card(1, 2));
    context().addCard(card(3, 1));
    // The sequence object must exist before the expectations are set, as only those made during
    // its lifetime are ordered. The cards have to be sent before the synchronization starts.
    testing::InSequence order;
    EXPECT_CALL(*backend_, sendCardsToParse(list({pair(1, 2), pair(3, 1)})));
    EXPECT_CALL(*gameCenter_, synchronize());
    context().saveCardsToParse();
}

}  // namespace
}  // namespace game_test
