/*
 * Checks how a reader turns a file on disk into a tree. The constructor already loads the file, so
 * a load error shows in GetError before Read runs; Read then parses the loaded bytes into the
 * caller's root, and a parse error takes over GetError. The static ReadFile does both steps but
 * returns just a bool. Each test writes its own file in a fresh temporary directory.
 */
#include "foundation/FileReader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/common/TemporaryDirectory.h"
#include "TreeTesting.h"
#include "foundation/Array.h"
#include "foundation/Object.h"
#include "foundation/Value.h"

namespace {

using foundation_testing::compact;
using test_common::TemporaryDirectory;
using test_common::writeBytes;

TEST(FileReaderTest, FileThatCannotBeLoaded) {
    TemporaryDirectory directory;
    const std::string paths[] = {directory.file("missing.profile"), directory.path().string(), ""};
    for (const std::string& path : paths) {
        LL::Object root;
        // This pair, added beforehand, shows that a failed read neither clears nor extends the
        // root.
        root.Add("kept", LL::Value(1));
        LL::FileReader reader(path);
        EXPECT_EQ(reader.GetError(), "Failed to load file") << path;
        EXPECT_FALSE(reader.Read(root)) << path;
        EXPECT_EQ(reader.GetError(), "Failed to load file") << path;
        EXPECT_EQ(reader.DetermineType(), LL::NodeType::Value) << path;
        EXPECT_EQ(compact(root), "{\"kept\":1}") << path;
        EXPECT_FALSE(LL::FileReader::ReadFile(path, root)) << path;
    }
}

TEST(FileReaderTest, ReadsTheBytesAsTheyAre) {
    TemporaryDirectory directory;
    const std::string path = directory.file("crlf.profile");
    // No newline translation: the carriage return inside the string survives.
    writeBytes(path, std::string("{\r\n\t\"a\": \"x\r\ny\",\r\n\t\"b\": \"\0z\"\r\n}", 30));
    LL::Object root;
    LL::FileReader reader(path);
    EXPECT_EQ(reader.DetermineType(), LL::NodeType::Object);
    ASSERT_TRUE(reader.Read(root)) << reader.GetError();
    EXPECT_EQ(reader.GetError(), "");
    EXPECT_EQ(root.Get("a").ToString(), "x\r\ny");
    // The explicit length 2 keeps the leading NUL in the expected text; a plain literal would end
    // there and compare as empty.
    EXPECT_EQ(root.Get("b").ToString(), std::string("\0z", 2));
}

TEST(FileReaderTest, ParserErrorBecomesTheReadersError) {
    TemporaryDirectory directory;
    const std::string path = directory.file("broken.profile");
    writeBytes(path, "{\"a\": 1, \"b\": 1e5, \"c\": 3}");
    LL::Object root;
    LL::FileReader reader(path);
    EXPECT_FALSE(reader.Read(root));
    EXPECT_EQ(reader.GetError(), "Unknown token: 1e5");
    // The pair before the bad token stays in the root, and "c" after it is never reached.
    EXPECT_EQ(compact(root), "{\"a\":1}");
}

TEST(FileReaderTest, EmptyFileReadsAsNothing) {
    TemporaryDirectory directory;
    const std::string path = directory.file("empty.profile");
    writeBytes(path, "");
    LL::Object root;
    // Zero bytes count as a successful load and parse, unlike a missing file.
    EXPECT_TRUE(LL::FileReader::ReadFile(path, root));
    EXPECT_EQ(root.GetCount(), 0u);
}

TEST(FileReaderTest, DetermineTypeOfTheLoadedText) {
    TemporaryDirectory directory;
    const std::string path = directory.file("list.json");
    writeBytes(path, "// a list\n[1, 2]");
    // The leading comment is skipped, so the bracket on the second line decides the type.
    EXPECT_EQ(LL::FileReader(path).DetermineType(), LL::NodeType::Array);
    LL::Array root;
    EXPECT_TRUE(LL::FileReader::ReadFile(path, root));
    EXPECT_EQ(compact(root), "[1,2]");
}

}  // namespace
