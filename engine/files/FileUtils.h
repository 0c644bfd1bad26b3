#pragma once

#include "engine/base/Value.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// Where files are found and written.
//
// Reading: a name is resolved by `fullPathForFilename`: an absolute name stands for itself;
// any other name, with or without folders in it ("media_android/intro.mp4"), is tried in
// each search path in order, then relative to the resource root. Only regular files are
// found. Files are read as bytes, without newline translation.
//
// Writing: a path that is not absolute is taken relative to the writable directory. Writes
// replace a file atomically (temporary file in the same directory, synced, renamed over the
// old one), so a crash leaves the old content or the new, never a mix.
class FileUtils {
public:
    static FileUtils& getInstance();
    // Drops the instance and its settings; the next getInstance() starts afresh.
    static void destroyInstance();

    // Always absolute and ending with '/'; a relative root is taken from the current
    // directory. Defaults to the current directory.
    void setResourceRoot(const std::string& path);
    const std::string& getResourceRoot() const { return resourceRoot_; }

    // Replaces the whole list. Entries are directories relative to the resource root, or
    // absolute; they are kept as given.
    void setSearchPaths(std::vector<std::string> paths);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths_; }

    // The absolute path of the first match, or "" when there is none.
    std::string fullPathForFilename(const std::string& name) const;
    bool isFileExist(const std::string& name) const;

    // Whole contents; empty when the file is missing or unreadable.
    std::vector<std::uint8_t> getDataFromFile(const std::string& name) const;
    std::string getStringFromFile(const std::string& name) const;

    // False, with a warning naming the file, when anything fails; the old file is then
    // untouched. The directory must exist.
    bool writeStringToFile(const std::string& text, const std::string& path) const;
    bool writeDataToFile(const std::vector<std::uint8_t>& data, const std::string& path) const;

    // Ends with '/'. Unless set, a per-user directory named after the application:
    // $XDG_DATA_HOME/NAME/, else ~/.local/share/NAME/. Created when asked for.
    void setWritablePath(const std::string& path);
    std::string getWritablePath() const;

    // With missing parents; true when the directory exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes a file (not a directory); false when there was none.
    bool removeFile(const std::string& path) const;

    // Property lists found through fullPathForFilename. A missing or malformed file, or a
    // root of the other kind, gives an empty container and one warning naming the file.
    ValueMap getValueMapFromFile(const std::string& name) const;
    // As `getValueMapFromFile`, holding only the entry for `key`.
    ValueMap getValueMapEntryFromFile(const std::string& name, const std::string& key) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;

private:
    FileUtils();

    std::string searchDirectory(const std::string& searchPath) const;
    std::string resolveWritable(const std::string& path) const;
    bool writeAtomically(const void* data, std::size_t size, const std::string& path) const;
    bool readPropertyList(const std::string& name, std::string& path, std::string& text) const;

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::string writablePath_;
};

}  // namespace eng
