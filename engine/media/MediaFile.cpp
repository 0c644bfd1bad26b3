#include "engine/media/MediaFile.h"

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
        const std::size_t wanted = std::min(sizeof chunk, maxBytes - bytes.size());
        const std::size_t got = std::fread(chunk, 1, wanted, file.get());
        bytes.insert(bytes.end(), chunk, chunk + got);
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
    return readUpTo(path, static_cast<std::size_t>(-1), error);
}

std::optional<std::vector<unsigned char>> readMediaFilePrefix(const std::string& path,
                                                              std::size_t maxBytes,
                                                              std::string& error) {
    return readUpTo(path, maxBytes, error);
}

bool writeMediaFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error) {
    const std::string temporary = path + ".saving";
    {
        FilePtr file(std::fopen(temporary.c_str(), "wb"));
        if (!file) {
            error = describeErrno("cannot create", temporary);
            return false;
        }
        const bool written =
            bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
        const bool closed = std::fclose(file.release()) == 0;
        if (!written || !closed) {
            error = describeErrno("cannot write", temporary);
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = describeErrno("cannot move the saved file to", path);
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace eng
