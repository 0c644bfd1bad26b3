// The desktop's saved-games slots: files of a cloud directory that several devices share.
#include "services/hosts/DesktopHostSavedGames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/common/TemporaryDirectory.h"

namespace {

using LL::DesktopHostSavedGames;
using Bytes = DesktopHostSavedGames::Bytes;

// Every file and conflict name the tests expect is built from it: "progress-1.slot",
// "progress-1.cover.png" and "progress-1.device".
constexpr const char* kSlot = "progress-1";

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

class DesktopHostSavedGamesTest : public ::testing::Test {
protected:
    // The cloud directory is common to all devices while the name picks a directory of the
    // device's own, so two names are two devices on one cloud and the same name again is the same
    // device.
    DesktopHostSavedGames device(const char* name) {
        return DesktopHostSavedGames(cloud_.path().string(), (devices_.path() / name).string());
    }

    // What a device's open finds, as text: the bytes, or "conflict <slot> <device bytes>".
    static std::string opened(DesktopHostSavedGames games) {
        // The open runs on a copy of the caller's object, offline flag included. Tests save
        // through the original afterwards and expect the version opened here to count as its base,
        // so that version must not live in a plain member alone.
        const std::optional<DesktopHostSavedGames::Opened> found = games.open(kSlot);
        // Only a refused open has no value. A slot without a save is found with no bytes and reads
        // as "", so the two cases stay apart.
        if (!found) {
            return "<refused>";
        }
        if (found->conflictingSlot) {
            return "conflict " + textOf(found->bytes) + " / " + *found->conflictingSlot + " " +
                   textOf(found->conflictingBytes);
        }
        return textOf(found->bytes);
    }

    test_common::TemporaryDirectory cloud_;
    test_common::TemporaryDirectory devices_;
};

TEST_F(DesktopHostSavedGamesTest, TwoDevicesShareTheSlotThroughTheCloudDirectory) {
    DesktopHostSavedGames phone = device("phone");
    DesktopHostSavedGames tablet = device("tablet");
    EXPECT_EQ(opened(phone), "");
    EXPECT_TRUE(phone.save(kSlot, "", bytesOf("phone's")));
    // The first commit of a slot is version 1, and each later one adds 1.
    EXPECT_EQ(phone.cloudVersion(kSlot), 1);

    EXPECT_EQ(opened(tablet), "phone's");
    // The open just before put the tablet on version 1, the cloud's newest, so this save is
    // committed as version 2.
    EXPECT_TRUE(tablet.save(kSlot, "", bytesOf("tablet's")));
    EXPECT_EQ(opened(phone), "tablet's");
    EXPECT_EQ(phone.cloudVersion(kSlot), 2);

    const std::vector<DesktopHostSavedGames::Listed> listed = phone.list();
    // Two commits to one slot are still one entry, listed with the newest version.
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].slot, kSlot);
    EXPECT_EQ(listed[0].version, 2);
}

TEST_F(DesktopHostSavedGamesTest, AnOfflineSaveWaitsAndIsCommittedWhenNobodySavedMeanwhile) {
    DesktopHostSavedGames phone = device("phone");
    phone.save(kSlot, "", bytesOf("first"));
    phone.setOffline(true);
    EXPECT_EQ(opened(phone), "first") << "the device's own copy";
    phone.save(kSlot, "", bytesOf("offline"));
    EXPECT_EQ(phone.cloudVersion(kSlot), 1);
    EXPECT_EQ(opened(phone), "offline");

    phone.setOffline(false);
    // By the time this open returns, the waiting save is in the cloud: it was based on version 1
    // and the cloud still held 1, so it becomes version 2 without a conflict.
    EXPECT_EQ(opened(phone), "offline");
    EXPECT_EQ(phone.cloudVersion(kSlot), 2);
    EXPECT_EQ(opened(device("tablet")), "offline");
}

TEST_F(DesktopHostSavedGamesTest, SavesOfDifferentBaseVersionsConflictUntilResolved) {
    DesktopHostSavedGames phone = device("phone");
    DesktopHostSavedGames tablet = device("tablet");
    phone.save(kSlot, "", bytesOf("v1"));
    // Both devices open version 1 before either saves again, which gives the two later saves the
    // same base.
    opened(phone);
    opened(tablet);
    tablet.save(kSlot, "", bytesOf("tablet's v2"));
    // The phone still stands on version 1: its save waits and the next open tells.
    phone.save(kSlot, "", bytesOf("phone's on v1"));
    EXPECT_EQ(phone.cloudVersion(kSlot), 2);
    EXPECT_EQ(opened(phone), "conflict tablet's v2 / progress-1.device phone's on v1");
    EXPECT_EQ(opened(phone), "conflict tablet's v2 / progress-1.device phone's on v1")
        << "until resolved";
    EXPECT_EQ(opened(tablet), "tablet's v2") << "the other device sees the cloud's version";

    // Resolving commits the merged bytes on top of the cloud's version 2 as version 3 and ends the
    // conflict, so both devices then read the same record.
    EXPECT_TRUE(phone.resolve(kSlot, bytesOf("merged")));
    EXPECT_EQ(phone.cloudVersion(kSlot), 3);
    EXPECT_EQ(opened(phone), "merged");
    EXPECT_EQ(opened(tablet), "merged");
}

