/*
 * Gathers findings as finished lines of text and prints them in the order they came in.
 */
#include "tools/datacheck/DataReport.h"

namespace datacheck {

void DataReport::problem(const std::string& file, const std::string& where,
                         const std::string& message) {
    // With a place: "Missions.plist, entry 3: message". Without one: "Missions.plist: message".
    problems_.push_back(file + (where.empty() ? "" : ", " + where) + ": " + message);
}

void DataReport::print(std::ostream& out) const {
    for (const std::string& line : problems_) {
        out << line << '\n';
    }
}

}  // namespace datacheck
