/*
 * Gives a fuzz run an empty directory and simple file access. The directory is made once per
 * process and removed at exit; freshScratchDirectory keeps it and deletes what the previous input
 * left. That call also installs the log hook feeding the warning count, so it must come before
 * warningsLogged means anything. The count is not reset between inputs, so callers compare
 * readings taken before and after a step.
 */
#include "FuzzFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"

namespace fuzz_support {

namespace {

int warnings = 0;

std::string makeScratchDirectory() {
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    std::string base = std::filesystem::is_directory(memory, error)
                           ? memory.string()
                           : std::filesystem::temp_directory_path().string();
    // mkdtemp overwrites the six X characters in place, so afterwards this string holds the real
    // name.
    std::string pattern = base + "/bolo-fuzz-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        std::abort();  // nowhere to write: no run could mean anything
    }
    // The trailing slash lets callers append a file name directly.
    return pattern + "/";
}

void removeScratchDirectory() {
    std::error_code error;
    std::filesystem::remove_all(scratchDirectory(), error);
}

}  // namespace

const std::string& scratchDirectory() {
    static const std::string directory = makeScratchDirectory();
    // Registered once the name exists, so it runs before the name is destroyed.
    static const bool removedAtExit = std::atexit(removeScratchDirectory) == 0;
    (void)removedAtExit;
    return directory;
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // The stream closes on return, so the bytes can be read back at once.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const std::string& freshScratchDirectory() {
    static const bool counting = [] {
        eng::setLogHook([](eng::LogLevel level, const std::string&) {
            if (level == eng::LogLevel::Warning) {
                ++warnings;
            }
        });
        return true;
    }();
    (void)counting;
    const std::string& directory = scratchDirectory();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
        std::filesystem::remove_all(entry.path(), error);
    }
    return directory;
}

std::string listing(const std::string& path) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(path, error)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no fixed order; sorting lets callers compare the result with a
    // literal such as "profiles\n".
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) {
        joined += name + "\n";
    }
    return joined;
}

int warningsLogged() {
    return warnings;
}

}  // namespace fuzz_support
