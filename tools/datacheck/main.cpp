// Checks the shipped catalogues and grid tile maps against the rules the game relies on and
// reports every broken one. Usage: bolo_datacheck DATA_DIRECTORY
#include <iostream>

#include "tools/datacheck/Catalogues.h"
#include "tools/datacheck/TileMaps.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " DATA_DIRECTORY\n";
        return 2;
    }
    datacheck::DataReport report;
    const datacheck::Catalogues catalogues = datacheck::loadCatalogues(argv[1], report);
    datacheck::checkCatalogues(catalogues, report);
    datacheck::checkTileMaps(argv[1], report);
    if (!report.empty()) {
        report.print(std::cerr);
        std::cerr << report.problems().size() << " problems in the data files of " << argv[1]
                  << "\n";
        return 1;
    }
    std::cout << "data files of " << argv[1] << ": no problems\n";
    return 0;
}
