#include "engine/files/DurableWrite.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/files/FileCalls.h"

namespace eng {

namespace {

namespace fs = std::filesystem;

constexpr const char* kTemporaryMark = ".tmp-";
// Room for the mark and the numbers within the usual 255-byte name limit.
constexpr std::size_t kLongestKeptName = 200;
constexpr int kMostNameTries = 100;

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string fileNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool allDigits(const std::string& text, std::size_t from, std::size_t to) {
    if (from >= to) {
        return false;
    }
    for (std::size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

// The process that made a temporary file, from its name; 0 for a name that is none.
pid_t ownerOf(const std::string& name) {
    if (name.empty() || name.front() != '.') {
        return 0;
    }
    const std::size_t mark = name.rfind(kTemporaryMark);
    if (mark == std::string::npos || mark == 0) {
        return 0;
    }
    const std::size_t pidStart = mark + std::strlen(kTemporaryMark);
    const std::size_t dash = name.find('-', pidStart);
    if (dash == std::string::npos || !allDigits(name, pidStart, dash) ||
        !allDigits(name, dash + 1, name.size()) || dash - pidStart > 9) {
        return 0;
    }
    return static_cast<pid_t>(std::stol(name.substr(pidStart, dash - pidStart)));
}

bool processIsGone(pid_t process) {
    return ::kill(process, 0) != 0 && errno == ESRCH;
}

// Removes the temporary files of processes that are gone: they died between creating one
// and renaming it. A live process's file, another game's on a shared directory included, is
// left alone. Runs before this process makes its first temporary file in the directory, so
// it never meets one of its own.
void removeStaleTemporariesOnce(const std::string& directory) {
    static std::mutex mutex;
    static std::set<std::string> swept;
    const std::lock_guard<std::mutex> lock(mutex);
    if (!swept.insert(directory).second) {
        return;
    }
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        const std::string name = entry.path().filename().string();
        const pid_t owner = ownerOf(name);
        if (owner > 0 && processIsGone(owner)) {
            ::unlink(entry.path().c_str());
        }
    }
}

// A fresh file, never an existing one nor a planted link.
int createTemporary(const FileCalls& calls, const std::string& target, std::string& temporary) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = directoryOf(target) + "/." +
                               fileNameOf(target).substr(0, kLongestKeptName) + kTemporaryMark +
                               std::to_string(::getpid()) + "-";
    for (int tries = 0; tries < kMostNameTries; ++tries) {
        temporary = prefix + std::to_string(counter.fetch_add(1, std::memory_order_relaxed));
        const int descriptor = calls.open(
            temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

bool writeAll(const FileCalls& calls, int descriptor, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = calls.write(descriptor, bytes, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            // A write that takes nothing would loop for ever: the disk is full.
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// File systems that cannot sync a directory answer EINVAL; the new file is in place all the
// same. Answers the error number, 0 on success.
int syncDirectory(const FileCalls& calls, const std::string& directory) {
    const int descriptor = calls.open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (descriptor < 0) {
        return 0;
    }
    const int error = calls.fsync(descriptor) == 0 ? 0 : errno;
    calls.close(descriptor);
    return error == EINVAL ? 0 : error;
}

DurableWriteResult failed(DurableWriteResult result, DurableWriteResult::Step step, int error) {
    result.failed = step;
    result.error = error;
    return result;
}

}  // namespace

std::string DurableWriteResult::describe() const {
    const char* what = "";
    switch (failed) {
        case Step::NONE:
            return "written";
        case Step::CREATE:
            what = "cannot create ";
            break;
        case Step::WRITE:
            what = "cannot write ";
            break;
        case Step::CLOSE:
            what = "cannot close ";
            break;
        case Step::REPLACE:
            return std::string("cannot replace it: ") + std::strerror(error);
        case Step::SYNC_DIRECTORY:
            return std::string("cannot sync its directory: ") + std::strerror(error);
    }
    return what + temporary + ": " + std::strerror(error);
}

bool isDurableWriteTemporary(const std::string& name) {
    return ownerOf(name) > 0;
}

DurableWriteResult writeFileDurably(const std::string& target, const void* bytes,
                                    std::size_t size) {
    using Step = DurableWriteResult::Step;
    const FileCalls& calls = fileCalls();
    const std::string directory = directoryOf(target);
    removeStaleTemporariesOnce(directory);
    DurableWriteResult result;
    const int descriptor = createTemporary(calls, target, result.temporary);
    if (descriptor < 0) {
        return failed(std::move(result), Step::CREATE, errno);
    }
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        ::fchmod(descriptor, existing.st_mode & 07777);
    }
    if (!writeAll(calls, descriptor, static_cast<const char*>(bytes), size) ||
        calls.fsync(descriptor) != 0) {
        const int error = errno;
        calls.close(descriptor);
        ::unlink(result.temporary.c_str());
        return failed(std::move(result), Step::WRITE, error);
    }
    if (calls.close(descriptor) != 0) {
        const int error = errno;
        ::unlink(result.temporary.c_str());
        return failed(std::move(result), Step::CLOSE, error);
    }
    if (calls.rename(result.temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(result.temporary.c_str());
        return failed(std::move(result), Step::REPLACE, error);
    }
    if (const int error = syncDirectory(calls, directory); error != 0) {
        return failed(std::move(result), Step::SYNC_DIRECTORY, error);
    }
    return result;
}

}  // namespace eng
