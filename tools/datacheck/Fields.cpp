/*
 * Reads typed values out of one catalogue entry and reports what is wrong with them under that
 * entry's file and place. The reads build on each other: text calls required, and required calls
 * optional, which alone compares kinds.
 */
#include "tools/datacheck/Fields.h"

#include <utility>

namespace datacheck {

Fields::Fields(const eng::Value& entry, std::string file, std::string where, DataReport& report)
    : entry_(entry), file_(std::move(file)), where_(std::move(where)), report_(report) {
    if (!isDictionary()) {
        problem("is not a dictionary");
    }
}

bool Fields::has(const char* key) const {
    return entry_.asValueMap().count(key) != 0;
}

const eng::Value& Fields::optional(const char* key, eng::Value::Type kind) {
    const eng::ValueMap& map = entry_.asValueMap();
    const auto found = map.find(key);
    if (found == map.end()) {
        return eng::Value::null();
    }
    if (found->second.getType() != kind) {
        problem(std::string("\"") + key + "\" is " + eng::Value::typeName(found->second.getType()) +
                ", not " + eng::Value::typeName(kind));
        return eng::Value::null();
    }
    return found->second;
}

const eng::Value& Fields::required(const char* key, eng::Value::Type kind) {
    // An entry that is no dictionary was reported by the constructor, so its keys are not also
    // reported missing one by one.
    if (isDictionary() && !has(key)) {
        problem(std::string("has no \"") + key + "\"");
        return eng::Value::null();
    }
    return optional(key, kind);
}

std::string Fields::text(const char* key) {
    const eng::Value& value = required(key, eng::Value::Type::String);
    // The kind test keeps a missing or mistyped value, which required has reported already, from
    // being called empty as well.
    if (value.getType() == eng::Value::Type::String && value.asString().empty()) {
        problem(std::string("\"") + key + "\" is empty");
    }
    return value.asString();
}

}  // namespace datacheck
