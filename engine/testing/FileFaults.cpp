/*
 * Stands between the durable file writers and the system calls, so that a chosen call can fail,
 * fill the disk or kill the process. The constructor installs a table of static functions, which
 * reach the live object through one file-level pointer, and the destructor puts the former table
 * back. Each wrapper first asks faulted, which counts the call and decides its fate, and makes the
 * system call if it may proceed; close releases the descriptor either way.
 */
#include "engine/testing/FileFaults.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace eng::testing {

namespace {

// The table holds plain function pointers that carry no object, so the wrappers find their state
// here and dereference it unchecked. It is set only between construction and destruction.
FileFaults* active = nullptr;

constexpr FileCalls kFaultyCalls{&FileFaults::open, &FileFaults::write, &FileFaults::fsync,
                                 &FileFaults::close, &FileFaults::rename};

}  // namespace

FileFaults::FileFaults() : previous_(&setFileCalls(kFaultyCalls)) {
    active = this;
}

FileFaults::~FileFaults() {
    setFileCalls(*previous_);
    active = nullptr;
    if (!versions_.empty()) {
        std::ofstream(versions_ + "/calls") << calls_ << "\n";
    }
}

void FileFaults::failAt(long call, Fault fault) {
    // Stored as an absolute number: after 7 calls, failAt(2, ...) stores 9, the second call from
    // now. Zero never matches, because faulted raises calls_ before comparing.
    faultAt_ = call > 0 ? calls_ + call : 0;
    fault_ = fault;
}

void FileFaults::clear() {
    faultAt_ = 0;
    diskFull_ = false;
}

void FileFaults::keepVersionsIn(const std::string& directory) {
    versions_ = directory;
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
}

bool FileFaults::faulted(bool isWrite) {
    ++calls_;
    // Reset on each call, so that the halving applies to a single write.
    halfWrite_ = false;
    if (calls_ == faultAt_) {
        switch (fault_) {
            case Fault::KILL:
                ::raise(SIGKILL);
                break;
            case Fault::ERROR:
                errno = EIO;
                return true;
            case Fault::DISK_FULL:
                diskFull_ = true;
                halfWrite_ = isWrite;
                errno = ENOSPC;
                // The write that fills the disk is not reported as failed: it goes through at half
                // size, and the writes after it fail below. Any other kind of call fails at once.
                return !isWrite;
        }
    }
    if (diskFull_ && isWrite) {
        errno = ENOSPC;
        return true;
    }
    return false;
}

// Works outside the replaced calls, so keeping versions does not shift the numbers that failAt
// relies on. Errors are ignored, and the rename goes ahead regardless.
void FileFaults::keepVersion(const char* from, const char* to) {
    if (versions_.empty()) {
        return;
    }
    const std::string number = std::to_string(++versionCount_);
    std::error_code ignored;
    std::filesystem::copy_file(from, versions_ + "/" + number,
                               std::filesystem::copy_options::overwrite_existing, ignored);
    const std::string line = number + "\t" + to + "\n";
    const int index =
        ::open((versions_ + "/index").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (index >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(index, line.data(), line.size());
        ::close(index);
    }
}

int FileFaults::open(const char* path, int flags, mode_t mode) {
    if (active->faulted(false)) {
        return -1;
    }
    return systemFileCalls().open(path, flags, mode);
}

ssize_t FileFaults::write(int descriptor, const void* bytes, std::size_t size) {
    if (active->faulted(true)) {
        return -1;
    }
    // A 9-byte write becomes 4 bytes. A single byte goes through whole, since half of it would
    // round down to a write of nothing.
    return systemFileCalls().write(descriptor, bytes,
                                   active->halfWrite_ && size > 1 ? size / 2 : size);
}

int FileFaults::fsync(int descriptor) {
    if (active->faulted(false)) {
        return -1;
    }
    // A skipped sync has already been counted, so call numbers are the same with and without
    // syncs.
    return active->syncs_ ? systemFileCalls().fsync(descriptor) : 0;
}

int FileFaults::close(int descriptor) {
    if (active->faulted(false)) {
        // The descriptor is gone all the same, as after a failed close(2).
        const int error = errno;
        systemFileCalls().close(descriptor);
        // The real close may have changed errno, and the caller must see the fault's own error.
        errno = error;
        return -1;
    }
    return systemFileCalls().close(descriptor);
}

int FileFaults::rename(const char* from, const char* to) {
    if (active->faulted(false)) {
        return -1;
    }
    // The copy has to come before the rename, while the file still has its old name. A rename
    // chosen to fail has returned by now and leaves no version.
    active->keepVersion(from, to);
    return systemFileCalls().rename(from, to);
}

}  // namespace eng::testing
