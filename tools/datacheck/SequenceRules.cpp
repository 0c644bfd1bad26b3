// LevelsSequence.plist and LevelsSequenceKidsMode.plist: levels the game has, bosses where a
// run expects them, and grids every level drawn for a slot can play.
#include <set>
#include <string>
#include <vector>

#include "tools/datacheck/Catalogues.h"
#include "tools/datacheck/Fields.h"
#include "tools/datacheck/GameLevels.h"

namespace datacheck {

namespace {

constexpr const char* kRandom = "RANDOM";
// A drawn slot may play any grid level, so its grids must suit all of them: the toy shop
// knows difficulties 1 to 3 only, and every tile map has layers for groups 1 to 3.
constexpr int kLargestSharedGrid = 3;

struct GridRange {
    const char* level;
    int largest;
};
// Levels that read their grid values as counts or difficulties, not tile-map groups.
constexpr GridRange kGridRanges[] = {{"ToysShop", 3}, {"SurfTheFrog", 4}, {"SpaceJelly", 3}};

// Gives the highest grid value a level can play, with 0 standing for no upper limit. The limit for
// "RANDOM" is not looked up here but chosen by checkGrids.
int largestGridOf(const std::string& level) {
    for (const GridRange& range : kGridRanges) {
        if (level == range.level) {
            return range.largest;
        }
    }
    return 0;  // any tile-map group
}

void checkGrids(Fields& fields, const std::string& name) {
    const eng::Value& grids = fields.optional("Grids", eng::Value::Type::Vector);
    if (grids.asValueVector().empty()) {
        fields.problem("has no grids to play");
        return;
    }
    // Grid 4 is fine for SurfTheFrog but is reported for ToysShop and for a "RANDOM" slot, while a
    // level outside the table, such as Port, takes anything from 1 up.
    const int largest = name == kRandom ? kLargestSharedGrid : largestGridOf(name);
    for (const eng::Value& grid : grids.asValueVector()) {
        if (grid.getType() != eng::Value::Type::Integer || grid.asInt() < 1 ||
            (largest != 0 && grid.asInt() > largest)) {
            fields.problem("grid " + grid.getDescription() + " is not one " +
                           (name == kRandom ? std::string("that every drawn level can play")
                                            : "that " + name + " can play") +
                           (largest != 0 ? " (1 to " + std::to_string(largest) + ")" : ""));
        }
    }
}

// BossNinja is left out of the count rule, so its item may carry any "ActionsCount" or none; a
// value of the wrong kind is still reported by optional. The other bosses, apart from the
// mechanic, need at least 1.
void checkBossActions(Fields& fields, const std::string& name) {
    const eng::Value& actions = fields.optional("ActionsCount", eng::Value::Type::Integer);
    if (name == "BossMechanic") {
        // The mechanic always has six pieces, and its counter counts down from this.
        if (actions.asInt() != 6) {
            fields.problem("BossMechanic needs \"ActionsCount\" 6");
        }
    } else if (name != "BossNinja" && actions.asInt() < 1) {
        fields.problem(name + " needs a positive \"ActionsCount\"");
    }
}

// Checks each item by itself while noting where the bosses stand, then compares those places with
// the game's table. Kids mode differs in two ways: it may not hold "RANDOM", and its bosses may
// stand anywhere, so it leaves before the comparison.
void checkSequence(const eng::Value& sequence, const char* file, bool kidsMode,
                   DataReport& report) {
    if (sequence.isNull()) {
        return;
    }
    const eng::ValueVector& items = sequence.asValueVector();
    if (items.empty()) {
        report.problem(file, "", "has no items");
    }
    std::vector<std::pair<int, std::string>> bosses;
    for (std::size_t i = 0; i < items.size(); ++i) {
        Fields fields(items[i], file, "item " + std::to_string(i), report);
        if (!fields.isDictionary()) {
            continue;
        }
        const std::string name = fields.text("Name");
        const bool random = name == kRandom;
        if (random && kidsMode) {
            // The item is reported but still goes through the checks below. An unknown name skips
            // them instead, because no boss rule or grid limit can be picked for it.
            fields.problem("kids mode plays its items as they are: no \"RANDOM\"");
        } else if (!random && !isLevelName(name)) {
            fields.problem("\"" + name + "\" is not a level of the game");
            continue;
        }
        // The results of these two reads are dropped: they are made for the report optional gives
        // when a value is not a string. Absence is allowed.
        fields.optional("IconFileName", eng::Value::Type::String);
        fields.optional("PrizeBoxFileName", eng::Value::Type::String);
        const bool marked = fields.optional("IsBoss", eng::Value::Type::Boolean).asBool();
        if (isBossName(name)) {
            if (!marked) {
                fields.problem(name + " needs \"IsBoss\" true");
            }
            checkBossActions(fields, name);
            // Noted even when the flag is missing, so the rule on places goes by name alone and
            // one fault does not bring on a second report.
            bosses.emplace_back(static_cast<int>(i), name);
        } else {
            if (marked) {
                fields.problem("\"IsBoss\" is true but " + name + " is not a boss");
            }
            checkGrids(fields, name);
        }
    }
    if (kidsMode) {
        return;
    }
    // Both lists are in item order and are compared pair by pair, so a boss that is missing,
    // extra, swapped or one place off makes them differ. Items count from 0: slot 9 is the tenth
    // item, which closes levels 1 to 10. A BossNinja moved by one place shows up in the message as
    // "BossNinja at 20".
    std::vector<std::pair<int, std::string>> expected;
    for (std::size_t k = 0; k < kBossOrder.size(); ++k) {
        expected.emplace_back(kBossSlots[k], kBossOrder[k]);
    }
    if (bosses != expected) {
        std::string found;
        for (const auto& [slot, name] : bosses) {
            found += (found.empty() ? "" : ", ") + name + " at " + std::to_string(slot);
        }
        report.problem(file, "",
                       "the bosses must be BossSumo, BossNinja, BossHockey, BossMechanic and "
                       "BossBamboo at items 9, 19, 29, 39 and 49; found " +
                           (found.empty() ? std::string("none") : found));
    }
}

}  // namespace

void checkSequences(const Catalogues& catalogues, DataReport& report) {
    checkSequence(catalogues.sequence, "LevelsSequence.plist", false, report);
    checkSequence(catalogues.kidsSequence, "LevelsSequenceKidsMode.plist", true, report);
}

}  // namespace datacheck
