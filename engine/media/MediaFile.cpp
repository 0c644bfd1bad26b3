/*
 * Moves whole files between disk and byte vectors for the media loaders. Both readers share one
 * chunked loop and differ only in the byte limit they pass, and a failed open or read becomes a
 * sentence built from errno. Writing is handed to writeFileDurably, whose result is turned into
 * the same pair of bool and message.
 */
#include "engine/media/MediaFile.h"

#include "engine/files/DurableWrite.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace eng {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Reads errno at the moment of the call, so it has to run right after the failed operation, before
// another library call can overwrite the value.
std::string describeErrno(const std::string& what, const std::string& path) {
    return what + " \"" + path + "\": " + std::strerror(errno);
}

std::optional<std::vector<unsigned char>> readUpTo(const std::string& path, std::size_t maxBytes,
                                                   std::string& error) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        error = describeErrno("cannot open", path);
        return std::nullopt;
    }
    std::vector<unsigned char> bytes;
    unsigned char chunk[16384];
    while (bytes.size() < maxBytes) {
        // The last request shrinks to what the limit leaves: with maxBytes 20000 the loop asks for
        // 16384 bytes, then 3616.
        const std::size_t wanted = std::min(sizeof chunk, maxBytes - bytes.size());
        const std::size_t got = std::fread(chunk, 1, wanted, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
        // A short count means end of file or a read error; ferror below tells them apart.
        if (got < wanted) {
            break;
        }
    }
    if (std::ferror(file.get()) != 0) {
        error = describeErrno("cannot read", path);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<unsigned char>> readMediaFile(const std::string& path,
                                                        std::string& error) {
    // The largest size_t stands for no limit.
    return readUpTo(path, static_cast<std::size_t>(-1), error);
}

std::optional<std::vector<unsigned char>> readMediaFilePrefix(const std::string& path,
                                                              std::size_t maxBytes,
                                                              std::string& error) {
    return readUpTo(path, maxBytes, error);
}

bool writeMediaFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error) {
    const DurableWriteResult written = writeFileDurably(path, bytes.data(), bytes.size());
    if (!written) {
        error = written.describe();
    }
    return static_cast<bool>(written);
}

}  // namespace eng