TEST_F(DesktopHostSavedGamesTest, NamesThatAreNotPlainFileNamesAreRefused) {
    DesktopHostSavedGames phone = device("phone");
    // One name for each reason to refuse: empty, a way out of the directory, a separator, a
    // leading dot, a control character, and too long at 200 characters.
    for (const std::string& name :
         {std::string(), std::string("../escape"), std::string("a/b"), std::string(".hidden"),
          std::string("tab\there"), std::string(200, 'x')}) {
        EXPECT_FALSE(DesktopHostSavedGames::isValidSlotName(name)) << name;
        EXPECT_FALSE(phone.open(name)) << name;
        EXPECT_FALSE(phone.save(name, "", bytesOf("x"))) << name;
        EXPECT_FALSE(phone.resolve(name, bytesOf("x"))) << name;
    }
    // Had "../escape" been joined to the cloud directory, its file would have landed here, one
    // level up.
    EXPECT_FALSE(std::filesystem::exists(cloud_.path().parent_path() / "escape.slot"));
    EXPECT_TRUE(phone.list().empty());
    EXPECT_FALSE(phone.save(kSlot, "", {})) << "no bytes, nothing stored";
}

TEST_F(DesktopHostSavedGamesTest, AnUnreadableSlotFileReadsAsNoneAndTheNextSaveReplacesIt) {
    // A slot file starts with a line holding its version. This one has none, so the slot counts as
    // empty and the next save starts again at version 1.
    test_common::writeBytes(cloud_.file(std::string(kSlot) + ".slot"), "garbage without a version");
    DesktopHostSavedGames phone = device("phone");
    EXPECT_EQ(opened(phone), "");
    EXPECT_TRUE(phone.save(kSlot, "", bytesOf("fresh")));
    EXPECT_EQ(phone.cloudVersion(kSlot), 1);
    EXPECT_EQ(opened(device("tablet")), "fresh");
}

TEST_F(DesktopHostSavedGamesTest, TheCoverPictureIsCopiedBesideTheSlot) {
    // The picture lies outside the cloud directory, so finding it there under the slot's name
    // shows that the save copied it.
    const std::string picture = devices_.write("cover.png", "picture bytes");
    DesktopHostSavedGames phone = device("phone");
    opened(phone);
    phone.save(kSlot, picture, bytesOf("record"));
    EXPECT_EQ(test_common::readBytes(cloud_.file(std::string(kSlot) + ".cover.png")),
              "picture bytes");
}

// Every file of both directories with its inode: a rewrite renames a new file into place.
std::map<std::string, ino_t> filesOf(const std::vector<std::filesystem::path>& directories) {
    std::map<std::string, ino_t> files;
    for (const std::filesystem::path& directory : directories) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
            struct stat status {};
            // std::filesystem gives no inode numbers, hence the POSIX call. An entry that cannot
            // be read is left out.
            if (entry.is_regular_file() && ::stat(entry.path().c_str(), &status) == 0) {
                files[entry.path().string()] = status.st_ino;
            }
        }
    }
    return files;
}

TEST_F(DesktopHostSavedGamesTest, ASaveTheSlotAlreadyHoldsRewritesNoFile) {
    const std::string picture = devices_.write("cover.png", "picture bytes");
    DesktopHostSavedGames phone = device("phone");
    opened(phone);
    ASSERT_TRUE(phone.save(kSlot, picture, bytesOf("record")));
    const std::map<std::string, ino_t> before = filesOf({cloud_.path(), devices_.path()});

    EXPECT_EQ(opened(phone), "record");
    EXPECT_TRUE(phone.save(kSlot, picture, bytesOf("record")));
    EXPECT_EQ(phone.cloudVersion(kSlot), 1) << "nothing committed";
    // Comparing the whole maps also catches a file added or removed, in the cloud or on the
    // device.
    EXPECT_EQ(filesOf({cloud_.path(), devices_.path()}), before);

    // Another cover, then another record: each is committed.
    devices_.write("cover.png", "another picture");
    // The record and the picture's path are the same as before; only the picture's bytes differ,
    // so an unchanged path must not pass for an unchanged cover.
    EXPECT_TRUE(phone.save(kSlot, picture, bytesOf("record")));
    EXPECT_EQ(phone.cloudVersion(kSlot), 2);
    EXPECT_EQ(test_common::readBytes(cloud_.file(std::string(kSlot) + ".cover.png")),
              "another picture");
    EXPECT_TRUE(phone.save(kSlot, picture, bytesOf("better record")));
    EXPECT_EQ(phone.cloudVersion(kSlot), 3);
    EXPECT_EQ(opened(device("tablet")), "better record");
}

}  // namespace
