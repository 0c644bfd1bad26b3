/*
 * Gives tests a directory of their own that is deleted with the object, and helpers that read and
 * write whole files as bytes. The directory's write() creates missing folders first and then uses
 * writeBytes.
 */
#include "tests/common/TemporaryDirectory.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace test_common {

TemporaryDirectory::TemporaryDirectory()
    : TemporaryDirectory(std::filesystem::temp_directory_path()) {}

TemporaryDirectory::TemporaryDirectory(const std::filesystem::path& parent) {
    std::string pattern = (parent / "bolo-test-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string itself, so pattern holds the real name
    // afterwards.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary directory from " + pattern);
    }
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    // The error code form does not throw on a failed removal, which in a destructor would end the
    // program.
    std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::write(const std::string& relative,
                                      const std::string& content) const {
    const std::filesystem::path target = path_ / relative;
    std::filesystem::create_directories(target.parent_path());
    writeBytes(target.string(), content);
    return target.string();
}

std::filesystem::path fastTemporaryParent() {
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    // Needs both a directory and write permission; otherwise the usual temporary directory serves.
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0) {
        return memory;
    }
    return std::filesystem::temp_directory_path();
}

// Not through istreambuf_iterator: GCC 12 warns of a null dereference inside it when
// optimising, which breaks the release build.
std::string readBytes(const std::string& path) {
    // A file that cannot be opened reads as an empty string, not as an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
    // Existing content is replaced, not added to.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace test_common
