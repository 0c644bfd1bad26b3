#pragma once

#include <cstddef>
#include <string>

namespace eng {

// What replacing a file did: the step that failed, with its error number, or none.
struct DurableWriteResult {
    enum class Step { NONE, CREATE, WRITE, CLOSE, REPLACE, SYNC_DIRECTORY };
    Step failed = Step::NONE;
    int error = 0;
    // The temporary file the bytes went to first.
    std::string temporary;

    explicit operator bool() const { return failed == Step::NONE; }
    // "cannot write <temporary>: No space left on device", for messages.
    std::string describe() const;
};

// Replaces `target` so that a crash or a full disk at any moment leaves either the old file
// or the new one, never a mix: the bytes go to a hidden temporary file beside the target
// (".<name>.tmp-<pid>-<n>", created fresh, never through a link), are synced, and the file is
// renamed over the target; then the directory is synced. The new file keeps the permissions
// of the one it replaces. A step that fails before the rename removes the temporary file and
// leaves the target as it was; a failed sync of the directory leaves the new file in place.
//
// Temporary files that a killed process left behind are removed by the first write into
// their directory, once per directory and process; they never carry the target's name.
DurableWriteResult writeFileDurably(const std::string& target, const void* bytes, std::size_t size);

// Whether `name` is one of the temporary files of `writeFileDurably`.
bool isDurableWriteTemporary(const std::string& name);

}  // namespace eng
