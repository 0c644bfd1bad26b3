#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "ProfileTesting.h"
#include "foundation/FileReader.h"
#include "foundation/Object.h"
#include "foundation/ProfileBinaryCodec.h"
#include "foundation/ProfileManager.h"
#include "tests/common/TemporaryDirectory.h"

namespace {

using foundation_testing::isBinary;
using foundation_testing::ProfileForm;
using test_common::readBytes;
using test_common::TemporaryDirectory;

// Large enough that a kill often lands in the middle of writing it.
std::string payloadFor(int counter) {
    return std::to_string(counter) +
           std::string(4000 + counter % 977, static_cast<char>('a' + counter % 26));
}

// The child keeps counting and flushing until it is killed, and tells the parent through
// `done` after each flush.
[[noreturn]] void flushForever(bool binary, const std::string& directory, int done) {
    fcntl(done, F_SETFL, O_NONBLOCK);  // a parent that stops reading must not stall the loop
    LL::ProfileManager store(binary, directory.c_str());
    int counter = store.getIntValue("Counter");
    for (int i = 0; i < 1'000'000; ++i) {
        ++counter;
        store.setValue(counter, "Counter");
        store.setValue(payloadFor(counter), "Payload");
        store.flush();
        [[maybe_unused]] const ssize_t ignored = write(done, "f", 1);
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
    // The reader takes a text cut short without an error; it tells that containers were open.
    LL::Object root;
    LL::FileReader reader(path);
    return reader.Read(root) && !reader.EndedOpen();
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

    {
        LL::ProfileManager initial(binary, directory.c_str());
        initial.setValue(0, "Counter");
        initial.setValue(payloadFor(0), "Payload");
    }
    int previous = 0;
    for (int round = 0; round < 25; ++round) {
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(done[0]);
            flushForever(binary, directory, done[1]);
        }
        close(done[1]);
        // The kill lands at a random point after the child's first flush, however slowly a
        // loaded machine starts it.
        char flushed = 0;
        const ssize_t got = read(done[0], &flushed, 1);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicroseconds(random)));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        close(done[0]);
        ASSERT_EQ(got, 1) << "the child ended before its first flush";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended before it was killed";

        ASSERT_TRUE(profileIsComplete(binary, profile)) << "round " << round;
        LL::ProfileManager store(binary, directory.c_str());
        bool missing = true;
        const int counter = store.getIntValue("Counter", &missing);
        ASSERT_FALSE(missing) << "round " << round;
        EXPECT_GT(counter, previous) << "a flushed value was lost in round " << round;
        EXPECT_EQ(store.getStringValue("Payload"), payloadFor(counter)) << "round " << round;
        previous = counter;
    }
}

}  // namespace
