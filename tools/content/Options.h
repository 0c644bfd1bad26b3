#pragma once

#include <map>
#include <string>

namespace content {

// "--name value" pairs after the job name.
class Options {
public:
    Options(int argc, char** argv, int first);

    // Throws when the option is missing.
    const std::string& get(const std::string& name) const;
    std::string get(const std::string& name, const std::string& fallback) const;

    // "--part i/n": this job draws the entries whose position modulo n is i.
    struct Part {
        int index = 0;
        int count = 1;
        bool takes(std::size_t position) const {
            return static_cast<int>(position % static_cast<std::size_t>(count)) == index;
        }
    };
    Part part() const;

private:
    std::map<std::string, std::string> values_;
};

}  // namespace content
