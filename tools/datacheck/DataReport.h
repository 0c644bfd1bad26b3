#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace datacheck {

// Every broken rule found, each naming the file and the entry it is about.
class DataReport {
public:
    // `where` names the entry within the file, e.g. "entry 3 (type 4)" or "rank_7"; empty for
    // the file as a whole.
    void problem(const std::string& file, const std::string& where, const std::string& message);

    const std::vector<std::string>& problems() const { return problems_; }
    bool empty() const { return problems_.empty(); }
    void print(std::ostream& out) const;

private:
    std::vector<std::string> problems_;
};

}  // namespace datacheck
