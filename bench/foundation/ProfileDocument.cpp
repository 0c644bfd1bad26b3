/*
 * Builds a made-up profile tree by repeating a numbered group of mixed entries. The number of
 * groups is worked out once from the requested size and an estimated size per group, so the result
 * is near the target, not exact. Values depend only on the group number, so equal sizes give equal
 * trees.
 */
#include "ProfileDocument.h"

#include <string>

#include "foundation/Array.h"
#include "foundation/Value.h"

namespace foundation_bench {

namespace {

// Roughly what one group of entries adds to the text, so the loop need not rewrite it.
constexpr std::size_t kGroupBytes = 420;

void addGroup(LL::Object& document, int group) {
    // Appended to every top-level key, so groups do not collide.
    const std::string suffix = std::to_string(group);
    document.Add("EnergyCount" + suffix, LL::Value(group % 50));
    document.Add("TimePool" + suffix, LL::Value(2.5f + static_cast<float>(group % 7)));
    document.Add("KidsMode" + suffix, LL::Value(group % 2 == 0));
    document.Add("EnergyDatePoint" + suffix,
                 LL::Value(LL::Value::ValueType::String, std::to_string(1'700'000'000 + group)));
    document.Add("SelectedLanguage" + suffix, LL::Value("en"));

    LL::Array cards;
    for (int card = 1; card <= 4; ++card) {
        LL::Array pair;
        // Group 16 gives 16 % 15 = 1, so its first numbers are 2 to 5.
        pair.Add(LL::Value(card + group % 15));
        pair.Add(LL::Value(1 + card % 5));
        cards.Add(pair);
    }
    document.Add("CollectedCards" + suffix, cards);

    LL::Array missions;
    for (int mission = 0; mission < 2; ++mission) {
        LL::Array record;
        record.Add(LL::Value(mission + 1));
        record.Add(LL::Value(mission % 3));
        record.Add(LL::Value(group % 4));
        record.Add(LL::Value(group * 3 % 100));
        missions.Add(record);
    }
    document.Add("MissionsProgress" + suffix, missions);

    LL::Object settings;
    settings.Add("ratio", LL::Value(0.125));
    // The stored text itself contains backslashes before the inner quotes.
    settings.Add("name", LL::Value("player \\\"one\\\""));
    document.Add("Settings" + suffix, settings);
}

}  // namespace

LL::Object profileLikeDocument(std::size_t bytes) {
    LL::Object document;
    // For 1,048,576 bytes this is 2496 + 1 = 2497 groups; zero bytes still gives one.
    const int groups = static_cast<int>(bytes / kGroupBytes) + 1;
    for (int group = 0; group < groups; ++group) {
        addGroup(document, group);
    }
    return document;
}

}  // namespace foundation_bench
