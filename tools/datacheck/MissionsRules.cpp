// Missions.plist: one entry per mission type in type order, steps whose targets rise, rewards
// the claim can pay, and identifiers for analytics and achievements.
#include <map>
#include <set>
#include <string>

#include "tools/datacheck/Catalogues.h"
#include "tools/datacheck/Fields.h"

namespace datacheck {

namespace {

constexpr const char* kFile = "Missions.plist";
constexpr int kMissionTypes = 18;
// The mission name shows the step as " ", "II", "III", "IV" or "V".
constexpr std::size_t kMostSteps = 5;
constexpr const char* kIdPrefix = "com.quillory.bolo3.";
constexpr int kGemReward = 1;
constexpr int kRankMission = 6;
constexpr int kBossesMission = 8;
constexpr int kTopRank = 15;
constexpr int kHighestCardLevel = 5;
// Claimed gems fly as ten copies of a tenth each.
constexpr int kGemCopies = 10;

// The first "%i" must also be the first percent sign, and no other may follow it. So "icon_%i.png"
// passes, while "%d_%i.png", "%i%%.png" and a name without "%i" fail.
bool isIconFormat(const std::string& format) {
    const std::size_t conversion = format.find("%i");
    return conversion != std::string::npos &&
           format.find('%', conversion + 2) == std::string::npos && format.find('%') == conversion;
}

// Starting from 0 makes the first target at least 1. The check stops at the first value that is no
// whole number or does not rise, since later steps would have nothing sound to be compared with;
// 5, 10, 10 stops at the third step. The boss and rank rules below report and go on.
void checkTargets(Fields& fields, int type, const eng::ValueVector& targets) {
    int previous = 0;
    for (std::size_t step = 0; step < targets.size(); ++step) {
        const int target = targets[step].asInt();
        if (targets[step].getType() != eng::Value::Type::Integer || target <= previous) {
            fields.problem("\"Target\" must be whole numbers that rise with every step");
            return;
        }
        previous = target;
        // Steps count from 0 here, so targets 1, 2, 4 are reported at step 3, where the target
        // must be 3.
        if (type == kBossesMission && target != static_cast<int>(step) + 1) {
            fields.problem("step " + std::to_string(step + 1) + " names boss " +
                           std::to_string(step + 1) + ", so its target must be " +
                           std::to_string(step + 1));
        }
        if (type == kRankMission && target > kTopRank) {
            fields.problem("rank " + std::to_string(target) + " cannot be reached");
        }
    }
}

// The reward type picks the rule. Gem amounts stand alone and may go down from step to step, so a
// bad one does not end the loop. Card levels are compared with the step before, so the first bad
// one does: 1, 1, 3 passes and 2, 1 is reported.
void checkRewards(Fields& fields, int rewardType, const eng::ValueVector& rewards) {
    int previous = 0;
    for (const eng::Value& reward : rewards) {
        const int amount = reward.asInt();
        if (reward.getType() != eng::Value::Type::Integer) {
            fields.problem("\"Reward\" must be whole numbers");
            return;
        }
        if (rewardType == kGemReward) {
            // The lower bound is needed because 0 and negative multiples of ten pass the remainder
            // test. 30 gives ten copies of 3; 25 is refused because its tenth is not whole.
            if (amount < kGemCopies || amount % kGemCopies != 0) {
                fields.problem("gem reward " + std::to_string(amount) +
                               " is not a positive multiple of 10");
            }
        } else if (amount < 1 || amount > kHighestCardLevel || amount < previous) {
            // A claimed card replaces the one of its type: a lower level would take away.
            fields.problem("card rewards must be levels 1 to 5 that never go down");
            return;
        }
        previous = amount;
    }
}

}  // namespace

// Entries are tied to mission types by position: entry 0 is type 1, and so on. The two sets and
// the map outlive the loop's turns because they find values that two missions share. A wrong
// number of entries is reported but does not stop the checks of those present.
void checkMissions(const Catalogues& catalogues, DataReport& report) {
    if (catalogues.missions.isNull()) {
        return;
    }
    const eng::ValueVector& entries = catalogues.missions.asValueVector();
    if (entries.size() != static_cast<std::size_t>(kMissionTypes)) {
        report.problem(kFile, "",
                       "needs one entry for each of the 18 mission types, has " +
                           std::to_string(entries.size()));
    }
    std::set<std::string> ids;
    std::set<int> priorities;
    std::map<int, int> missionOfCardReward;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int type = static_cast<int>(i) + 1;
        Fields fields(entries[i], kFile, "entry " + std::to_string(i), report);
        if (!fields.isDictionary()) {
            continue;
        }
        const eng::Value& declared = fields.required("Type", eng::Value::Type::Integer);
        // A missing or mistyped "Type" was reported by required and is null here, so only a real
        // number that disagrees with the position gets this message.
        if (!declared.isNull() && declared.asInt() != type) {
            fields.problem("\"Type\" is " + std::to_string(declared.asInt()) +
                           " but this entry is type " + std::to_string(type));
        }
        const eng::ValueVector& targets =
            fields.required("Target", eng::Value::Type::Vector).asValueVector();
        const eng::ValueVector& rewards =
            fields.required("Reward", eng::Value::Type::Vector).asValueVector();
        const eng::ValueVector& achievements =
            fields.required("ID_Google", eng::Value::Type::Vector).asValueVector();
        if (targets.empty() || targets.size() > kMostSteps) {
            fields.problem("needs 1 to 5 steps, has " + std::to_string(targets.size()));
        }
        if (rewards.size() != targets.size() || achievements.size() != targets.size()) {
            fields.problem("\"Target\", \"Reward\" and \"ID_Google\" must have one entry per step");
        }
        checkTargets(fields, type, targets);
        for (const eng::Value& achievement : achievements) {
            if (achievement.getType() != eng::Value::Type::String ||
                achievement.asString().empty()) {
                fields.problem("\"ID_Google\" must name an achievement for every step");
                // One report per entry is enough, however many steps lack an achievement.
                break;
            }
        }

        const eng::Value& rewardType = fields.required("RewardType", eng::Value::Type::Integer);
        if (!rewardType.isNull() && (rewardType.asInt() < 1 || rewardType.asInt() > 4)) {
            fields.problem("\"RewardType\" must be 1 (gems) or 2 to 4 (extra cards 101 to 103)");
        } else if (!rewardType.isNull()) {
            checkRewards(fields, rewardType.asInt(), rewards);
            if (rewardType.asInt() != kGemReward) {
                // emplace keeps the first mission that gives a card, so on a repeat other->second
                // is that earlier mission. If missions 3 and 7 both have RewardType 2, the report
                // is made at mission 7 and reads "extra card 101 is already the reward of mission
                // 3", the card number being 2 + 99.
                const auto [other, first] = missionOfCardReward.emplace(rewardType.asInt(), type);
                if (!first) {
                    fields.problem("extra card " + std::to_string(rewardType.asInt() + 99) +
                                   " is already the reward of mission " +
                                   std::to_string(other->second) +
                                   "; claims in either order would lower it");
                }
            }
        }

        if (!isIconFormat(fields.text("IconFile"))) {
            fields.problem("\"IconFile\" must hold one %i for the step and no other %");
        }
        const eng::Value& priority = fields.required("ViewPriority", eng::Value::Type::Integer);
        // insert returns false in second when the number is there already. A null priority is
        // never inserted, so two missions without one do not count as sharing it.
        if (!priority.isNull() && !priorities.insert(priority.asInt()).second) {
            fields.problem("\"ViewPriority\" " + std::to_string(priority.asInt()) +
                           " is used twice, so the screen order is not fixed");
        }
        const std::string id = fields.text("ID");
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test. An ID that fails it is not added to the set and takes no part in the search
        // for duplicates.
        if (id.rfind(kIdPrefix, 0) != 0) {
            fields.problem("\"ID\" must begin with \"" + std::string(kIdPrefix) + "\"");
        } else if (!ids.insert(id).second) {
            fields.problem("\"ID\" \"" + id + "\" is used twice");
        }
    }
}

}  // namespace datacheck
