// Two devices of one player, as `bolo` runs them headless: two profile directories sharing one
// cloud directory, the desktop host keeping the saved game there.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "app/DesktopGame.h"
#include "autoplay/DoubleVindletSolver.h"
#include "autoplay/LevelEntry.h"
#include "autoplay/LevelSolver.h"
#include "engine/base/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/testing/Harness.h"
#include "foundation/ProfileManager.h"
#include "services/CrossPromoManager.h"
#include "services/FyberManager.h"
#include "services/GameCenterManagerAndroid.h"
#include "services/Save.h"
#include "state/GameContext.h"
#include "tests/common/TemporaryDirectory.h"

namespace {

using Bolo::GameContext;
using LL::GameCenterManagerAndroid;
using Profile = std::map<std::string, eng::Value>;

// Builds the collection as the profile stores it, a list of [type, level] lists: {{2, 2}, {7, 1}}
// becomes [[2, 2], [7, 1]].
eng::Value cards(std::initializer_list<std::pair<int, int>> list) {
    eng::ValueVector records;
    for (const auto& [type, level] : list) {
        records.emplace_back(eng::ValueVector{eng::Value(type), eng::Value(level)});
    }
    return eng::Value(std::move(records));
}

// What a device's player owns that the cloud does not carry.
struct Wallet {
    int energy = 0;
    int gems = 0;
    bool sound = true;
    // Compares all three fields, so one expectation covers the whole wallet.
    bool operator==(const Wallet&) const = default;
    // GoogleTest finds this by argument-dependent lookup and prints readable values in a failure
    // instead of raw bytes.
    friend void PrintTo(const Wallet& wallet, std::ostream* out) {
        *out << "energy " << wallet.energy << ", gems " << wallet.gems << ", sound "
             << wallet.sound;
    }
};

class CloudSaveRunTest : public ::testing::Test {
protected:
    // Also ends the game when a fatal assertion has left the test early.
    void TearDown() override { quit(); }

    // Ends in a slash because file names are appended to it directly; the cloud directory has none
    // and gets its slash where it is used.
    std::string deviceDirectory(const char* device) const { return root_.file(device) + "/"; }
    std::string cloudDirectory() const { return root_.file("cloud"); }
    std::string slotFile() const {
        return cloudDirectory() + "/" + GameCenterManagerAndroid::snapshotName + ".slot";
    }

    // Launches the game on a device; `profile` is written first (a device used before).
    void launch(const char* device, const Profile& profile, const std::string& level = {},
                bool offline = false) {
        // The game lives in shared singletons, so the two devices can't run side by side: the last
        // one must be gone before the next starts.
        quit();
        eng::testing::HarnessOptions options;
        options.resourceRoot = BOLO_RESOURCES_DIR;
        // A fixed seed keeps the runs repeatable.
        options.seed = 7;
        // Each launch comes a while after the last one.
        clock_ += 3600;
        // The first launch starts at 1,700,003,600 and the second at 1,700,007,200. Time-based
        // refills see an hour between them.
        options.clockStartSeconds = clock_;
        harness_ = std::make_unique<eng::testing::Harness>(
            std::make_unique<DesktopGame>(false, level, DesktopCloud{cloudDirectory(), offline}),
            options);
        eng::FileUtils& files = eng::FileUtils::getInstance();
        files.createDirectory(deviceDirectory(device));
        // Must come before the store below and the launch, as both are to use this device's
        // directory.
        files.setWritablePath(deviceDirectory(device));
        // An empty profile writes nothing, so the device goes on from what it stored itself.
        if (!profile.empty()) {
            LL::ProfileManager store(false, nullptr);
            for (const auto& [key, value] : profile) {
                store.setValue(value, key);
            }
            // The values must be on disk before the game starts and reads them.
            store.flush();
        }
        // A fatal failure leaves this helper but not the test that called it.
        ASSERT_TRUE(harness_->launch());
        // The synchronisation of the launch: the slot opens, the cover is drawn, it is saved.
        harness_->advance(1.0);
    }

    void quit() {
        if (!harness_) {
            return;
        }
        harness_.reset();
        // These managers are not owned by the harness, so they are destroyed by hand; otherwise
        // the next launch would meet the ones of the last device.
        LL::CrossPromoManager::destroy();
        LL::FyberManager::destroy();
    }

