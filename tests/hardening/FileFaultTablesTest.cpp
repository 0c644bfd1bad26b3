// Every system call of a profile flush and of a cloud save, made to fail or to fill the disk
// in turn: the old file stays whole, no temporary file is left, and the next write goes through.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files/DurableWrite.h"
#include "engine/testing/FileFaults.h"
#include "foundation/ProfileManager.h"
#include "services/hosts/DesktopHostSavedGames.h"
#include "tests/common/TemporaryDirectory.h"

namespace {

namespace fs = std::filesystem;
using eng::testing::FileFaults;
using Fault = FileFaults::Fault;
using test_common::readBytes;
using test_common::TemporaryDirectory;

// Every regular file below `root` by its path from there, with its bytes.
std::map<std::string, std::string> filesBelow(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), root).string()] = readBytes(entry.path().string());
        }
    }
    return files;
}

std::string faultName(Fault fault) {
    return fault == Fault::DISK_FULL ? "disk full" : "error";
}

// The calls a fault-free run of `write` makes.
template <class Write>
long callsOf(Write write) {
    FileFaults faults;
    faults.skipSyncs();
    write();
    return faults.calls();
}

constexpr Fault kFaults[] = {Fault::ERROR, Fault::DISK_FULL};

// ---- profile flush

struct Progress {
    int gems = 0;
    std::string cards;
};

void record(LL::ProfileManager& store, const Progress& progress) {
    store.setValue(progress.gems, "GemsCount");
    store.setValue(progress.cards, "CollectedCards");
    store.setValue(progress.gems % 2 == 0, "SoundEnabled");
}

Progress read(bool binary, const std::string& directory) {
    LL::ProfileManager store(binary, directory.c_str());
    return {store.getIntValue("GemsCount"), store.getStringValue("CollectedCards")};
}

const Progress kOld{40, "1:2,3:1"};
const Progress kNew{25, std::string(3000, 'c')};

// A profile directory holding `kOld`.
void writeOld(bool binary, const std::string& directory) {
    LL::ProfileManager store(binary, directory.c_str());
    record(store, kOld);
}

void flushNew(bool binary, const std::string& directory) {
    LL::ProfileManager store(binary, directory.c_str());
    record(store, kNew);
    store.flush();
}

// The game keeps its profile as text; the shared store as binary.
TEST(FileFaultTablesTest, EveryFaultOfAProfileFlushKeepsTheOldProfileAndTheNextFlushWrites) {
    for (const bool binary : {false, true}) {
        long calls = 0;
        std::string newBytes;
        {
            TemporaryDirectory probe(test_common::fastTemporaryParent());
            writeOld(binary, probe.withSlash());
            calls = callsOf([&] { flushNew(binary, probe.withSlash()); });
            newBytes = readBytes(probe.file("Default.profile"));
        }
        ASSERT_GE(calls, 5);  // open, write, fsync, close, rename, and the directory's sync
        for (const Fault fault : kFaults) {
            for (long call = 1; call <= calls; ++call) {
                SCOPED_TRACE(std::string(binary ? "binary" : "text") + ", " + faultName(fault) +
                             " at call " + std::to_string(call));
                TemporaryDirectory directory(test_common::fastTemporaryParent());
                const std::string path = directory.withSlash();
                writeOld(binary, path);
                const auto before = filesBelow(directory.path());
                const std::string oldBytes = readBytes(directory.file("Default.profile"));
                {
                    FileFaults faults;
                    faults.skipSyncs();
                    LL::ProfileManager store(binary, path.c_str());
                    record(store, kNew);
                    faults.failAt(call, fault);
                    store.flush();
                    // Before the rename the old file stands byte for byte; after it, the new one.
                    const std::string now = readBytes(directory.file("Default.profile"));
                    EXPECT_TRUE(now == oldBytes || now == newBytes);
                    // Nothing beside the profile and its selection: no temporary file.
                    auto after = filesBelow(directory.path());
                    after["Default.profile"] = oldBytes;
                    EXPECT_EQ(after, before);
                    // The next flush (at the store's end) writes what the failed one could not.
                    faults.clear();
                }
                EXPECT_EQ(readBytes(directory.file("Default.profile")), newBytes);
                const Progress got = read(binary, path);
                EXPECT_EQ(got.gems, kNew.gems);
                EXPECT_EQ(got.cards, kNew.cards);
                EXPECT_EQ(filesBelow(directory.path()).size(), before.size());
            }
        }
    }
}

// ---- cloud save

using Bytes = LL::DesktopHostSavedGames::Bytes;
constexpr const char* kSlot = "progress";

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// A device that has opened the slot, which holds `record`.
struct CloudFixture {
    TemporaryDirectory cloud{test_common::fastTemporaryParent()};
    TemporaryDirectory device{test_common::fastTemporaryParent()};

