#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "ProfileTesting.h"
#include "TemporaryDirectory.h"
#include "foundation/FileReader.h"
#include "foundation/Object.h"
#include "foundation/ProfileBinaryCodec.h"
#include "foundation/ProfileManager.h"

namespace {

using foundation_testing::isBinary;
using foundation_testing::ProfileForm;
using foundation_testing::readBytes;
using foundation_testing::TemporaryDirectory;

// Large enough that a kill often lands in the middle of writing it.
std::string payloadFor(int counter) {
    return std::to_string(counter) +
           std::string(4000 + counter % 977, static_cast<char>('a' + counter % 26));
}

// The child keeps counting and flushing until it is killed.
[[noreturn]] void flushForever(bool binary, const std::string& directory) {
    LL::ProfileManager store(binary, directory.c_str());
    int counter = store.getIntValue("Counter");
    for (int i = 0; i < 1'000'000; ++i) {
        ++counter;
        store.setValue(counter, "Counter");
        store.setValue(payloadFor(counter), "Payload");
        store.flush();
    }
    _exit(0);
}

// True when the file holds a whole profile, not one cut short.
bool profileIsComplete(bool binary, const std::string& path) {
    const std::string bytes = readBytes(path);
    if (binary) {
        eng::ValueMap root;
        return LL::ProfileBinaryCodec::decode(bytes, root);
    }
    LL::Object root;
    return LL::FileReader::ReadFile(path, root);
}

class ProfileCrashTest : public ::testing::TestWithParam<ProfileForm> {};

INSTANTIATE_TEST_SUITE_P(Forms, ProfileCrashTest,
                         ::testing::Values(ProfileForm::Text, ProfileForm::Binary),
                         [](const auto& test) { return foundation_testing::formName(test.param); });

TEST_P(ProfileCrashTest, KillDuringFlushLeavesTheOldOrTheNewProfile) {
    const bool binary = isBinary(GetParam());
    TemporaryDirectory temporary;
    const std::string directory = temporary.path().string() + "/";
    const std::string profile = temporary.file("Default.profile");
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMicroseconds(0, 6000);

    int previous = 0;
    for (int round = 0; round < 25; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            flushForever(binary, directory);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(2000 + delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        if (previous == 0 && !std::filesystem::exists(profile)) {
            continue;  // killed before its first flush
        }
        ASSERT_TRUE(profileIsComplete(binary, profile)) << "round " << round;
        LL::ProfileManager store(binary, directory.c_str());
        bool missing = true;
        const int counter = store.getIntValue("Counter", &missing);
        ASSERT_FALSE(missing) << "round " << round;
        EXPECT_GE(counter, previous) << "a flushed value was lost in round " << round;
        EXPECT_EQ(store.getStringValue("Payload"), payloadFor(counter)) << "round " << round;
        previous = counter;
    }
    EXPECT_GT(previous, 0) << "no flush finished in any round";
}

}  // namespace