    // Wins the level on stage with the solver.
    void winDoubleVindlet() {
        ASSERT_TRUE(Bolo::stepUntil(
            *harness_, [this] { return Bolo::levelOnStage(*harness_) != nullptr; }, 5.0));
        const Bolo::SolveResult result = Bolo::DoubleVindletSolver().solve(*harness_);
        ASSERT_TRUE(result) << result.problem;
        // The won level leaves through the loading screen for the run screen.
        ASSERT_TRUE(Bolo::stepUntil(
            *harness_,
            [this] {
                // Both conditions are needed: the level can be off the stage while the change of
                // scene is still running.
                return Bolo::levelOnStage(*harness_) == nullptr &&
                       !harness_->director().isInTransition();
            },
            10.0));
    }

    void playDoubleVindletAgain() {
        const int slot = Bolo::slotPlaying("DoubleVindlet");
        ASSERT_GE(slot, 0);
        ASSERT_NE(Bolo::enterLevelAtSlot(*harness_, slot), nullptr);
        winDoubleVindlet();
    }

    // A trip to the background long enough for the next synchronisation.
    void backgroundAndBack() {
        harness_->enterBackground();
        // The jump happens while the game is in the background and passes the synchronisation
        // interval by ten seconds. The second after the return gives the synchronisation time to
        // finish.
        harness_->clock().jump(GameCenterManagerAndroid::kSynchronizeIntervalSeconds + 10);
        harness_->enterForeground();
        harness_->advance(1.0);
    }

    static std::string progress() {
        // Captures the live game context and serialises it, so comparing two of these strings
        // compares all the progress the cloud carries. Energy, gems and sound are not part of it.
        const std::vector<signed char> bytes = LL::Save().data();
        return std::string(bytes.begin(), bytes.end());
    }

    static Wallet wallet() {
        GameContext* context = GameContext::shared();
        return {context->getEnergyCount(), context->getGemsCount(), context->getSoundEnabled()};
    }

    // A single number to compare missions by; it does not show which mission moved.
    static int missionProgressSum() {
        int sum = 0;
        for (const Bolo::Mission& mission : GameContext::shared()->getMissionsProgressVector()) {
            sum += mission.getMissionProgress();
        }
        return sum;
    }

    std::string slotText() const { return test_common::readBytes(slotFile()); }

