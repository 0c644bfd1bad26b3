#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace LL {

// The saved-games slots of the desktop host, as a phone's game services keep them: each slot
// is one file "<slot>.slot" in a cloud directory (its version number, then the stored bytes)
// with its cover picture "<slot>.cover" and the picture's extension. Several devices — profile
// directories — may share one cloud directory, as the devices of one player share the account's
// slots.
//
// A device remembers in its own directory ("saved_games/") the version it last opened and a
// save that it could not commit. A save is committed when the slot is still at the version
// the device opened; otherwise, or while the device is offline, it waits on the device, and
// the next open reports the conflict between the slot's version and the waiting one, which
// the game resolves. Offline, opens read the device's last copy of the slot.
//
// A save the slot already holds, with the same cover, commits nothing and keeps the slot's
// version; no file is rewritten with the bytes it holds.
//
// Slot names come from the game; a name that is not a plain file name is refused.
class DesktopHostSavedGames {
public:
    using Bytes = std::vector<std::uint8_t>;

    // What opening a slot found: its bytes, or two conflicting versions.
    struct Opened {
        std::string slot;
        Bytes bytes;
        // Set for a conflict: the version waiting on this device, under this name.
        std::optional<std::string> conflictingSlot;
        Bytes conflictingBytes;
    };

    // A slot as the saved-games screen lists it.
    struct Listed {
        std::string slot;
        std::int64_t version = 0;
    };

    // Both directories are created when missing.
    DesktopHostSavedGames(std::string cloudDirectory, std::string deviceDirectory);

    void setOffline(bool offline) { offline_ = offline; }
    bool isOffline() const { return offline_; }
    const std::string& getCloudDirectory() const { return cloudDirectory_; }

    static bool isValidSlotName(const std::string& slot);
    // The name under which a conflict presents the version waiting on the device.
    static std::string deviceVersionName(const std::string& slot);

    // None for a refused name.
    std::optional<Opened> open(const std::string& slot);
    // Commits, or keeps the save waiting on the device (also when the slot cannot be written);
    // false for a refused name, no bytes, or a save that could be kept nowhere.
    bool save(const std::string& slot, const std::string& picturePath, const Bytes& bytes);
    // Commits the merged bytes over both versions; false for a refused name, no bytes or a
    // slot that could not be written.
    bool resolve(const std::string& slot, const Bytes& bytes);
    // The slots of the cloud directory, by name.
    std::vector<Listed> list() const;

    // The slot's version in the cloud, 0 when it was never saved.
    std::int64_t cloudVersion(const std::string& slot) const;

private:
    struct Stored {
        std::int64_t version = 0;
        Bytes bytes;
    };

    Stored readCloud(const std::string& slot) const;
    // False when the slot file could not be written; the slot is then as it was.
    bool commit(const std::string& slot, const Bytes& bytes, const std::string& picturePath);
    std::int64_t readBase(const std::string& slot) const;
    void writeBase(const std::string& slot, std::int64_t version) const;
    // Whether the slot's cloud version already holds these bytes and this cover picture.
    bool holds(const std::string& slot, const Stored& cloud, const Bytes& bytes,
               const std::string& picturePath) const;
    std::string coverPath(const std::string& slot, const std::string& picturePath) const;

    std::string cloudPath(const std::string& slot, const char* extension) const;
    std::string devicePath(const std::string& slot, const char* extension) const;

    std::string cloudDirectory_;
    std::string deviceDirectory_;
    bool offline_ = false;
};

}  // namespace LL
