// Cards.plist and ExtraCards.plist: entry t - 1 (t - 100) is type t, rarities and upgrade
// times every level of a card needs, and levels the game has.
#include <set>
#include <string>

#include "tools/datacheck/Catalogues.h"
#include "tools/datacheck/Fields.h"
#include "tools/datacheck/GameLevels.h"

namespace datacheck {

namespace {

// The file names only label the reported problems; the data comes from the catalogues.
constexpr const char* kCardsFile = "Cards.plist";
constexpr const char* kExtraFile = "ExtraCards.plist";
// Levels 2 to 5 are made by merging: one time for each.
constexpr std::size_t kUpgradeSteps = 4;
// Extra cards are numbered from 100, so entry 0 is type 100 and entry 3 is type 103.
constexpr int kFirstExtraType = 100;
constexpr std::size_t kExtraTypes = 4;

// Without a levels catalogue the name is judged by isLevelName instead, so cards can still be
// checked.
bool levelKnown(const Catalogues& catalogues, const std::string& level) {
    if (catalogues.levels.isNull()) {
        return isLevelName(level);
    }
    return catalogues.levels.asValueMap().count(level) != 0;
}

void checkUpgradeTimes(Fields& fields) {
    const eng::ValueVector& times =
        fields.required("UpgradeTime", eng::Value::Type::Vector).asValueVector();
    if (times.size() != kUpgradeSteps) {
        fields.problem("\"UpgradeTime\" needs " + std::to_string(kUpgradeSteps) +
                       " entries (levels 2 to 5), has " + std::to_string(times.size()));
    }
    // Starting from 0 lets the first time be any positive value. Equal neighbours pass: 5, 5, 10,
    // 20 is accepted, while 5, 10, 8, 20 fails at 8.
    int previous = 0;
    for (const eng::Value& minutes : times) {
        // The type is tested first, so asInt is read only from integers.
        if (minutes.getType() != eng::Value::Type::Integer || minutes.asInt() < previous ||
            minutes.asInt() < 1) {
            fields.problem("\"UpgradeTime\" must be positive whole minutes that never shrink");
            // Stops at the first bad time, so a card gets this message once at most.
            return;
        }
        previous = minutes.asInt();
    }
}

// A null catalogue is skipped without a report, whereas an empty list is a problem of its own.
// Entries are checked independently, and their view priorities are gathered for one check at the
// end.
void checkLevelCards(const Catalogues& catalogues, DataReport& report) {
    if (catalogues.cards.isNull()) {
        return;
    }
    const eng::ValueVector& entries = catalogues.cards.asValueVector();
    if (entries.empty()) {
        report.problem(kCardsFile, "", "has no cards; the tutorial hands out cards of type 1");
    }
    std::set<int> priorities;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The type follows from the position, entry 0 being type 1, so inserting a card in the
        // middle shifts the type of all later ones.
        const int type = static_cast<int>(i) + 1;
        Fields fields(entries[i], kCardsFile, "entry " + std::to_string(i), report);
        if (!fields.isDictionary()) {
            continue;
        }
        const eng::Value& declared = fields.required("Type", eng::Value::Type::Integer);
        if (!declared.isNull() && declared.asInt() != type) {
            fields.problem("\"Type\" is " + std::to_string(declared.asInt()) +
                           " but this entry is type " + std::to_string(type));
        }
        const int rarity = fields.required("Value", eng::Value::Type::Integer).asInt();
        if (rarity < 1 || rarity > 3) {
            fields.problem("\"Value\" (rarity) must be 1, 2 or 3");
        }
        fields.text("Name");
        fields.text("IconFile");
        const std::string level = fields.text("Level");
        // An empty level name is not looked up here.
        if (!level.empty() && !levelKnown(catalogues, level)) {
            fields.problem("\"Level\" \"" + level + "\" is not in Levels.plist");
        }
        checkUpgradeTimes(fields);
        const eng::Value& priority = fields.required("ViewPriority", eng::Value::Type::Integer);
        if (!priority.isNull()) {
            // Out-of-range priorities are collected too, so the count below detects only repeated
            // or absent ones.
            priorities.insert(priority.asInt());
            if (priority.asInt() < 1 || priority.asInt() > static_cast<int>(entries.size())) {
                fields.problem("\"ViewPriority\" must be between 1 and the number of cards");
            }
        }
    }
    // Together with the range check this demands each number once. With three cards, 1, 2, 2
    // leaves two distinct values and fails here; 1, 2, 5 passes here but 5 was reported above. An
    // entry that is not a dictionary adds no priority and so trips this as well.
    if (priorities.size() != entries.size()) {
        report.problem(kCardsFile, "",
                       "the \"ViewPriority\" values must be 1 to " +
                           std::to_string(entries.size()) + ", each once");
    }
}

void checkExtraCards(const Catalogues& catalogues, DataReport& report) {
    if (catalogues.extraCards.isNull()) {
        return;
    }
    const eng::ValueVector& entries = catalogues.extraCards.asValueVector();
    if (entries.size() != kExtraTypes) {
        report.problem(kExtraFile, "",
                       "needs the four extra cards 100 to 103, has " +
                           std::to_string(entries.size()) + " entries");
    }
    // Runs even when the count is wrong, so the entries present still get checked; a fifth one
    // would be expected to be type 104.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int type = kFirstExtraType + static_cast<int>(i);
        Fields fields(entries[i], kExtraFile, "entry " + std::to_string(i), report);
        if (!fields.isDictionary()) {
            continue;
        }
        // Unlike the level cards, an extra card may leave out its type, but a declared one must
        // match its position.
        const eng::Value& declared = fields.optional("Type", eng::Value::Type::Integer);
        if (!declared.isNull() && declared.asInt() != type) {
            fields.problem("\"Type\" is " + std::to_string(declared.asInt()) +
                           " but this entry is type " + std::to_string(type));
        }
        fields.text("Name");
        fields.text("IconFile");
        // Only the presence and type of the field are asked for; the name is not looked up among
        // the levels.
        fields.required("Level", eng::Value::Type::String);
    }
}

}  // namespace

// Both checks add to the same report, and problems in one catalogue do not stop the check of the
// other.
void checkCards(const Catalogues& catalogues, DataReport& report) {
    checkLevelCards(catalogues, report);
    checkExtraCards(catalogues, report);
}

}  // namespace datacheck