    // Declared before the harness and so destroyed after it: the directory outlives the game that
    // writes into it.
    test_common::TemporaryDirectory root_;
    std::int64_t clock_ = 1'700'000'000;
    std::unique_ptr<eng::testing::Harness> harness_;
};

// Every value of the progress is set to something distinct, so a field that fails to arrive is
// noticed. The energy and gems must not travel.
const Profile kPhonePlayer = {
    {"FirstGameLaunch", eng::Value(false)},
    {"TutorialState", eng::Value(14)},
    {"BestScore", eng::Value(4200)},
    {"Rank", eng::Value(3)},
    {"CurrentRankProgress", eng::Value(60)},
    {"CollectedCards", cards({{2, 2}, {7, 1}})},
    {"CollectedExtraCards", cards({{101, 2}})},
    {"EnergyCount", eng::Value(3)},
    {"GemsCount", eng::Value(90)},
};

// More energy than the clock refills, so that it stays as it is between launches.
const Profile kTabletPlayer = {
    {"FirstGameLaunch", eng::Value(false)},
    {"EnergyCount", eng::Value(40)},
    {"GemsCount", eng::Value(5)},
    {"SoundEnabled", eng::Value(false)},
};

// The tablet starts without any progress of its own, so whatever it shows after its launch came
// through the cloud, while its wallet must stay at 40, 5 and no sound.
TEST_F(CloudSaveRunTest, TheOtherDeviceFindsTheProgressAndKeepsItsOwnWalletAndSettings) {
    launch("phone", kPhonePlayer, "DoubleVindlet");
    winDoubleVindlet();
    playDoubleVindletAgain();
    // The launch has synchronised already, so the wins reach the slot through this later
    // synchronisation.
    backgroundAndBack();
    const int missions = missionProgressSum();
    ASSERT_GT(missions, 0) << "the pairs count toward a mission";
    const std::string phone = progress();
    // Searched for as a part of the slot, since a version line stands before the save.
    EXPECT_NE(slotText().find(phone), std::string::npos) << "the slot holds the phone's progress";
    EXPECT_TRUE(std::filesystem::exists(cloudDirectory() + "/" +
                                        GameCenterManagerAndroid::snapshotName + ".cover.png"));
    quit();

    launch("tablet", kTabletPlayer);
    GameContext* tablet = GameContext::shared();
    EXPECT_EQ(tablet->getBestScore(), 4200);
    EXPECT_EQ(tablet->getRank(), 3);
    EXPECT_EQ(tablet->getCurrentRankProgress(), 60);
    EXPECT_EQ(tablet->getTutorialState(), 14);
    ASSERT_EQ(tablet->getCollectedCardsVector().size(), 2u);
    EXPECT_EQ(tablet->getCollectedCardsVector()[0].getCardType(), 2);
    EXPECT_EQ(tablet->getCollectedExtraCardsVector().size(), 1u);
    EXPECT_EQ(missionProgressSum(), missions);
    // Covers the whole record, including what the single checks above leave out.
    EXPECT_EQ(progress(), phone);
    EXPECT_EQ(wallet(), (Wallet{40, 5, false}));
    quit();

    // What the tablet stored survives its restart from its own profile.
    launch("tablet", {});
    EXPECT_EQ(progress(), phone);
    EXPECT_EQ(wallet(), (Wallet{40, 5, false}));
}

// Damages the slot in four ways and launches both devices on each. Neither may take anything from
// it, and each has progress of its own that could be lost.
TEST_F(CloudSaveRunTest, ACorruptSlotLeavesTheProgressOfBothDevicesAsItWas) {
    launch("phone", kPhonePlayer);
    const std::string phone = progress();
    quit();
    Profile tabletPlayer = kTabletPlayer;
    tabletPlayer["BestScore"] = eng::Value(100);
    tabletPlayer["CollectedCards"] = cards({{9, 1}});

    // In turn: a record cut off in the middle, text without the slot's form, an unknown record
    // version, and a well-formed version 1 record whose values lie outside their ranges, such as a
    // score of -5.
    const std::vector<std::string> corruptions = {
        "3\n{\"version\":1,\"score\":99999999,\"rank\":",
        "not a slot at all",
        "3\n{\"version\":7,\"score\":99999999,\"rank\":15}",
        "3\n{\"version\":1,\"score\":-5,\"rank\":-9,\"rank_progress\":-1,"
        "\"collected_cards\":[{\"type\":9999,\"level\":9999}],\"missions\":[{\"type\":1,"
        "\"state\":0,\"step\":99,\"progress\":-50}]}",
    };
    std::string tablet;
    for (std::size_t i = 0; i < corruptions.size(); ++i) {
        SCOPED_TRACE(corruptions[i]);
        test_common::writeBytes(slotFile(), corruptions[i]);
        // The profile is written in the first round alone. Later rounds go on from what the tablet
        // stored, so harm done by one corruption would still show in the next.
        launch("tablet", i == 0 ? tabletPlayer : Profile{});
        if (i == 0) {
            // The reference is itself taken after a launch on a corrupt slot, which is why the
            // score of 100 is checked on its own.
            tablet = progress();
            EXPECT_EQ(GameContext::shared()->getBestScore(), 100);
        }
        EXPECT_EQ(progress(), tablet);
        EXPECT_NE(slotText().find(tablet), std::string::npos) << "the slot is readable again";
        quit();

        // The tablet's launch has just put a good save in the slot. Without corrupting it again,
        // the phone would find the tablet's progress and merge it.
        test_common::writeBytes(slotFile(), corruptions[i]);
        launch("phone", {});
        EXPECT_EQ(progress(), phone);
        quit();
    }
}

// Three steps make the conflict: the phone commits version 1, then saves offline on top of it, and
// the tablet commits version 2 in between. The phone's next online launch has to merge both.
TEST_F(CloudSaveRunTest, AConflictOfTwoDevicesKeepsTheBetterFieldsOfBoth) {
    launch("phone", kPhonePlayer);
    quit();
    // Offline, the phone wins more and its save waits on the phone, based on version 1.
    launch("phone", {}, "DoubleVindlet", true);
    winDoubleVindlet();
    GameContext::shared()->setBestScore(6000);
    // Being offline, this synchronisation can't reach the slot and leaves the save waiting on the
    // phone.
    backgroundAndBack();
    const int phoneMissions = missionProgressSum();
    quit();

    // Meanwhile the tablet, online, collects better cards and rises a rank.
    Profile tabletPlayer = kTabletPlayer;
    tabletPlayer["CollectedCards"] = cards({{4, 4}, {5, 3}});
    tabletPlayer["Rank"] = eng::Value(5);
    tabletPlayer["CurrentRankProgress"] = eng::Value(10);
    launch("tablet", tabletPlayer);
    // The tablet's profile has no score, so 4200 shows that it took in version 1 before committing
    // its own.
    EXPECT_EQ(GameContext::shared()->getBestScore(), 4200) << "the phone's version 1";
    quit();
    // The slot's first line is its version. At 2, the phone's waiting save is based on an older
    // one, which the rest of the test depends on.
    ASSERT_EQ(slotText().substr(0, 2), "2\n");

    // Back online, the phone's save and the tablet's conflict; both are merged.
    launch("phone", {});
    GameContext* phone = GameContext::shared();
    EXPECT_EQ(phone->getBestScore(), 6000) << "the phone's";
    EXPECT_EQ(phone->getRank(), 5) << "the tablet's";
    // Not the larger 60 that the phone had at rank 3: the progress is taken together with the rank
    // it belongs to.
    EXPECT_EQ(phone->getCurrentRankProgress(), 10);
    // One collection wins as a whole; joining both would give four cards.
    ASSERT_EQ(phone->getCollectedCardsVector().size(), 2u) << "the tablet's";
    EXPECT_EQ(phone->getCollectedCardsVector()[0].getCardLevel(), 4);
    EXPECT_EQ(missionProgressSum(), phoneMissions) << "the phone's";
    // Energy is left out, because the phone's 3 is low enough to refill between launches.
    EXPECT_EQ(wallet().gems, 90) << "the phone's own";
    const std::string merged = progress();
    EXPECT_NE(slotText().find(merged), std::string::npos);
    // The merged values alone would not prove how they came about; the log shows that the conflict
    // was met and resolved.
    EXPECT_NE(test_common::readBytes(deviceDirectory("phone") + "host.log")
                  .find(std::string("saved games ") + GameCenterManagerAndroid::snapshotName +
                        " conflict resolved"),
              std::string::npos);
    // The waiting save is used up and will not be sent again.
    EXPECT_FALSE(std::filesystem::exists(deviceDirectory("phone") + "saved_games/" +
                                         GameCenterManagerAndroid::snapshotName + ".waiting"));
    quit();

    launch("tablet", {});
    // The tablet takes over the merged record, so both devices end with the same progress.
    EXPECT_EQ(progress(), merged);
    EXPECT_EQ(wallet(), (Wallet{40, 5, false}));
}

// Each file under the directories with its inode and modification time, which a rewrite (a
// new file renamed into place) or an append changes.
std::map<std::string, std::pair<ino_t, std::int64_t>> fileStamps(
    const std::vector<std::string>& directories) {
    // Keyed by path, so comparing two maps also reveals files that were added or removed.
    std::map<std::string, std::pair<ino_t, std::int64_t>> stamps;
    for (const std::string& directory : directories) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
            struct stat status {};
            if (entry.is_regular_file() && ::stat(entry.path().c_str(), &status) == 0) {
                // Nanoseconds in one number: 2 s and 5 ns give 2,000,000,005. Present-day times,
                // near 1.7e18, fit in 64 bits.
                stamps[entry.path().string()] = {
                    status.st_ino,
                    std::int64_t{status.st_mtim.tv_sec} * 1'000'000'000 + status.st_mtim.tv_nsec};
            }
        }
    }
    return stamps;
}

