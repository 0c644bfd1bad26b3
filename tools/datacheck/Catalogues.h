#pragma once

#include <string>

#include "engine/base/Value.h"
#include "tools/datacheck/DataReport.h"

namespace datacheck {

// The shipped catalogues as the game reads them. A file that is missing, cannot be read, or
// has a root of the wrong kind is reported and stays empty.
struct Catalogues {
    eng::Value levels;
    eng::Value sequence;
    eng::Value kidsSequence;
    eng::Value cards;
    eng::Value extraCards;
    eng::Value missions;
    eng::Value ranks;
};

Catalogues loadCatalogues(const std::string& dataDirectory, DataReport& report);

// Every catalogue rule, each reporting all it finds.
void checkCatalogues(const Catalogues& catalogues, DataReport& report);

void checkLevels(const Catalogues& catalogues, DataReport& report);
void checkSequences(const Catalogues& catalogues, DataReport& report);
void checkCards(const Catalogues& catalogues, DataReport& report);
void checkMissions(const Catalogues& catalogues, DataReport& report);
void checkRanks(const Catalogues& catalogues, DataReport& report);

}  // namespace datacheck