    LL::DesktopHostSavedGames games() const {
        return LL::DesktopHostSavedGames(cloud.path().string(), device.path().string());
    }
    std::map<std::string, std::string> files() const {
        auto all = filesBelow(cloud.path());
        for (const auto& [name, bytes] : filesBelow(device.path())) {
            all["device/" + name] = bytes;
        }
        return all;
    }
};

const std::string kOldRecord = "gems 40; cards 1:2,3:1";
const std::string kNewRecord = "gems 25; cards " + std::string(3000, 'c');

void prepare(const CloudFixture& fixture) {
    FileFaults noSyncs;
    noSyncs.skipSyncs();
    LL::DesktopHostSavedGames games = fixture.games();
    ASSERT_TRUE(games.save(kSlot, "", bytesOf(kOldRecord)));
    ASSERT_TRUE(games.open(kSlot).has_value());
}

TEST(FileFaultTablesTest, EveryFaultOfACloudSaveKeepsTheOldRecordAndTheNextSaveWrites) {
    long calls = 0;
    std::map<std::string, std::string> saved;
    {
        CloudFixture probe;
        prepare(probe);
        calls = callsOf([&] { probe.games().save(kSlot, "", bytesOf(kNewRecord)); });
        saved = probe.files();
    }
    ASSERT_GE(calls, 5);
    const auto holds = [](const std::map<std::string, std::string>& files, const std::string& name,
                          const std::string& bytes) {
        const auto found = files.find(name);
        return found != files.end() && found->second == bytes;
    };
    for (const Fault fault : kFaults) {
        for (long call = 1; call <= calls; ++call) {
            SCOPED_TRACE(faultName(fault) + " at call " + std::to_string(call));
            CloudFixture fixture;
            prepare(fixture);
            const auto before = fixture.files();
            {
                FileFaults faults;
                faults.skipSyncs();
                faults.failAt(call, fault);
                const bool done = fixture.games().save(kSlot, "", bytesOf(kNewRecord));
                const auto after = fixture.files();
                // Every file holds its old bytes or its new ones, whole; none is a temporary.
                for (const auto& [name, bytes] : after) {
                    const bool waiting = name.ends_with(".waiting") && bytes == kNewRecord;
                    EXPECT_TRUE(holds(before, name, bytes) || holds(saved, name, bytes) || waiting)
                        << name << " holds " << bytes.substr(0, 40);
                    EXPECT_FALSE(eng::isDurableWriteTemporary(fs::path(name).filename())) << name;
                }
                for (const auto& [name, bytes] : before) {
                    EXPECT_EQ(after.count(name), 1u) << name << " is gone";
                }
                // A save reported done is kept: in the slot or waiting on the device.
                if (done) {
                    const bool inSlot = holds(after, std::string(kSlot) + ".slot",
                                              saved.at(std::string(kSlot) + ".slot"));
                    const bool waits = holds(
                        after, "device/saved_games/" + std::string(kSlot) + ".waiting", kNewRecord);
                    EXPECT_TRUE(inSlot || waits) << "a save reported done was lost";
                }
                faults.clear();
            }
            // The next save goes through, and the slot opens with the new record, at worst as
            // a conflict of two versions that both hold it.
            LL::DesktopHostSavedGames games = fixture.games();
            EXPECT_TRUE(games.save(kSlot, "", bytesOf(kNewRecord)));
            const auto opened = games.open(kSlot);
            ASSERT_TRUE(opened.has_value());
            EXPECT_EQ(opened->bytes, bytesOf(kNewRecord));
            if (opened->conflictingSlot) {
                EXPECT_EQ(opened->conflictingBytes, bytesOf(kNewRecord));
            }
        }
    }
}

// ---- temporary files left by a killed writer

TEST(FileFaultTablesTest, ATemporaryFileOfAKilledWriterIsRemovedByTheNextWriteThere) {
    TemporaryDirectory directory;
    // A process that is gone, as a killed game is.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        _exit(0);
    }
    ASSERT_EQ(waitpid(child, nullptr, 0), child);
    const std::string stale =
        "." + std::string("Default.profile") + ".tmp-" + std::to_string(child) + "-0";
    const std::string live = ".other.tmp-" + std::to_string(getpid()) + "-99";
    test_common::writeBytes(directory.file(stale), "cut short");
    test_common::writeBytes(directory.file(live), "being written");
    ASSERT_TRUE(eng::isDurableWriteTemporary(stale));
    writeOld(true, directory.withSlash());
    const auto files = filesBelow(directory.path());
    EXPECT_EQ(files.count(stale), 0u);
    // A live process's file may be half written: it stays.
    EXPECT_EQ(files.count(live), 1u);
    EXPECT_EQ(read(true, directory.withSlash()).gems, kOld.gems);
}

}  // namespace