// A launch with nothing new to store must leave the profile, the cover and the cloud slot alone,
// not even rewriting them with equal contents.
TEST_F(CloudSaveRunTest, AReturningLaunchRewritesNoFile) {
    launch("phone", kPhonePlayer);
    quit();
    // Lets the profile settle before the stamps are taken.
    launch("phone", {});
    quit();
    auto stamps = fileStamps({deviceDirectory("phone"), cloudDirectory()});
    const std::string profile = deviceDirectory("phone") + "Default.profile";
    const std::string log = deviceDirectory("phone") + "host.log";
    // Without these checks the comparison would also pass if the files had never been written.
    ASSERT_EQ(stamps.count(profile), 1u);
    ASSERT_EQ(stamps.count(deviceDirectory("phone") + "saved_game_cover.png"), 1u);
    const std::string slot = slotText();

    launch("phone", {});
    quit();
    auto after = fileStamps({deviceDirectory("phone"), cloudDirectory()});
    // The energy was filled by the time closed before the second launch: the third changes
    // nothing in the profile. The host logs its calls.
    stamps.erase(log);
    after.erase(log);
    // Inodes are compared along with times, so a new file renamed into place is noticed even if
    // its time were the same.
    EXPECT_EQ(after, stamps);
    EXPECT_EQ(slotText(), slot) << "the same save is not committed again";
}

}  // namespace
