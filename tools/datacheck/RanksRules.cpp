// Ranks.plist: the fifteen ranks, each with its name, its bar and its rewards.
#include <string>

#include "tools/datacheck/Catalogues.h"
#include "tools/datacheck/Fields.h"

namespace datacheck {

namespace {

constexpr const char* kFile = "Ranks.plist";
constexpr int kRanks = 15;

}  // namespace

void checkRanks(const Catalogues& catalogues, DataReport& report) {
    if (catalogues.ranks.isNull()) {
        return;
    }
    const eng::ValueMap& ranks = catalogues.ranks.asValueMap();
    // Finds keys that are no rank; the loop after it finds ranks that are absent. The whole key
    // must match, so "rank_07" and "rank_16" are both reported.
    for (const auto& [key, entry] : ranks) {
        bool known = false;
        for (int rank = 1; rank <= kRanks; ++rank) {
            known = known || key == "rank_" + std::to_string(rank);
        }
        if (!known) {
            report.problem(kFile, key, "is not one of rank_1 to rank_15");
        }
    }
    // Holds the last bar that could be read. A rank that is absent or has no usable bar leaves it
    // alone, so the next one is measured against the nearest earlier rank that has a bar.
    int previousMax = 0;
    // Ranks are looked up by number because the map's own order need not be theirs: as text,
    // "rank_10" sorts before "rank_2".
    for (int rank = 1; rank <= kRanks; ++rank) {
        const std::string key = "rank_" + std::to_string(rank);
        const auto found = ranks.find(key);
        if (found == ranks.end()) {
            report.problem(kFile, "", "has no \"" + key + "\"");
            continue;
        }
        Fields fields(found->second, kFile, key, report);
        if (!fields.isDictionary()) {
            continue;
        }
        fields.text("Name");
        const eng::Value& max = fields.required("MaxRankValue", eng::Value::Type::Integer);
        if (!max.isNull()) {
            if (max.asInt() < 1) {
                fields.problem("\"MaxRankValue\" must be positive");
            } else if (max.asInt() < previousMax) {
                fields.problem("\"MaxRankValue\" is below the rank before it");
            }
            // Equal bars pass. A bar that was just reported is stored too, so 100, 50, 70 gives
            // one report, at 50.
            previousMax = max.asInt();
        }
        for (const char* reward : {"GemsReward", "EnergyReward"}) {
            const eng::Value& amount = fields.required(reward, eng::Value::Type::Integer);
            if (!amount.isNull() && amount.asInt() < 0) {
                fields.problem(std::string("\"") + reward + "\" must not be negative");
            }
        }
    }
}

}  // namespace datacheck
