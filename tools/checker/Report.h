#pragma once

#include <string>
#include <vector>

namespace checker {

// Problems found, each naming the file (and line) it concerns.
class Report {
public:
    void error(const std::string& where, const std::string& message);
    void warning(const std::string& where, const std::string& message);

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    bool ok() const { return errors_.empty(); }

private:
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

}  // namespace checker
