/*
 * Exercises the engine's file access against real temporary directories: name lookup through
 * search paths, the choice of writable directory, raw and property-list reads, and writes that
 * replace, fail or remove files. The fixture swaps in a fresh shared instance for each test and
 * points it at one directory for resources and another for writing. Tests lay files out on disk
 * first, call the shared instance next, and then look at the disk directly, so that a result is
 * not judged by the same code that made it. Where logging matters, a LogCapture opened before the
 * calls counts what they report.
 */
#include "engine/base/Application.h"
#include "engine/files/FileUtils.h"

#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using eng::FileUtils;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;
using eng::test::LogCapture;
using test_common::readBytes;
using test_common::TemporaryDirectory;

// Sets or clears an environment variable for one test and puts it back.
class ScopedEnvironment {
public:
    // A null value unsets the variable for the scope, which is not the same as setting it to an
    // empty string.
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string, because the pointer from getenv may stop being valid once
            // setenv or unsetenv changes the variable.
            previous_ = old;
        }
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        // An empty optional means the variable did not exist before, so it is unset again; a
        // variable that existed but was empty is set back to empty.
        if (previous_) {
            setenv(name_.c_str(), previous_->c_str(), 1);
        } else {
            unsetenv(name_.c_str());
        }
    }
    // A copy would restore the variable a second time when it died, possibly while another scope
    // still needs its own value.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::string name_;
    std::optional<std::string> previous_;
};

class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Search paths and directories live in the shared instance, so it is dropped first and the
        // paths below are set on a new one.
        FileUtils::destroyInstance();
        files().setResourceRoot(root.path().string());
        files().setWritablePath(writable.path().string());
    }
    // Runs before the fixture's members are destroyed, so the instance goes away while its
    // directories still exist.
    void TearDown() override { FileUtils::destroyInstance(); }

    // Asks for the instance on every call; a reference kept across destroyInstance would dangle,
    // and some tests destroy the instance halfway.
    static FileUtils& files() { return FileUtils::getInstance(); }

    TemporaryDirectory root;
    TemporaryDirectory writable;
};

TEST_F(FileUtilsTest, ResolvesThroughSearchPathsThenTheRoot) {
    TemporaryDirectory elsewhere;
    root.write("data/Levels.plist", "data");
    root.write("textures/Levels.plist", "textures");
    root.write("textures/cards.plist", "sheet");
    root.write("media/push.wav", "root media");
    root.write("textures/media/push.wav", "textures media");
    root.write("media_android/intro.mp4", "intro");
    root.write("only_root.txt", "root");
    root.write("data/folder/inside.txt", "nested");
    // Lies on the first search path, so the lookup meets it there and has to refuse it because it
    // is a directory.
    fs::create_directories(root.path() / "data" / "a_directory");
    const std::string absoluteFile = elsewhere.write("fonts/face.ttf", "font");
    // Uses three forms of path: relative, relative with a trailing slash, and absolute outside the
    // root. Order decides between duplicates: Levels.plist is in both data and textures, and the
    // copy in data wins.
    files().setSearchPaths({"data", "textures/", elsewhere.path().string() + "/fonts"});

    const std::string base = root.withSlash();
    struct Case {
        std::string name;
        std::string expected;
    };
    const std::vector<Case> table = {
        {"Levels.plist", base + "data/Levels.plist"},
        {"cards.plist", base + "textures/cards.plist"},
        {"Cards.plist", ""},  // lookups are case-sensitive
        {"face.ttf", absoluteFile},
        {"only_root.txt", base + "only_root.txt"},
        // Names with folders go through the search paths first, then the root.
        {"media/push.wav", base + "textures/media/push.wav"},
        {"media_android/intro.mp4", base + "media_android/intro.mp4"},
        {"folder/inside.txt", base + "data/folder/inside.txt"},
        {absoluteFile, absoluteFile},
        {elsewhere.withSlash() + "missing.ttf", ""},
        {"missing.png", ""},
        {"a_directory", ""},
        {"", ""},
    };
    for (const Case& row : table) {
        EXPECT_EQ(files().fullPathForFilename(row.name), row.expected) << row.name;
        // An empty expected path stands for not found, so one column serves both calls and they
        // cannot disagree about a name.
        EXPECT_EQ(files().isFileExist(row.name), !row.expected.empty()) << row.name;
    }
}

TEST_F(FileUtilsTest, SearchPathsAreReplacedWholesale) {
    root.write("data/a.txt", "a");
    root.write("fonts/b.txt", "b");
    files().setSearchPaths({"data", "fonts"});
    EXPECT_TRUE(files().isFileExist("a.txt"));
    files().setSearchPaths({"fonts"});
    EXPECT_EQ(files().getSearchPaths(), std::vector<std::string>{"fonts"});
    // The file data/a.txt is still on disk, but data has left the list and the root itself holds
    // no a.txt.
    EXPECT_FALSE(files().isFileExist("a.txt"));
    EXPECT_TRUE(files().isFileExist("b.txt"));
}

