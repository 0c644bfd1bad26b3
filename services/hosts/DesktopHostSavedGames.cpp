/*
 * Keeps saved games as versioned files in a shared cloud directory, with each device's bookkeeping
 * in a directory of its own. `open` records the cloud version it saw as the device's base. `save`
 * commits only while the cloud is still at that base, and otherwise parks the bytes in a waiting
 * file. The next online `open` either commits the waiting bytes or returns both versions as a
 * conflict, which `resolve` ends with a new commit. Base and cloud version are compared and then
 * written without a lock between devices.
 */
#include "services/hosts/DesktopHostSavedGames.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <utility>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"

namespace LL {

namespace {

namespace fs = std::filesystem;

constexpr const char* kSlotExtension = ".slot";
// Followed by the picture's own extension.
constexpr const char* kCoverExtension = ".cover";
// Holds the cloud version that this device last opened or committed, as decimal text.
constexpr const char* kBaseExtension = ".base";
// Holds a save that is not committed; its mere existence makes later saves wait too.
constexpr const char* kWaitingExtension = ".waiting";
// Holds the bytes last opened or committed, for opens while offline.
constexpr const char* kCopyExtension = ".copy";
constexpr const char* kDeviceFolder = "saved_games/";
constexpr std::size_t kMaxSlotNameLength = 100;

std::string withSlash(std::string directory) {
    if (!directory.empty() && directory.back() != '/') {
        directory += '/';
    }
    return directory;
}

// The `error_code` overload turns a failed lookup into false instead of an exception.
bool exists(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

DesktopHostSavedGames::Bytes readBytes(const std::string& path) {
    return exists(path) ? eng::FileUtils::getInstance().getDataFromFile(path)
                        : DesktopHostSavedGames::Bytes();
}

// Writes the file only when it does not already hold these bytes: a launch that changed
// nothing syncs nothing.
bool writeIfChanged(const std::string& path, const DesktopHostSavedGames::Bytes& bytes) {
    // The `exists` test matters for empty bytes: a missing file also reads as empty, and would
    // otherwise count as already written.
    if (exists(path) && readBytes(path) == bytes) {
        return true;
    }
    return eng::FileUtils::getInstance().writeDataToFile(bytes, path);
}

// A whole decimal number; none for anything else.
std::optional<std::int64_t> numberIn(const std::string& text) {
    std::int64_t number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // Empty text, trailing characters and overflow all give none: "12" is 12, but "12x" and "-1"
    // are refused.
    if (error != std::errc() || stop != end || number < 0) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

// A device directory "data" becomes "data/saved_games/"; the slash has to be there because paths
// are built by plain concatenation.
DesktopHostSavedGames::DesktopHostSavedGames(std::string cloudDirectory,
                                             std::string deviceDirectory)
    : cloudDirectory_(withSlash(std::move(cloudDirectory))),
      deviceDirectory_(withSlash(std::move(deviceDirectory)) + kDeviceFolder) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    files.createDirectory(cloudDirectory_);
    files.createDirectory(deviceDirectory_);
}

// Slot names go straight into paths, so separators are excluded by the allowed characters, and the
// ban on a leading dot rules out "." and "..".
bool DesktopHostSavedGames::isValidSlotName(const std::string& slot) {
    if (slot.empty() || slot.size() > kMaxSlotNameLength || slot.front() == '.') {
        return false;
    }
    return std::all_of(slot.begin(), slot.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '-' || c == '_' || c == '.';
    });
}

std::string DesktopHostSavedGames::deviceVersionName(const std::string& slot) {
    return slot + ".device";
}

std::string DesktopHostSavedGames::cloudPath(const std::string& slot, const char* extension) const {
    return cloudDirectory_ + slot + extension;
}

std::string DesktopHostSavedGames::devicePath(const std::string& slot,
                                              const char* extension) const {
    return deviceDirectory_ + slot + extension;
}

// "<version>\n" then the bytes. A file that does not start so is treated as no slot, and the
// next commit replaces it.
DesktopHostSavedGames::Stored DesktopHostSavedGames::readCloud(const std::string& slot) const {
    const std::string path = cloudPath(slot, kSlotExtension);
    Bytes file = readBytes(path);
    const auto newline = std::find(file.begin(), file.end(), '\n');
    // Only the first newline splits the file, so the saved bytes may contain more: "12\nab\ncd" is
    // version 12 with "ab\ncd".
    const std::optional<std::int64_t> version =
        newline == file.end() ? std::nullopt : numberIn(std::string(file.begin(), newline));
    if (!version) {
        if (!file.empty()) {
            eng::logWarning("%s: not a saved game, read as none", path.c_str());
        }
        return {};
    }
    return Stored{*version, Bytes(newline + 1, file.end())};
}

std::int64_t DesktopHostSavedGames::cloudVersion(const std::string& slot) const {
    return isValidSlotName(slot) ? readCloud(slot).version : 0;
}

// A missing or unreadable base counts as 0, the version a slot has before its first commit.
std::int64_t DesktopHostSavedGames::readBase(const std::string& slot) const {
    const Bytes text = readBytes(devicePath(slot, kBaseExtension));
    return numberIn(std::string(text.begin(), text.end())).value_or(0);
}

void DesktopHostSavedGames::writeBase(const std::string& slot, std::int64_t version) const {
    const std::string text = std::to_string(version);
    writeIfChanged(devicePath(slot, kBaseExtension), Bytes(text.begin(), text.end()));
}

std::string DesktopHostSavedGames::coverPath(const std::string& slot,
                                             const std::string& picturePath) const {
    // The extension brings its own dot: slot "a" with "shot.png" gives "a.cover.png".
    return cloudPath(slot, kCoverExtension) + fs::path(picturePath).extension().string();
}

bool DesktopHostSavedGames::commit(const std::string& slot, const Bytes& bytes,
                                   const std::string& picturePath) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // A slot at version 3 is written as 4; a missing or unrecognised one starts at 1.
    const std::int64_t version = readCloud(slot).version + 1;
    const std::string head = std::to_string(version) + "\n";
    Bytes file(head.begin(), head.end());
    file.insert(file.end(), bytes.begin(), bytes.end());
    // The slot file goes first: if it fails, the base, the copy and any waiting save are still as
    // they were, and the caller can keep the bytes waiting.
    if (!files.writeDataToFile(file, cloudPath(slot, kSlotExtension))) {
        return false;
    }
    writeBase(slot, version);
    writeIfChanged(devicePath(slot, kCopyExtension), bytes);
    // The commit settles the slot for this device; a waiting file left behind would be taken up by
    // the next open.
    files.removeFile(devicePath(slot, kWaitingExtension));
    if (!picturePath.empty() && exists(picturePath)) {
        writeIfChanged(coverPath(slot, picturePath), files.getDataFromFile(picturePath));
    }
    return true;
}

bool DesktopHostSavedGames::holds(const std::string& slot, const Stored& cloud, const Bytes& bytes,
                                  const std::string& picturePath) const {
    if (cloud.version == 0 || cloud.bytes != bytes) {
        return false;
    }
    // Without a picture to compare, equal bytes are enough, and the cover already stored is left
    // alone.
    if (picturePath.empty() || !exists(picturePath)) {
        return true;
    }
    const std::string cover = coverPath(slot, picturePath);
    return exists(cover) && readBytes(cover) == readBytes(picturePath);
}

std::optional<DesktopHostSavedGames::Opened> DesktopHostSavedGames::open(const std::string& slot) {
    if (!isValidSlotName(slot)) {
        return std::nullopt;
    }
    const std::string waitingPath = devicePath(slot, kWaitingExtension);
    const bool waiting = exists(waitingPath);
    // Offline, the device's own unsent save wins over the last copy, and no conflict is reported
    // because the cloud is not read.
    if (offline_) {
        return Opened{slot,
                      readBytes(waiting ? waitingPath : devicePath(slot, kCopyExtension)),
                      std::nullopt,
                      {}};
    }
    const Stored cloud = readCloud(slot);
    if (waiting) {
        Bytes mine = readBytes(waitingPath);
        // The base still equals the cloud version, say 3 and 3, so the waiting save follows
        // directly from what the cloud holds. If the commit fails, the waiting file stays and a
        // later open tries again.
        if (readBase(slot) == cloud.version) {
            // Nothing was committed since this device opened the slot.
            commit(slot, mine, "");
            return Opened{slot, std::move(mine), std::nullopt, {}};
        }
        // With base 3 and cloud 5, another version came in between. Neither the base nor the
        // waiting file is touched, so each online open reports the conflict until it is resolved.
        return Opened{slot, cloud.bytes, deviceVersionName(slot), std::move(mine)};
    }
    // For a slot never saved this records 0, which lets the first save commit as version 1.
    writeBase(slot, cloud.version);
    writeIfChanged(devicePath(slot, kCopyExtension), cloud.bytes);
    return Opened{slot, cloud.bytes, std::nullopt, {}};
}

bool DesktopHostSavedGames::save(const std::string& slot, const std::string& picturePath,
                                 const Bytes& bytes) {
    if (!isValidSlotName(slot) || bytes.empty()) {
        return false;
    }
    const std::string waitingPath = devicePath(slot, kWaitingExtension);
    // A waiting file means an unsettled conflict or an unsent save, so a newer save replaces that
    // file rather than going round it to the cloud.
    if (!offline_ && !exists(waitingPath)) {
        const Stored cloud = readCloud(slot);
        // The slot already holding this save and its cover needs no commit.
        if (readBase(slot) == cloud.version &&
            (holds(slot, cloud, bytes, picturePath) || commit(slot, bytes, picturePath))) {
            return true;
        }
    }
    // Offline, the slot moved on since this device opened it, or the slot could not be
    // written: the next open tells.
    return eng::FileUtils::getInstance().writeDataToFile(bytes, waitingPath);
}

bool DesktopHostSavedGames::resolve(const std::string& slot, const Bytes& bytes) {
    if (!isValidSlotName(slot) || bytes.empty()) {
        return false;
    }
    // Takes no account of the base: `commit` numbers from the current cloud version, so a conflict
    // of base 3 and cloud 5 is settled as version 6, and the waiting file is removed.
    return commit(slot, bytes, "");
}

std::vector<DesktopHostSavedGames::Listed> DesktopHostSavedGames::list() const {
    std::vector<Listed> slots;
    std::error_code error;
    // With `error` passed, a directory that cannot be opened gives an empty list rather than an
    // exception.
    for (const fs::directory_entry& entry : fs::directory_iterator(cloudDirectory_, error)) {
        const std::string name = entry.path().filename().string();
        const std::string extension = kSlotExtension;
        // Passes over covers such as "a.cover.png", and a file named just ".slot", which would
        // leave an empty slot name.
        if (name.size() <= extension.size() ||
            name.compare(name.size() - extension.size(), extension.size(), extension) != 0) {
            continue;
        }
        const std::string slot = name.substr(0, name.size() - extension.size());
        if (isValidSlotName(slot)) {
            // Reads the whole slot file to get its version; a file without a valid version line is
            // listed as 0.
            slots.push_back({slot, readCloud(slot).version});
        }
    }
    // Directory iteration has no fixed order.
    std::sort(slots.begin(), slots.end(),
              [](const Listed& a, const Listed& b) { return a.slot < b.slot; });
    return slots;
}

}  // namespace LL
