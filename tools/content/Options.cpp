/*
 * Turns the words of a command line into a map of named values that the jobs look up as text. The
 * constructor checks the pairing once. After that a missing name either throws or yields a
 * fallback, depending on the overload called.
 */
#include "tools/content/Options.h"

#include <stdexcept>

namespace content {

Options::Options(int argc, char** argv, int first) {
    for (int i = first; i < argc; i += 2) {
        const std::string name = argv[i];
        if (name.rfind("--", 0) != 0 || i + 1 >= argc) {
            throw std::runtime_error("expected \"--name value\" at \"" + name + "\"");
        }
        // A repeated name overwrites the earlier value, so "--set a --set b" leaves b.
        values_[name.substr(2)] = argv[i + 1];
    }
}

const std::string& Options::get(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) {
        throw std::runtime_error("missing option --" + name);
    }
    return found->second;
}

std::string Options::get(const std::string& name, const std::string& fallback) const {
    const auto found = values_.find(name);
    return found == values_.end() ? fallback : found->second;
}

Options::Part Options::part() const {
    const std::string text = get("part", "0/1");
    const std::size_t slash = text.find('/');
    Part result;
    try {
        result.index = std::stoi(text.substr(0, slash));
        // Without a slash the whole text is the index and the count is 1, so "0" is accepted and
        // "1" fails the range check below.
        result.count = slash == std::string::npos ? 1 : std::stoi(text.substr(slash + 1));
    } catch (const std::exception&) {
        throw std::runtime_error("--part \"" + text + "\" is not i/n");
    }
    if (result.count < 1 || result.index < 0 || result.index >= result.count) {
        throw std::runtime_error("--part \"" + text + "\" is out of range");
    }
    return result;
}

}  // namespace content
