/*
 * Checks that writing a tree replaces the target file as a whole or leaves it as it was. The
 * writer goes through a temporary file beside the target, so the tests look at three things after
 * each write: the target's bytes, the names left in the directory, and the error text. Failures
 * are provoked with a missing directory, a target that cannot be replaced and a process limit on
 * file size. The last test uses the durable write function directly to learn which temporary names
 * come next.
 */
#include "foundation/FileWriter.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "TreeTesting.h"
#include "engine/files/DurableWrite.h"
#include "foundation/Array.h"
#include "foundation/FileReader.h"
#include "foundation/Object.h"
#include "foundation/Value.h"
#include "tests/common/TemporaryDirectory.h"

namespace {

using test_common::readBytes;
using test_common::TemporaryDirectory;
using test_common::writeBytes;

// With these settings profile() comes out as one pair per line, indented by one tab, with a space
// after each colon.
const LL::Format kProfile{true, true, true, 1};

// Directory iteration has no defined order, so results are compared with lists of at most one
// name; a longer expected list would need sorting first.
std::vector<std::string> entriesOf(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    return names;
}

LL::Object profile() {
    LL::Object object;
    object.Add("A", LL::Value(5));
    object.Add("Name", LL::Value("Default"));
    return object;
}

TEST(FileWriterTest, WritesTheTextAndLeavesNothingElse) {
    TemporaryDirectory directory;
    const std::string path = directory.file("Default.profile");
    EXPECT_TRUE(LL::FileWriter::WriteFile(path, profile(), kProfile));
    EXPECT_EQ(readBytes(path), "{\n\t\"A\": 5,\n\t\"Name\": \"Default\"\n}");
    EXPECT_EQ(entriesOf(directory.path()), std::vector<std::string>{"Default.profile"});

    LL::Object read;
    EXPECT_TRUE(LL::FileReader::ReadFile(path, read));
    // Reading the file back and comparing trees shows that the formatting whitespace carries no
    // content.
    EXPECT_TRUE(foundation_testing::sameTree(profile(), read));
}

TEST(FileWriterTest, ReplacesALongerFileWhole) {
    TemporaryDirectory directory;
    const std::string path = directory.file("Default.profile");
    // The old content is far longer than the two bytes that replace it, so writing in place
    // without truncation would leave a tail of x characters.
    writeBytes(path, std::string(10000, 'x'));
    // A stale file under this name must not block the write, and the directory listing below
    // expects it to be gone afterwards.
    writeBytes(path + ".tmp", "left by a crash");
    LL::FileWriter writer(path);
    EXPECT_TRUE(writer.Write(LL::Object(), LL::Format{}));
    EXPECT_EQ(writer.GetError(), "");
    EXPECT_EQ(readBytes(path), "{}");
    EXPECT_EQ(entriesOf(directory.path()), std::vector<std::string>{"Default.profile"});
}

TEST(FileWriterTest, KeepsThePermissionsOfTheReplacedFile) {
    TemporaryDirectory directory;
    const std::string path = directory.file("Default.profile");
    writeBytes(path, "{}");
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(LL::FileWriter::WriteFile(path, profile(), kProfile));
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits of st_mode and keeps the permission, set-id and sticky
    // bits, so the comparison is with 0640 alone.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST(FileWriterTest, MissingDirectoryIsReportedAsFailure) {
    TemporaryDirectory directory;
    // The parent "absent" does not exist. The writer must fail instead of creating it, which the
    // empty listing at the end confirms.
    const std::string path = directory.file("absent/Default.profile");
    LL::FileWriter writer(path);
    EXPECT_FALSE(writer.Write(profile(), kProfile));
    EXPECT_NE(writer.GetError().find(path), std::string::npos) << writer.GetError();
    EXPECT_TRUE(entriesOf(directory.path()).empty());
}

TEST(FileWriterTest, FailedReplacementLeavesTheTargetAndNoTemporaryFile) {
    TemporaryDirectory directory;
    const std::string path = directory.file("Default.profile");
    // A directory with content stands at the target name. A file cannot be renamed over it, so the
    // failure comes at the replacement step, when the temporary file already exists and has to be
    // removed.
    std::filesystem::create_directory(path);
    writeBytes(path + "/inside", "old");
    LL::FileWriter writer(path);
    EXPECT_FALSE(writer.Write(profile(), kProfile));
    EXPECT_NE(writer.GetError().find(path), std::string::npos) << writer.GetError();
    EXPECT_EQ(readBytes(path + "/inside"), "old");
    EXPECT_EQ(entriesOf(directory.path()), std::vector<std::string>{"Default.profile"});
}

// The temporary file may grow no further than a few bytes, as on a full disk.
class FileSizeLimit {
public:
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write call fails with an error instead. Just the soft limit is lowered, because
    // an unprivileged process may raise it again up to the unchanged hard limit.
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the old handler returns, so no write can meet the low limit with
    // the default action in place.
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would restore the saved limit and handler a second time, possibly while another guard
    // is still active.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

TEST(FileWriterTest, FailedWriteIsReportedAndTheOldFileStays) {
    TemporaryDirectory directory;
    const std::string path = directory.file("Default.profile");
    writeBytes(path, "{\"old\":1}");
    LL::FileWriter writer(path);
    // Starting from true means the expected false can come from nothing but the Write call.
    bool written = true;
    {
        // The limit holds for the whole process, so it lives in this block alone and ends before
        // the checks print or read anything. The profile text is 31 bytes long, so a limit of 8
        // stops it partway.
        const FileSizeLimit limit(8);
        written = writer.Write(profile(), kProfile);
    }
    EXPECT_FALSE(written);
    EXPECT_NE(writer.GetError().find("cannot write"), std::string::npos) << writer.GetError();
    EXPECT_EQ(readBytes(path), "{\"old\":1}");
    EXPECT_EQ(entriesOf(directory.path()), std::vector<std::string>{"Default.profile"});
}

// Links planted at the temporary names the write will try, and at the fixed temporary name of
// earlier versions, are not written through.
TEST(FileWriterTest, LinkAtTheTemporaryNameIsNotWrittenThrough) {
    TemporaryDirectory directory;
    const std::string path = directory.file("Default.profile");
    const std::string elsewhere = directory.file("elsewhere");
    writeBytes(elsewhere, "untouched");
    std::filesystem::create_symlink(elsewhere, path + ".tmp");
    // The temporary names are numbered in turn: the next write tries the numbers after this one.
    const eng::DurableWriteResult probe = eng::writeFileDurably(path, "{}", 2);
    ASSERT_TRUE(probe) << probe.describe();
    // The number follows the last dash; searching from the end matters because the directory part
    // of the path may contain dashes too.
    const std::size_t dash = probe.temporary.rfind('-');
    const long next = std::stol(probe.temporary.substr(dash + 1)) + 1;
    // Three links cover a writer that moves on to the next number when a name is taken. If the
    // probe used number 7, links now stand at 8, 9 and 10.
    for (long number = next; number < next + 3; ++number) {
        std::filesystem::create_symlink(
            elsewhere, probe.temporary.substr(0, dash + 1) + std::to_string(number));
    }
    EXPECT_TRUE(LL::FileWriter::WriteFile(path, profile(), kProfile));
    EXPECT_EQ(readBytes(elsewhere), "untouched");
    EXPECT_EQ(readBytes(path), "{\n\t\"A\": 5,\n\t\"Name\": \"Default\"\n}");
}

}  // namespace