TEST_F(FileUtilsTest, DirectoriesAreAbsoluteWithATrailingSlash) {
    EXPECT_EQ(files().getResourceRoot(), root.withSlash());
    // A root that already ends in a slash must not gain a second one.
    files().setResourceRoot(root.withSlash());
    EXPECT_EQ(files().getResourceRoot(), root.withSlash());
    // A relative root is resolved against the process's current directory; this one is never
    // created, so setting a root does not need it to exist.
    files().setResourceRoot("relative/res");
    EXPECT_EQ(files().getResourceRoot(), (fs::current_path() / "relative/res/").string());

    EXPECT_EQ(files().getWritablePath(), writable.withSlash());
    const fs::path later = writable.path() / "not" / "yet";
    files().setWritablePath(later.string());
    // Has to come before getWritablePath, because setting the path creates nothing and it is the
    // getter that makes both missing levels.
    EXPECT_FALSE(fs::exists(later));
    EXPECT_EQ(files().getWritablePath(), later.string() + "/");
    EXPECT_TRUE(fs::is_directory(later));
}

// Names its directories; does nothing else.
class NamedApplication : public eng::Application {
public:
    std::string getApplicationName() const override { return "pond"; }
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

// Each block changes the environment before dropping the instance. The next files() call then
// starts without the writable path from SetUp and works out the default from the variables of that
// block.
TEST_F(FileUtilsTest, DefaultWritablePathIsPerUserAndNamedByTheApplication) {
    TemporaryDirectory home;
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", (home.path() / "xdg").c_str());
        FileUtils::destroyInstance();
        // No NamedApplication exists yet, so the last folder gets the general name application.
        EXPECT_EQ(files().getWritablePath(), (home.path() / "xdg/application/").string());
        EXPECT_TRUE(fs::is_directory(home.path() / "xdg/application"));
    }
    // Stays alive to the end of the test, so the remaining blocks expect pond as the last folder.
    NamedApplication application;
    {
        ScopedEnvironment dataHome("XDG_DATA_HOME", (home.path() / "xdg").c_str());
        FileUtils::destroyInstance();
        EXPECT_EQ(files().getWritablePath(), (home.path() / "xdg/pond/").string());
    }
    {
        // With XDG_DATA_HOME unset, the path is built from HOME plus .local/share, so both
        // variables are controlled here.
        ScopedEnvironment noDataHome("XDG_DATA_HOME", nullptr);
        ScopedEnvironment homeDirectory("HOME", home.path().c_str());
        FileUtils::destroyInstance();
        EXPECT_EQ(files().getWritablePath(), (home.path() / ".local/share/pond/").string());
    }
    {
        // A relative XDG_DATA_HOME is invalid and ignored.
        ScopedEnvironment relative("XDG_DATA_HOME", "relative");
        ScopedEnvironment homeDirectory("HOME", home.path().c_str());
        FileUtils::destroyInstance();
        EXPECT_EQ(files().getWritablePath(), (home.path() / ".local/share/pond/").string());
    }
}

