#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace checker {

// An XML property list read into a tree, enough for checking shipped files.
struct PlistValue {
    enum class Kind { String, Integer, Real, Boolean, Array, Dictionary };
    Kind kind = Kind::String;
    std::string text;  // strings, and numbers as written
    double number = 0;
    bool boolean = false;
    std::vector<PlistValue> items;
    std::map<std::string, PlistValue> entries;

    const PlistValue* find(const std::string& key) const;
    bool isNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
};

// None, with `problem` set, when the file cannot be read or is not a property list.
std::optional<PlistValue> readPlist(const std::string& path, std::string& problem);

// "{x,y}" and "{{x,y},{w,h}}".
bool parsePair(const std::string& text, double& a, double& b);
bool parseRectangle(const std::string& text, double& x, double& y, double& w, double& h);

}  // namespace checker
