#pragma once

#include <string>

#include "engine/base/Value.h"
#include "tools/datacheck/DataReport.h"

namespace datacheck {

// Typed reads of one entry's keys, each reporting a missing key or a value of another kind.
class Fields {
public:
    Fields(const eng::Value& entry, std::string file, std::string where, DataReport& report);

    bool isDictionary() const { return entry_.getType() == eng::Value::Type::Map; }
    bool has(const char* key) const;
    // The value, or none after reporting it missing.
    const eng::Value& required(const char* key, eng::Value::Type kind);
    // The value when present and of the kind; none (and no report) when absent.
    const eng::Value& optional(const char* key, eng::Value::Type kind);
    // A required string that must not be empty.
    std::string text(const char* key);

    void problem(const std::string& message) { report_.problem(file_, where_, message); }

private:
    const eng::Value& entry_;
    std::string file_;
    std::string where_;
    DataReport& report_;
};

}  // namespace datacheck