TEST_F(FileUtilsTest, ReadsBytesWithoutTranslation) {
    // The length is given because the literal contains a NUL, at which a plain C string would end.
    // The 15 bytes also hold a CRLF pair, a lone LF and a lone CR, which a text-mode read could
    // change.
    const std::string bytes("line\r\nnext\n\0\x1a\xff\r", 15);
    root.write("blob.bin", bytes);
    EXPECT_EQ(files().getStringFromFile("blob.bin"), bytes);
    EXPECT_EQ(files().getDataFromFile("blob.bin"),
              std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // A missing file reads as empty, just as an empty one does; only isFileExist, checked below,
    // tells the two apart.
    EXPECT_TRUE(files().getDataFromFile("missing.bin").empty());
    EXPECT_EQ(files().getStringFromFile("missing.bin"), "");

    root.write("empty.txt", "");
    EXPECT_TRUE(files().isFileExist("empty.txt"));
    EXPECT_EQ(files().getStringFromFile("empty.txt"), "");
}

TEST_F(FileUtilsTest, WritesReplaceTheFileAndLeaveNothingBehind) {
    LogCapture capture;
    ASSERT_TRUE(files().writeStringToFile("first", "Default.profile"));
    EXPECT_EQ(readBytes((writable.path() / "Default.profile").string()), "first");

    ::chmod((writable.path() / "Default.profile").c_str(), 0600);
    const std::vector<std::uint8_t> data = {0, 1, '\r', '\n', 255};
    // The absolute path names the same file as the bare name above, so this write replaces it.
    ASSERT_TRUE(files().writeDataToFile(data, writable.withSlash() + "Default.profile"));
    EXPECT_EQ(readBytes((writable.path() / "Default.profile").string()),
              std::string("\0\1\r\n\xff", 5));
    // The mode 0600 set by chmod must survive the replacement rather than fall back to the default
    // for new files. The mask drops bits outside the owner, group and other permissions.
    EXPECT_EQ(fs::status(writable.path() / "Default.profile").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    ASSERT_TRUE(files().writeStringToFile("", "Default.profile"));
    EXPECT_EQ(readBytes((writable.path() / "Default.profile").string()), "");

    // Lists the whole directory, so a temporary file left by one of the three writes would appear
    // as a second name.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(writable.path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"Default.profile"});
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FileUtilsTest, FailedWritesReportFalseAndKeepTheOldFile) {
    writable.write("kept.txt", "old");
    fs::create_directories(writable.path() / "a_directory");
    // Longer than the 255 bytes that common Linux file systems allow for one name, so the file
    // cannot be created.
    const std::string longName(300, 'n');
    // Three ways to fail: the parent folder is missing, the target is a directory, and the name is
    // too long.
    for (const std::string& path :
         {std::string("no/such/dir/file.txt"), std::string("a_directory"), longName}) {
        SCOPED_TRACE(path.substr(0, 40));
        LogCapture capture;
        EXPECT_FALSE(files().writeStringToFile("new", path));
        // An ASSERT, because the next line indexes the first warning and must not run on an empty
        // list.
        ASSERT_EQ(capture.warnings().size(), 1u);
        EXPECT_NE(capture.warnings()[0].find(path), std::string::npos) << capture.warnings()[0];
    }
    EXPECT_EQ(readBytes((writable.path() / "kept.txt").string()), "old");
    EXPECT_TRUE(fs::is_directory(writable.path() / "a_directory"));
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(writable.path())) {
        ++entries;
    }
    // Just kept.txt and a_directory: a failed write creates neither parent folders nor leftover
    // temporary files.
    EXPECT_EQ(entries, 2u);
}

TEST_F(FileUtilsTest, CreatesDirectoriesAndRemovesFiles) {
    EXPECT_TRUE(files().createDirectory("profiles/backup"));
    EXPECT_TRUE(fs::is_directory(writable.path() / "profiles/backup"));
    // A directory that already exists counts as success, while a regular file in its place, tested
    // below, does not.
    EXPECT_TRUE(files().createDirectory("profiles"));
    const std::string absolute = (root.path() / "made").string();
    EXPECT_TRUE(files().createDirectory(absolute));
    EXPECT_TRUE(fs::is_directory(absolute));
    writable.write("a_file", "x");
    EXPECT_FALSE(files().createDirectory("a_file"));

    EXPECT_TRUE(files().removeFile("a_file"));
    EXPECT_FALSE(fs::exists(writable.path() / "a_file"));
    // The file is already gone, and removing nothing reports false.
    EXPECT_FALSE(files().removeFile("a_file"));
    EXPECT_FALSE(files().removeFile("profiles"));
    EXPECT_TRUE(fs::is_directory(writable.path() / "profiles"));
}

TEST_F(FileUtilsTest, ReadsPropertyListsThroughTheSearchPaths) {
    root.write("data/Ranks.plist",
               "<plist><dict><key>rank_1</key><dict><key>GemsReward</key><integer>5</integer>"
               "</dict></dict></plist>");
    // Its root is an array, so it reads well as a vector and later serves as the wrong kind for a
    // map.
    root.write("data/Cards.plist", "<plist><array><dict/><dict/></array></plist>");
    files().setSearchPaths({"data"});

    LogCapture capture;
    EXPECT_EQ(Value(files().getValueMapFromFile("Ranks.plist")),
              Value(ValueMap{{"rank_1", Value(ValueMap{{"GemsReward", Value(5)}})}}));
    EXPECT_EQ(files().getValueVectorFromFile("Cards.plist").size(), 2u);
    EXPECT_TRUE(capture.lines().empty());

    EXPECT_TRUE(files().getValueMapFromFile("Missing.plist").empty());
    EXPECT_TRUE(files().getValueMapFromFile("Cards.plist").empty());
    const std::vector<std::string> warnings = capture.warnings();
    ASSERT_EQ(warnings.size(), 2u);
    // The missing file is reported by the name that was asked for, since no path was found; the
    // file of the wrong kind is reported by its full resolved path.
    EXPECT_NE(warnings[0].find("\"Missing.plist\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find(root.withSlash() + "data/Cards.plist"), std::string::npos)
        << warnings[1];
}

}  // namespace
