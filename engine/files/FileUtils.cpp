/*
 * Turns the names a game uses into paths, and reads, replaces or removes the files there. Reads go
 * through fullPathForFilename and depend on the resource root and the search paths; writes and
 * removals go through resolveWritable, so a relative name just written is found again only if a
 * search path or the root leads to the writable directory. Property lists are located and loaded
 * here, then parsed by PropertyList. All settings sit in one instance made on first use and are
 * not locked, so they must not be changed while another thread uses it.
 */
#include "engine/files/FileUtils.h"

#include "engine/base/Application.h"
#include "engine/base/Log.h"
#include "engine/files/DurableWrite.h"
#include "engine/files/PropertyList.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

std::unique_ptr<FileUtils>& instanceSlot() {
    static std::unique_ptr<FileUtils> instance;
    return instance;
}

std::string withTrailingSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string absoluteDirectory(const std::string& path) {
    std::error_code error;
    // A relative path is fixed against the current directory at this moment. Normalizing works on
    // the text alone, without following links: in "/game", "data/../res" becomes "/game/res/".
    fs::path absolute = fs::absolute(path.empty() ? fs::path(".") : fs::path(path), error);
    if (error) {
        absolute = path;
    }
    return withTrailingSlash(absolute.lexically_normal().string());
}

bool isRegularFile(const std::string& path) {
    std::error_code error;
    // The overload with an error code answers false for a missing or unreachable path instead of
    // throwing. Links are followed, so a link to a regular file counts.
    return fs::is_regular_file(path, error);
}

std::string applicationName() {
    const Application* application = Application::getInstance();
    return application != nullptr ? application->getApplicationName() : "application";
}

std::string defaultWritablePath() {
    const std::string name = applicationName();
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // Only an absolute value is used; an unset, empty or relative one falls through to HOME, and
    // that one likewise to the temporary directory.
    if (dataHome != nullptr && dataHome[0] == '/') {
        return withTrailingSlash(dataHome) + name + "/";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return withTrailingSlash(home) + ".local/share/" + name + "/";
    }
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    // Per user, as the temporary directory is shared.
    return withTrailingSlash((error ? fs::path("/tmp") : temporary).string()) + name + "-" +
           std::to_string(::getuid()) + "/";
}

}  // namespace

FileUtils& FileUtils::getInstance() {
    auto& instance = instanceSlot();
    if (!instance) {
        // The constructor is private, which std::make_unique could not call.
        instance.reset(new FileUtils());
    }
    return *instance;
}

void FileUtils::destroyInstance() {
    instanceSlot().reset();
}

FileUtils::FileUtils() : resourceRoot_(absoluteDirectory("")) {}

void FileUtils::setResourceRoot(const std::string& path) {
    resourceRoot_ = absoluteDirectory(path);
}

void FileUtils::setSearchPaths(std::vector<std::string> paths) {
    searchPaths_ = std::move(paths);
}

