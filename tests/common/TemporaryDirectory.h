#pragma once

#include <filesystem>
#include <string>

namespace test_common {

// A fresh directory under the system's temporary directory for one test, removed with
// everything in it afterwards. Construction throws when no directory can be made, so a test
// never writes into a shared place by accident.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    // Below `parent` instead.
    explicit TemporaryDirectory(const std::filesystem::path& parent);
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // The directory with a trailing separator, as the file utilities report directories.
    std::string withSlash() const { return path_.string() + "/"; }
    // The path of `name` below the directory.
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    // Writes `content` to a file below the directory, creating folders on the way, and
    // answers its path.
    std::string write(const std::string& relative, const std::string& content) const;

private:
    std::filesystem::path path_;
};

// Where tests that write many files put their directories: a memory file system when the
// system has one, as renaming over a file on disk waits for its data to reach the disk.
std::filesystem::path fastTemporaryParent();

std::string readBytes(const std::string& path);
void writeBytes(const std::string& path, const std::string& bytes);

}  // namespace test_common
