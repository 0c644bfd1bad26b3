/*
 * Reads the seven property-list catalogues from one directory and runs five groups of rules over
 * them. Loading comes first and fills a Catalogues; checkCatalogues then hands that same set to
 * each group in turn. Every finding goes into the one DataReport, so its lines follow the order of
 * loading and then of the groups.
 */
#include "tools/datacheck/Catalogues.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/base/Log.h"
#include "engine/files/PropertyList.h"
#include "tools/datacheck/GameLevels.h"

namespace datacheck {

namespace {

eng::Value load(const std::string& directory, const std::string& name, eng::Value::Type kind,
                DataReport& report) {
    std::ifstream in(directory + "/" + name, std::ios::binary);
    if (!in) {
        report.problem(name, "", "missing");
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The reader's own warning names the line of an XML fault; keep it for the report.
    std::string readerWarning;
    // The hook writes through a reference to the local readerWarning, so the previous hook must be
    // back before this function returns. Each logged line replaces the one before it, so only the
    // last one reaches the report.
    eng::LogHook previous = eng::setLogHook(
        [&readerWarning](eng::LogLevel, const std::string& line) { readerWarning = line; });
    eng::Value root = eng::PropertyList::parse(text.str(), name);
    eng::setLogHook(std::move(previous));
    // The result is judged by its kind alone, so a well-formed file with the wrong root is refused
    // here too. The reader's line, when there is one, follows in brackets.
    if (root.getType() != kind) {
        report.problem(name, "",
                       std::string("cannot be read as ") +
                           (kind == eng::Value::Type::Map ? "a dictionary" : "an array") +
                           (readerWarning.empty() ? "" : " (" + readerWarning + ")"));
        return {};
    }
    return root;
}

}  // namespace

bool isLevelName(const std::string& name) {
    return std::find(kLevelNames.begin(), kLevelNames.end(), name) != kLevelNames.end();
}

bool isBossName(const std::string& name) {
    return std::find(kBossOrder.begin(), kBossOrder.end(), name) != kBossOrder.end();
}

Catalogues loadCatalogues(const std::string& directory, DataReport& report) {
    using Type = eng::Value::Type;
    Catalogues catalogues;
    catalogues.levels = load(directory, "Levels.plist", Type::Map, report);
    catalogues.sequence = load(directory, "LevelsSequence.plist", Type::Vector, report);
    catalogues.kidsSequence = load(directory, "LevelsSequenceKidsMode.plist", Type::Vector, report);
    catalogues.cards = load(directory, "Cards.plist", Type::Vector, report);
    catalogues.extraCards = load(directory, "ExtraCards.plist", Type::Vector, report);
    catalogues.missions = load(directory, "Missions.plist", Type::Vector, report);
    catalogues.ranks = load(directory, "Ranks.plist", Type::Map, report);
    return catalogues;
}

void checkCatalogues(const Catalogues& catalogues, DataReport& report) {
    checkLevels(catalogues, report);
    checkSequences(catalogues, report);
    checkCards(catalogues, report);
    checkMissions(catalogues, report);
    checkRanks(catalogues, report);
}

}  // namespace datacheck