std::string FileUtils::searchDirectory(const std::string& searchPath) const {
    if (!searchPath.empty() && searchPath.front() == '/') {
        return withTrailingSlash(searchPath);
    }
    // Joined with the root at lookup time, so changing the root later also moves the relative
    // search paths. With root "/game/", "hd" gives "/game/hd/"; an empty entry means the root
    // itself.
    return searchPath.empty() ? resourceRoot_ : withTrailingSlash(resourceRoot_ + searchPath);
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (name.empty()) {
        return {};
    }
    if (name.front() == '/') {
        return isRegularFile(name) ? name : std::string();
    }
    for (const std::string& searchPath : searchPaths_) {
        const std::string candidate = searchDirectory(searchPath) + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    // The root comes last, so a file in a search path hides one of the same name in the root.
    const std::string candidate = resourceRoot_ + name;
    return isRegularFile(candidate) ? candidate : std::string();
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::vector<std::uint8_t> FileUtils::getDataFromFile(const std::string& name) const {
    const std::string text = getStringFromFile(name);
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::string FileUtils::getStringFromFile(const std::string& name) const {
    const std::string path = fullPathForFilename(name);
    if (path.empty()) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::string contents;
    char buffer[65536];
    // The last block is usually short: the read then fails but still delivered bytes, which gcount
    // reports. A file of 70000 bytes gives 65536, then 4464 with the stream failed, then 0, which
    // ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        contents.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, and the part
    // read so far is dropped rather than passed off as the whole file.
    if (in.bad()) {
        logWarning("could not read \"%s\"", path.c_str());
        return {};
    }
    return contents;
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& path) const {
    return writeAtomically(text.data(), text.size(), path);
}

bool FileUtils::writeDataToFile(const std::vector<std::uint8_t>& data,
                                const std::string& path) const {
    return writeAtomically(data.data(), data.size(), path);
}

bool FileUtils::writeAtomically(const void* data, std::size_t size, const std::string& path) const {
    const std::string target = resolveWritable(path);
    const DurableWriteResult result = writeFileDurably(target, data, size);
    // A directory that cannot be synced still holds the new file.
    if (!result && result.failed != DurableWriteResult::Step::SYNC_DIRECTORY) {
        logWarning("could not write \"%s\": %s", target.c_str(), result.describe().c_str());
        return false;
    }
    return true;
}

void FileUtils::setWritablePath(const std::string& path) {
    // An empty path clears the setting, and getWritablePath goes back to the default, which it
    // works out anew at each call.
    writablePath_ = path.empty() ? std::string() : absoluteDirectory(path);
}

std::string FileUtils::getWritablePath() const {
    const std::string path = writablePath_.empty() ? defaultWritablePath() : writablePath_;
    std::error_code error;
    fs::create_directories(path, error);
    // A directory that exists already is no error. After a failure the path is still returned, so
    // callers learn of the trouble only when they use it.
    if (error) {
        logWarning("could not create the writable directory \"%s\": %s", path.c_str(),
                   error.message().c_str());
    }
    return path;
}

std::string FileUtils::resolveWritable(const std::string& path) const {
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    // Creates the writable directory as a side effect, for removeFile too; an absolute path above
    // creates nothing.
    return getWritablePath() + path;
}

bool FileUtils::createDirectory(const std::string& path) const {
    const std::string directory = resolveWritable(path);
    std::error_code error;
    fs::create_directories(directory, error);
    // create_directories answers false when the directory was already there, so its result cannot
    // tell success; the state afterwards can.
    return fs::is_directory(directory, error);
}

bool FileUtils::removeFile(const std::string& path) const {
    const std::string file = resolveWritable(path);
    std::error_code error;
    // fs::remove would also delete an empty directory, hence this check. The status is taken
    // without following links, so a link to a directory is itself removed and its target stays.
    if (fs::is_directory(fs::symlink_status(file, error))) {
        return false;
    }
    return fs::remove(file, error);
}

bool FileUtils::readPropertyList(const std::string& name, std::string& path,
                                 std::string& text) const {
    path = fullPathForFilename(name);
    if (path.empty()) {
        logWarning("property list \"%s\": file not found", name.c_str());
        return false;
    }
    // The path is absolute now, so this second lookup skips the search paths. An empty text is
    // passed on as it is, and the parser judges it.
    text = getStringFromFile(path);
    return true;
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const {
    std::string path;
    std::string text;
    if (!readPropertyList(name, path, text)) {
        return {};
    }
    return PropertyList::parseValueMap(text, path);
}

ValueMap FileUtils::getValueMapEntryFromFile(const std::string& name,
                                             const std::string& key) const {
    std::string path;
    std::string text;
    if (!readPropertyList(name, path, text)) {
        return {};
    }
    return PropertyList::parseValueMapEntry(text, path, key);
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const {
    std::string path;
    std::string text;
    if (!readPropertyList(name, path, text)) {
        return {};
    }
    return PropertyList::parseValueVector(text, path);
}

}  // namespace eng
