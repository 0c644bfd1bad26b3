/*
 * Collects errors and warnings as "where: message" texts, in the order the checks report them.
 */
#include "tools/checker/Report.h"

namespace checker {

void Report::error(const std::string& where, const std::string& message) {
    errors_.push_back(where + ": " + message);
}

void Report::warning(const std::string& where, const std::string& message) {
    warnings_.push_back(where + ": " + message);
}

}  // namespace checker
