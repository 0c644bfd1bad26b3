/*
 * Names each directory by process id and a process-wide counter, so parallel test runs and several
 * objects stay apart.
 */
#include "tests/engine/media/TemporaryDirectory.h"

#include <unistd.h>

#include <atomic>

namespace eng::testing {

TemporaryDirectory::TemporaryDirectory() {
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("engine_media_test_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    // Clears leftovers of an earlier process that had the same id.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

TemporaryDirectory::~TemporaryDirectory() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace eng::testing
