#include "engine/files/FileCalls.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>

namespace eng {

namespace {

int openFile(const char* path, int flags, mode_t mode) {
    return ::open(path, flags, mode);
}

constexpr FileCalls kSystemCalls{&openFile, &::write, &::fsync, &::close, &::rename};

// Writes may come from a host thread while a test swaps the table between runs.
std::atomic<const FileCalls*> current{&kSystemCalls};

}  // namespace

const FileCalls& systemFileCalls() {
    return kSystemCalls;
}

const FileCalls& fileCalls() {
    return *current.load(std::memory_order_acquire);
}

const FileCalls& setFileCalls(const FileCalls& calls) {
    return *current.exchange(&calls, std::memory_order_acq_rel);
}

}  // namespace eng
