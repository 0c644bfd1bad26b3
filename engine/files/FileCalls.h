#pragma once

#include <sys/types.h>

#include <cstddef>

namespace eng {

// The system calls behind the durable file writes. The game runs on the system's own; tests
// install a table of their own to make a call fail, the disk fill or the process die at a
// chosen call, and so see what a write leaves behind at every moment of it.
struct FileCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int descriptor, const void* bytes, std::size_t size);
    int (*fsync)(int descriptor);
    int (*close)(int descriptor);
    int (*rename)(const char* from, const char* to);
};

const FileCalls& systemFileCalls();
// The table in use.
const FileCalls& fileCalls();
// Installs `calls`, which must outlive its use, and answers the table it replaces.
const FileCalls& setFileCalls(const FileCalls& calls);

}  // namespace eng
