/*
 * Takes a given directory as it stands, else finds the executable through Linux's /proc/self/exe;
 * if that link cannot be read, the relative path depends on the working directory.
 */
#include "app/ResourceRoot.h"

#include <filesystem>

std::string resourceRootFor(const LaunchOptions& options) {
    if (!options.resourceDir.empty()) {
        return options.resourceDir;
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return "resources";
    }
    return (executable.parent_path() / "resources").string();
}
