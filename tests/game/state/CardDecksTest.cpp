// The decks the run screen groups the collected level cards into: kinds in view order, levels
// from the top down, lone cards behind the rest, and cards the catalogue does not know left out.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "state/CardDecks.h"

namespace {

using Bolo::Card;

// Kinds 1, 2 and 3 shown in the order 3, 1, 2.
eng::ValueVector catalogue() {
    eng::ValueVector entries;
    // Each pair is a kind and its view rank, and the lowest rank is shown first: kind 3 has rank
    // 1, kind 1 has rank 2 and kind 2 has rank 3.
    for (const auto& [type, rank] : std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 1}}) {
        eng::ValueMap entry;
        entry["Type"] = eng::Value(type);
        entry["ViewPriority"] = eng::Value(rank);
        entries.emplace_back(std::move(entry));
    }
    return entries;
}

Card card(int type, int level) {
    Card made = Card::createWithType(type);
    made.setCardLevel(level);
    return made;
}

// A deck as "type:level x count".
std::string describe(const std::vector<Card>& deck) {
    // Reads type and level from the front card alone, so the deck must not be empty and the text
    // assumes that its cards are alike. Two cards of type 1 and level 4 give "1:4 x2".
    return std::to_string(deck.front().getCardType()) + ":" +
           std::to_string(deck.front().getCardLevel()) + " x" + std::to_string(deck.size());
}

// One row: a label that also becomes the test's name, the cards in the order collected, and the
// expected decks in the form describe() writes.
struct DecksCase {
    const char* what;
    std::vector<Card> collected;
    std::vector<std::string> decks;
};

class CardDecksTest : public ::testing::TestWithParam<DecksCase> {};

TEST_P(CardDecksTest, GroupsTheCollectedCards) {
    const auto decks = Bolo::makeLevelCardDecks(catalogue(), GetParam().collected);
    std::vector<std::string> described;
    for (const auto& deck : decks) {
        described.push_back(describe(deck));
    }
    EXPECT_EQ(described, GetParam().decks);
}

// In the lone-card row the three 1:2 cards lead although kind 3 ranks before kind 1, because
// single cards go last. Among themselves the single cards follow the view order, so 3:3 precedes
// 2:1 although it was collected later. In the last row kind 9 is not in the catalogue, and levels
// 0 and 6 fall outside the accepted range.
INSTANTIATE_TEST_SUITE_P(
    Collections, CardDecksTest,
    ::testing::Values(DecksCase{"nothing collected", {}, {}},
                      DecksCase{"a pair and a lone card",
                                {card(1, 1), card(2, 1), card(1, 1)},
                                {"1:1 x2", "2:1 x1"}},
                      DecksCase{"kinds in view order, levels from the top",
                                {card(1, 1), card(1, 1), card(1, 4), card(1, 4), card(3, 2),
                                 card(3, 2), card(3, 5), card(3, 5)},
                                {"3:5 x2", "3:2 x2", "1:4 x2", "1:1 x2"}},
                      DecksCase{"lone cards behind, in their own order",
                                {card(2, 1), card(3, 3), card(1, 2), card(1, 2), card(1, 2)},
                                {"1:2 x3", "3:3 x1", "2:1 x1"}},
                      DecksCase{"unknown kinds and levels left out",
                                {card(9, 1), card(1, 0), card(1, 6), card(1, 1)},
                                {"1:1 x1"}}),
    [](const ::testing::TestParamInfo<DecksCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so other
        // characters become underscores: "nothing collected" turns into "nothing_collected". The
        // labels must still differ from one another after that.
        std::string name;
        for (const char* c = param.param.what; *c != '\0'; ++c) {
            // The cast matters because isalnum is undefined for a negative char.
            name += std::isalnum(static_cast<unsigned char>(*c)) != 0 ? *c : '_';
        }
        return name;
    });

}  // namespace
