// Levels.plist: exactly the game's fifteen levels, each with its texts and help animation,
// the boss flag on the five bosses alone.
#include "tools/datacheck/Catalogues.h"
#include "tools/datacheck/Fields.h"
#include "tools/datacheck/GameLevels.h"

namespace datacheck {

namespace {

constexpr const char* kFile = "Levels.plist";

// The size test must come first: with a text shorter than the ending, the unsigned subtraction
// would wrap round and compare would throw.
bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void checkLevels(const Catalogues& catalogues, DataReport& report) {
    if (catalogues.levels.isNull()) {
        return;
    }
    const eng::ValueMap& levels = catalogues.levels.asValueMap();
    // This loop goes through the game's names and finds levels the catalogue lacks; the next goes
    // through the catalogue's keys and finds strangers. A misspelt level therefore gives two
    // reports, one from each.
    for (const char* name : kLevelNames) {
        if (levels.count(name) == 0) {
            report.problem(kFile, "", std::string("has no level \"") + name + "\"");
        }
    }
    for (const auto& [name, entry] : levels) {
        if (!isLevelName(name)) {
            report.problem(kFile, name, "is not a level of the game");
            continue;
        }
        Fields fields(entry, kFile, name, report);
        fields.text("Name");
        fields.text("Description");
        if (!endsWith(fields.text("HelpAnimationFileName"), ".gaf")) {
            fields.problem("\"HelpAnimationFileName\" does not name a .gaf file");
        }
        // An absent flag brings no report from optional itself. The comparison works both ways, so
        // it catches a flag on an ordinary level as well as a boss without one.
        const bool boss = fields.optional("IsBoss", eng::Value::Type::Boolean).asBool();
        if (boss != isBossName(name)) {
            fields.problem(boss ? "is marked as a boss but is not one"
                                : "is a boss but \"IsBoss\" is not true");
        }
    }
}

}  // namespace datacheck
