#pragma once

#include <string>

#include "engine/files/FileCalls.h"

namespace eng::testing {

// While it lives, the durable file writes run through it: it numbers their system calls
// (open, write, fsync, close, rename, from 1) and, at the call chosen, makes that call fail,
// the disk fill from then on, or the process die by SIGKILL before the call is made. One at
// a time.
class FileFaults {
public:
    enum class Fault {
        // The call fails with EIO and changes nothing.
        ERROR,
        // A write takes half its bytes, every later write none (ENOSPC); another call fails
        // with ENOSPC. Lasts until `clear`.
        DISK_FULL,
        // SIGKILL before the call.
        KILL,
    };

    FileFaults();
    ~FileFaults();
    FileFaults(const FileFaults&) = delete;
    FileFaults& operator=(const FileFaults&) = delete;

    // `call` counts from the next one; 0 clears the fault.
    void failAt(long call, Fault fault);
    // No fault; the disk has room again. The count goes on.
    void clear();
    long calls() const { return calls_; }

    // Before each rename, copies the new file into `directory` as the next "<n>", with a line
    // "<n>\t<target>\n" in its "index": the versions of every file, in order. A killed run
    // leaves there the last version of each file that it put in place; a run that ends leaves
    // the number of calls it made in "calls".
    void keepVersionsIn(const std::string& directory);

    // Counts syncs without making them. A killed process loses nothing that the kernel holds:
    // only a power cut needs them, and a crash test runs faster without.
    void skipSyncs() { syncs_ = false; }

    static int open(const char* path, int flags, mode_t mode);
    static ssize_t write(int descriptor, const void* bytes, std::size_t size);
    static int fsync(int descriptor);
    static int close(int descriptor);
    static int rename(const char* from, const char* to);

private:
    // Counts the call; true when it is to fail (errno set).
    bool faulted(bool isWrite);
    void keepVersion(const char* from, const char* to);

    const FileCalls* previous_ = nullptr;
    long calls_ = 0;
    long faultAt_ = 0;
    Fault fault_ = Fault::ERROR;
    bool diskFull_ = false;
    // Half of a write that fills the disk goes through.
    bool halfWrite_ = false;
    bool syncs_ = true;
    std::string versions_;
    long versionCount_ = 0;
};

}  // namespace eng::testing
