#include "foundation/FileWriter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/Writer.h"

namespace LL {

namespace {

std::string directoryOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

bool writeAll(int descriptor, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// The rename is only durable once the directory entry is on disk. File systems that cannot
// sync a directory answer EINVAL; the new file is in place all the same. Answers the error
// number, 0 on success.
int syncDirectory(const std::string& directory) {
    const int descriptor = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return 0;
    }
    const int error = ::fsync(descriptor) == 0 ? 0 : errno;
    ::close(descriptor);
    return error == EINVAL ? 0 : error;
}

}  // namespace

FileWriter::FileWriter(const std::string& path) : path_(path) {}

bool FileWriter::Write(const Node& node, const Format& format) {
    Writer writer(node, format);
    writer.Write();
    return WriteText(writer.GetResult());
}

bool FileWriter::WriteFile(const std::string& path, const Node& node, const Format& format) {
    return FileWriter(path).Write(node, format);
}

bool FileWriter::fail(const std::string& what, int error) {
    error_ = "Failed to write file " + path_ + ": " + what + ": " + std::strerror(error);
    return false;
}

bool FileWriter::WriteText(const std::string& text) {
    error_.clear();
    const std::string temporary = path_ + ".tmp";
    // A file or link left at the temporary name by a crash is replaced, never written
    // through: opening a planted link would write, and change the mode of, whatever it names.
    ::unlink(temporary.c_str());
    const int descriptor =
        ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        return fail("cannot create " + temporary, errno);
    }
    // The replacement keeps the permissions of the file it replaces.
    struct stat target {};
    if (::stat(path_.c_str(), &target) == 0 && S_ISREG(target.st_mode)) {
        ::fchmod(descriptor, target.st_mode & 07777);
    }
    if (!writeAll(descriptor, text) || ::fsync(descriptor) != 0) {
        const int error = errno;
        ::close(descriptor);
        ::unlink(temporary.c_str());
        return fail("cannot write " + temporary, error);
    }
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail("cannot close " + temporary, error);
    }
    if (::rename(temporary.c_str(), path_.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        return fail("cannot replace it", error);
    }
    if (const int error = syncDirectory(directoryOf(path_)); error != 0) {
        return fail("cannot sync its directory", error);
    }
    return true;
}

}  // namespace LL
