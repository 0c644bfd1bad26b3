/*
 * Exercises the profile store through real files: a test prepares a temporary directory, opens a
 * store on it, changes values, lets a flush write them, then reads the raw bytes or opens a second
 * store as the next launch would. Tests on the parameterised fixture run once for the text form
 * and once for the binary form; those on the plain fixture choose a form themselves. Because a
 * store also flushes when it is destroyed, scopes, reset() and temporaries decide when a file is
 * written, and a test's steps depend on that order. Log captures are placed before the action
 * whose warnings they count.
 */
#include "foundation/ProfileManager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ProfileTesting.h"
#include "engine/base/Value.h"
#include "engine/files/FileUtils.h"
#include "foundation/FileWriter.h"
#include "foundation/Format.h"
#include "foundation/Object.h"
#include "foundation/ProfileBinaryCodec.h"
#include "foundation/Value.h"
#include "tests/common/TemporaryDirectory.h"
#include "tests/engine/support/LogCapture.h"

namespace {

using foundation_testing::binaryHeader;
using foundation_testing::isBinary;
using foundation_testing::littleEndian32;
using foundation_testing::ProfileForm;
using foundation_testing::scrambled;
using LL::ProfileManager;
using test_common::readBytes;
using test_common::TemporaryDirectory;
using test_common::writeBytes;
using Type = eng::Value::Type;

// The exact text the store writes for a new selection: one tab per level and no newline at the
// end. The comparison is byte for byte, so a change in the default format shows here.
const char* const kSelectionDefault = "{\n\t\"SelectedProfile\": \"Default\"\n}";

// GoogleTest builds a new fixture object for each test, so no test sees another's files. Each
// open() makes a separate store on the same directory; calling it twice in one test therefore
// stands for two launches, and nothing but the files carries data between them.
class ProfileStoreTest : public ::testing::Test {
protected:
    // The trailing separator matters: the store reports its path in this form, and tests append
    // file names directly to it.
    std::string directory() const { return temporary_.path().string() + "/"; }
    std::string file(const std::string& name) const { return temporary_.file(name); }
    std::unique_ptr<ProfileManager> open(bool binary) const {
        return std::make_unique<ProfileManager>(binary, directory().c_str());
    }

    // A fixture member outlives the locals of the test body, so a store held there can still flush
    // from its destructor before the directory is removed.
    TemporaryDirectory temporary_;
};

// Both forms share most behaviour; the parameter picks one.
class ProfileFormTest : public ProfileStoreTest, public ::testing::WithParamInterface<ProfileForm> {
protected:
    bool binary() const { return isBinary(GetParam()); }
    // This overload hides the inherited open(bool) inside parameterised tests, so the call to it
    // has to be qualified.
    std::unique_ptr<ProfileManager> open() const { return ProfileStoreTest::open(binary()); }
};

INSTANTIATE_TEST_SUITE_P(Forms, ProfileFormTest,
                         ::testing::Values(ProfileForm::Text, ProfileForm::Binary),
                         [](const auto& test) { return foundation_testing::formName(test.param); });

// ---- selection and lifecycle

TEST_P(ProfileFormTest, FreshInstallWritesTheSelectionAndAddsNoKey) {
    // Opening the store is enough to write the selection file. The profile itself is different: it
    // appears only once there is a change to save.
    auto store = open();
    EXPECT_EQ(readBytes(file("ProfileManagerConfig.json")), kSelectionDefault);
    EXPECT_EQ(store->getSelectedProfileName(), "Default");
    EXPECT_EQ(store->profilePath(), directory() + "Default.profile");
    EXPECT_EQ(store->getSaveToBinary(), binary());
    EXPECT_EQ(store->getProfilesPath(), directory());

    // The flag starts with the opposite of the expected answer, so the check fails if the getter
    // does not set it. The same device is used in the other tests that expect an absent value.
    bool missing = false;
    EXPECT_EQ(store->getIntValue("EnergyCount", &missing), 0);
    EXPECT_TRUE(missing);
    store->flush();
    EXPECT_FALSE(std::filesystem::exists(file("Default.profile"))) << "nothing changed";
    // Destroying the store flushes once more, which must not create a file either: looking up an
    // absent key is not a change.
    store.reset();
    EXPECT_FALSE(std::filesystem::exists(file("Default.profile")));
}

TEST_P(ProfileFormTest, PathWithoutSeparatorGetsOne) {
    ProfileManager store(binary(), temporary_.path().string().c_str());
    EXPECT_EQ(store.getProfilesPath(), directory());
}

// The selection is written on one line here, unlike the store's own tabbed output, so a needless
// rewrite would alter the bytes even though the name stayed the same.
TEST_P(ProfileFormTest, SelectionFileNamesTheProfile) {
    writeBytes(file("ProfileManagerConfig.json"), "{\"SelectedProfile\": \"Player 2\"}");
    auto store = open();
    EXPECT_EQ(store->getSelectedProfileName(), "Player 2");
    EXPECT_EQ(store->profilePath(), directory() + "Player 2.profile");
    EXPECT_EQ(readBytes(file("ProfileManagerConfig.json")), "{\"SelectedProfile\": \"Player 2\"}")
        << "a selection that names a profile is left as it is";
}

TEST_P(ProfileFormTest, SelectionWithoutAUsableNameFallsBackToDefault) {
    // The order matters for the last check of this test: it looks at the file left by the final
    // case. There the fallback adds its pair after \"Other\" instead of starting a new object. The
    // earlier cases cover an empty file, text that does not parse, and a value that is null or an
    // array.
    const char* const cases[] = {
        "",
        "garbage",
        "{\"SelectedProfile\": null}",
        "{\"SelectedProfile\": [\"x\"]}",
        "{\"Other\": 1}",
    };
    for (const char* selection : cases) {
        writeBytes(file("ProfileManagerConfig.json"), selection);
        auto store = open();
        EXPECT_EQ(store->getSelectedProfileName(), "Default") << selection;
        // The second store opens while the first is still alive, so it sees the repaired selection
        // only if the first wrote it on opening, not on destruction.
        ProfileManager again(binary(), directory().c_str());
        EXPECT_EQ(again.getSelectedProfileName(), "Default") << selection;
    }
    EXPECT_EQ(readBytes(file("ProfileManagerConfig.json")),
              "{\n\t\"Other\": 1,\n\t\"SelectedProfile\": \"Default\"\n}")
        << "other pairs are kept";
}

// A profile name becomes part of a path: only a plain file name may be one. Profiles live in
// a folder of the temporary directory here, so that a name reaching out stays inside it.
TEST_P(ProfileFormTest, ProfileNameMustBeAPlainFileName) {
    // Both separators, dot names, control characters and the empty name are covered. \"a..b\" is
    // refused although it has no separator, while \"a.b\" and \".hidden\" are accepted further
    // down. The name with a NUL needs its length, 3 + 1 + 4 = 8, because building it from the
    // literal alone would stop at the NUL and test plain \"nul\".
    const std::string names[] = {
        "../outside/evil",
        "a/b",
        "/etc/evil",
        "a\\b",
        "..",
        ".",
        "x/../y",
        "a..b",
        "",
        "line\nbreak",
        std::string("nul\0byte", 8),
        "tab\t",
        "del\x7f",
    };
    const std::string profiles = temporary_.path().string() + "/profiles/";
    std::filesystem::create_directory(profiles);
    // Lists the direct entries of the temporary directory. Anything beside the profiles folder
    // means that a name led one level up from where the store was told to work.
    const auto onlyProfilesExist = [this] {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(temporary_.path())) {
            found.push_back(entry.path().filename().string());
        }
        return found == std::vector<std::string>{"profiles"};
    };
    for (const std::string& name : names) {
        // The selection is made with the library's own writer, not by joining strings, so that
        // newlines, quotes and control characters in a name are escaped and the name reaches the
        // store through its normal reading path.
        LL::Object selection;
        selection.Add(ProfileManager::kSelectedProfileKey,
                      LL::Value(LL::Value::ValueType::String, name));
        LL::FileWriter(profiles + "ProfileManagerConfig.json").Write(selection, LL::Format{});
        {
            eng::test::LogCapture log;
            // A refused name in the file costs one warning and falls back to Default. The value
            // set here is written when the block ends, and gives the next store something to lose
            // if a refused selection disturbed the data.
            ProfileManager store(binary(), profiles.c_str());
            EXPECT_EQ(store.getSelectedProfileName(), "Default") << name;
            EXPECT_EQ(store.profilePath(), profiles + "Default.profile") << name;
            EXPECT_EQ(log.warnings().size(), 1u) << name;
            store.setValue(1, "A");
        }
        {
            eng::test::LogCapture log;
            ProfileManager store(binary(), profiles.c_str());
            EXPECT_TRUE(log.warnings().empty()) << name << ": the selection was rewritten";
            // Refusing a name passed by a caller is checked separately from refusing one read from
            // the file. Default is already selected here, so its value must still be present
            // afterwards even though the call asks not to keep the data.
            store.selectProfileName(name, false);
            EXPECT_EQ(store.getSelectedProfileName(), "Default") << name;
            EXPECT_EQ(store.getIntValue("A"), 1) << name;
            EXPECT_EQ(log.warnings().size(), 1u) << name;
            // Moving to another valid profile first tells two outcomes apart: a refused name leads
            // to Default and does not leave the current profile, here \"Other\", selected.
            store.selectProfileName("Other", true);
            store.selectProfileName(name, true);
            EXPECT_EQ(store.getSelectedProfileName(), "Default") << name;
        }
        EXPECT_TRUE(onlyProfilesExist()) << name;
    }
    for (const std::string name : {"Player 2", "é", "a.b", ".hidden"}) {
        ProfileManager store(binary(), profiles.c_str());
        store.selectProfileName(name, false);
        EXPECT_EQ(store.getSelectedProfileName(), name);
        // The first store is still open, so the second can read the new name only because
        // selecting a profile writes the selection file at once.
        EXPECT_EQ(ProfileManager(binary(), profiles.c_str()).getSelectedProfileName(), name);
    }
}

TEST_P(ProfileFormTest, DestructorFlushes) {
    // The temporary store is destroyed at the end of this statement, and its destructor writes the
    // value before the next line opens another store.
    open()->setValue(5, "A");
    EXPECT_EQ(open()->getIntValue("A"), 5);
}

TEST_P(ProfileFormTest, TwoFlushesWithoutAChangeWriteOnce) {
    auto store = open();
    store->setValue(1, "A");
    store->flush();
    // Deleting the file makes a write visible: if the next flush wrote anything, the file would be
    // back. A flush with nothing marked as changed does not look at the file, so its absence goes
    // unnoticed until the store is dirty again.
    ASSERT_TRUE(std::filesystem::remove(file("Default.profile")));
    store->flush();
    EXPECT_FALSE(std::filesystem::exists(file("Default.profile")));
    store->removeValue("absent");  // marks dirty even without a change
    store->flush();
    EXPECT_TRUE(std::filesystem::exists(file("Default.profile")));
}

// The file's inode: every write renames a new file into place.
ino_t inodeOf(const std::string& path) {
    struct stat status {};
    // A failed stat gives 0, which stands for no file. The replacement exists beside the old file
    // until it is renamed, so the two have different inode numbers and equal numbers before and
    // after a flush mean that no write took place.
    return ::stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

TEST_P(ProfileFormTest, AFlushThatChangesNoValueLeavesTheFileAlone) {
    auto store = open();
    store->setValue(1, "A");
    store->setValue(2, "B");
    store->flush();
    const std::string path = file("Default.profile");
    const std::string written = readBytes(path);
    const ino_t inode = inodeOf(path);

    // Set again, in another order, and changed and back: the same data.
    store->setValue(1, "A");
    // The text form moves a key to the end when it is set, so the order has to come back too. From
    // A, B, setting A gives B, A, and setting B gives A, B again; the detour of B through 3 ends
    // at 2. Order and values then match the file, and the dirty flush has nothing to write.
    store->setValue(3, "B");
    store->setValue(2, "B");
    store->flush();
    EXPECT_EQ(inodeOf(path), inode) << "not rewritten";
    EXPECT_EQ(readBytes(path), written);

    // A store that reads the file sees it as it wrote it.
    store = open();
    store->setValue(2, "B");
    store->flush();
    EXPECT_EQ(inodeOf(path), inode);

    store->setValue(4, "B");
    store->flush();
    EXPECT_NE(inodeOf(path), inode) << "a change is written";
    EXPECT_EQ(open()->getIntValue("B"), 4);
}

TEST_P(ProfileFormTest, AFileChangedBehindTheStoreIsRewrittenByTheNextFlush) {
    auto store = open();
    store->setValue(1, "A");
    store->flush();
    const std::string path = file("Default.profile");
    const std::string written = readBytes(path);

    writeBytes(path, "replaced by another program");
    // Setting the same value is what makes the flush look at the file at all, since a store with
    // nothing marked as changed skips the work. The data equals what was last written, so
    // remembering that alone would not be enough to notice the foreign bytes.
    store->setValue(1, "A");
    store->flush();
    EXPECT_EQ(readBytes(path), written) << "the store's data, though it did not change";
}

TEST_P(ProfileFormTest, RemoveValue) {
    auto store = open();
    store->setValue(1, "A");
    store->setValue(2, "B");
    store->removeValue(std::string("A"));
    // The old store must be destroyed before the new one is opened. A plain store = open() would
    // build the new store first, and it would read the directory before the old one had flushed
    // the removal.
    store.reset();
    store = open();
    bool missing = false;
    store->getIntValue("A", &missing);
    EXPECT_TRUE(missing);
    EXPECT_EQ(store->getIntValue("B"), 2);
}

TEST_P(ProfileFormTest, SelectingAProfileWithoutKeepingData) {
    {
        // This store lives in its own block so that the profile \"Other\" and the selection naming
        // it are both on disk before the next store opens and picks them up.
        ProfileManager other(binary(), directory().c_str());
        other.selectProfileName("Other", false);
        other.setValue(2, "B");
    }
    auto store = open();
    EXPECT_EQ(store->getSelectedProfileName(), "Other");
    // Default has no file yet, so this switch starts from empty data. The value set next is never
    // flushed explicitly; the switch back to \"Other\" has to save it under Default's name before
    // loading the other file.
    store->selectProfileName("Default", false);
    store->setValue(1, "A");
    store->selectProfileName("Other", false);

    bool missing = false;
    store->getIntValue("A", &missing);
    EXPECT_TRUE(missing) << "the data of the new profile, not the old";
    EXPECT_EQ(store->getIntValue("B"), 2);
    EXPECT_EQ(readBytes(file("ProfileManagerConfig.json")),
              "{\n\t\"SelectedProfile\": \"Other\"\n}");
    EXPECT_EQ(open()->getSelectedProfileName(), "Other");

    store->selectProfileName("Default", false);
    EXPECT_EQ(store->getIntValue("A"), 1) << "the old profile was flushed before switching";
}

TEST_P(ProfileFormTest, SelectingAProfileKeepingData) {
    auto store = open();
    store->setValue(7, "A");
    // With true, the values in memory go on under the new name. Neither file was flushed by hand,
    // yet both exist with equal bytes, so the switch saves the old profile as well as the new one.
    store->selectProfileName("Copy", true);
    EXPECT_EQ(store->getIntValue("A"), 7);
    ASSERT_TRUE(std::filesystem::exists(file("Copy.profile")));
    EXPECT_EQ(readBytes(file("Copy.profile")), readBytes(file("Default.profile")));
}

TEST_F(ProfileStoreTest, SelectionWithRepeatedNamesIsRewrittenWithOne) {
    // Parsing keeps both pairs and the lookup takes the first, hence \"A\". Choosing a name must
    // then replace both pairs; if one stayed, a later launch could read an old name. One form is
    // enough here because the selection file is JSON in both.
    writeBytes(file("ProfileManagerConfig.json"),
               "{\"SelectedProfile\": \"A\", \"SelectedProfile\": \"B\"}");
    auto store = open(false);
    EXPECT_EQ(store->getSelectedProfileName(), "A");
    store->selectProfileName("C", false);
    EXPECT_EQ(readBytes(file("ProfileManagerConfig.json")), "{\n\t\"SelectedProfile\": \"C\"\n}");
}

TEST_F(ProfileStoreTest, SharedIsTheBinaryStoreInTheWritableDirectory) {
    // The writable path has to be set before the first call to shared(), which takes its directory
    // from it. The store is destroyed inside the test so that its flush still finds the temporary
    // directory, and FileUtils is reset so that later tests do not inherit this path.
    eng::FileUtils::getInstance().setWritablePath(directory());
    ProfileManager* shared = ProfileManager::shared();
    EXPECT_EQ(ProfileManager::shared(), shared);
    EXPECT_TRUE(shared->getSaveToBinary());
    EXPECT_EQ(shared->getProfilesPath(), directory());
    shared->setValue(3, "A");
    ProfileManager::destroy();
    EXPECT_EQ(readBytes(file("Default.profile")).substr(0, 10), "PROFILEDAT");
    // A second destroy, with no shared store left, must do nothing.
    ProfileManager::destroy();
    eng::FileUtils::destroyInstance();
}

// ---- values

struct RoundTrip {
    // One stored value and what a later launch reads back from each form. The name is also the key
    // the value is stored under, so names must be unique within the table.
    const char* name;
    eng::Value stored;
    eng::Value afterText;  // none: not stored
    eng::Value afterBinary;
};

// The table records where the forms lose the stored kind. Text has one number syntax, so a float
// returns as a double, or as an integer if it has no fraction. Binary keeps float and double
// apart. Neither has an unsigned kind, so 4294967295 comes back as -1, the same 32 bits read as
// signed. Integer keys become strings in both.
std::vector<RoundTrip> roundTrips() {
    using eng::Value;
    using eng::ValueMap;
    using eng::ValueVector;
    const ValueMap nested{{"list", Value(ValueVector{Value(1), Value(ValueVector{})})},
                          {"text", Value("a\\b")}};
    // Text writes a float with six significant digits, so 1234567 becomes 1.23457 million and
    // reads as 1234570. The double 0.00001 is small enough for common formatting to choose an
    // exponent, a notation the text reader refuses. A none inside a vector is dropped by text,
    // which shortens the vector from three elements to two, but kept by binary. A byte cannot be
    // stored as text and returns from binary as an integer.
    return {
        {"integer", Value(-42), Value(-42), Value(-42)},
        {"largest integer", Value(std::numeric_limits<int>::max()),
         Value(std::numeric_limits<int>::max()), Value(std::numeric_limits<int>::max())},
        {"unsigned", Value(4294967295u), Value(-1), Value(-1)},
        {"true", Value(true), Value(true), Value(true)},
        {"false", Value(false), Value(false), Value(false)},
        {"string", Value("quote \" slash / tab \t line\nend é"),
         Value("quote \" slash / tab \t line\nend é"),
         Value("quote \" slash / tab \t line\nend é")},
        {"backslash sequences", Value("C:\\new\\table \\q"), Value("C:\\new\\table \\q"),
         Value("C:\\new\\table \\q")},
        {"empty string", Value(""), Value(""), Value("")},
        {"float", Value(2.5f), Value(2.5), Value(2.5f)},
        {"integral float", Value(2.0f), Value(2), Value(2.0f)},
        {"large float", Value(1234567.0f), Value(1234570), Value(1234567.0f)},
        {"double", Value(0.1), Value(0.1), Value(0.1)},
        {"tiny double", Value(0.00001), Value(0.00001), Value(0.00001)},
        {"not a number", Value(std::numeric_limits<double>::quiet_NaN()), Value(0),
         Value(std::numeric_limits<double>::quiet_NaN())},
        {"vector", Value(ValueVector{Value(1), Value("x"), Value()}),
         Value(ValueVector{Value(1), Value("x")}),
         Value(ValueVector{Value(1), Value("x"), Value()})},
        {"nested map", Value(nested), Value(nested), Value(nested)},
        {"empty map", Value(ValueMap{}), Value(ValueMap{}), Value(ValueMap{})},
        {"integer-keyed map", Value(eng::ValueMapIntKey{{-3, Value("a")}, {7, Value(true)}}),
         Value(ValueMap{{"-3", Value("a")}, {"7", Value(true)}}),
         Value(ValueMap{{"-3", Value("a")}, {"7", Value(true)}})},
        {"byte", Value(static_cast<unsigned char>(200)), Value(), Value(200)},
        {"none", Value(), Value(), Value()},
    };
}

TEST_P(ProfileFormTest, EveryKindRoundTrips) {
    const std::vector<RoundTrip> cases = roundTrips();
    {
        // The block ends the first store's life, which writes the file. The checks below thus read
        // decoded values, not those still held in memory.
        auto store = open();
        for (const RoundTrip& c : cases) {
            store->setValue(c.stored, c.name);
        }
    }
    auto store = open();
    for (const RoundTrip& c : cases) {
        bool missing = false;
        const eng::Value& read = store->getValue(c.name, &missing);
        const eng::Value& expected = binary() ? c.afterBinary : c.afterText;
        // A none value counts as absent to the caller even in the binary form, where the key
        // itself may be stored. One rule therefore covers both forms: the flag is set exactly when
        // the expected value is null.
        EXPECT_EQ(missing, expected.isNull()) << c.name;
        // NaN never equals itself; the binary form keeps it, the text form writes 0.
        if (std::string(c.name) == "not a number" && binary()) {
            EXPECT_EQ(read.getType(), Type::Double);
            EXPECT_TRUE(std::isnan(read.asDouble()));
            continue;
        }
        EXPECT_EQ(read, expected) << c.name;
    }
}

TEST_P(ProfileFormTest, TypedSettersAndGetters) {
    {
        auto store = open();
        store->setValue(5, "int");
        store->setValue(std::string("x"), std::string("string"));
        // A string literal converts to bool more readily than to std::string, so this checks that
        // the text is stored and not the value true. The null pointer on the next line is stored
        // as an empty string, which counts as present.
        store->setValue("literal", "chars");
        store->setValue(static_cast<const char*>(nullptr), "null chars");
        // This is above the largest signed integer, 2147483647. It is held as the signed value
        // -1294967296 and getUIntValue turns it back, so the caller sees no difference.
        store->setValue(3000000000u, "unsigned");
        store->setValue(true, "bool");
        store->setValue(1.5f, "float");
        store->setValue(-2.25, "double");
    }
    auto store = open();
    // The flag starts true here, so a getter that finds its value has to clear it. Its later uses
    // rely on the checks in between having left it false.
    bool missing = true;
    EXPECT_EQ(store->getIntValue("int", &missing), 5);
    EXPECT_FALSE(missing);
    EXPECT_EQ(store->getStringValue(std::string("string"), &missing), "x");
    EXPECT_FALSE(missing);
    EXPECT_EQ(store->getStringValue("chars"), "literal");
    EXPECT_EQ(store->getStringValue("null chars", &missing), "");
    EXPECT_FALSE(missing);
    EXPECT_EQ(store->getUIntValue("unsigned"), 3000000000u);
    EXPECT_TRUE(store->getBoolValue("bool"));
    EXPECT_EQ(store->getFloatValue("float"), 1.5f);
    EXPECT_EQ(store->getDoubleValue("double"), -2.25);
    EXPECT_EQ(store->getIntValue(std::string("int")), 5) << "a null flag pointer is allowed";
}

// Which getter accepts which stored kind: the text form takes any number for every numeric
// getter; the binary form only the exact kind.
TEST_P(ProfileFormTest, GettersAcceptTheirKinds) {
    enum Getter { Int, UInt, Bool, String, Float, Double };
    struct Case {
        const char* key;
        Getter getter;
        bool foundInText;
        bool foundInBinary;
    };
    // Signed and unsigned share one stored kind, which is why \"int\" satisfies both getters even
    // in the binary form. A bool is never taken as a number nor a number as a bool, and digits
    // inside a string are not parsed, so \"numeric text\" has no integer in either form.
    const Case cases[] = {
        {"int", Int, true, true},
        {"int", UInt, true, true},
        {"int", Float, true, false},
        {"int", Double, true, false},
        {"int", Bool, false, false},
        {"int", String, false, false},
        {"float", Float, true, true},
        {"float", Int, true, false},
        {"float", Double, true, false},
        {"double", Double, true, true},
        {"double", Float, true, false},
        {"bool", Bool, true, true},
        {"bool", Int, false, false},
        {"string", String, true, true},
        {"string", Int, false, false},
        {"vector", String, false, false},
        {"vector", Int, false, false},
        {"absent", Int, false, false},
        {"absent", Bool, false, false},
        {"absent", String, false, false},
        {"numeric text", Int, false, false},
    };
    // The values are looked up in the store that set them, without a reload. The rules of each
    // form therefore hold as soon as a value is set, not just after it has been through a file.
    auto store = open();
    store->setValue(2, "int");
    store->setValue(2.5f, "float");
    store->setValue(0.75, "double");
    store->setValue(true, "bool");
    store->setValue("s", "string");
    store->setValue("12", "numeric text");
    store->setValue(eng::Value(eng::ValueVector{eng::Value(1)}), "vector");
    for (const Case& c : cases) {
        bool missing = false;
        switch (c.getter) {
            case Int:
                store->getIntValue(c.key, &missing);
                break;
            case UInt:
                store->getUIntValue(c.key, &missing);
                break;
            case Bool:
                store->getBoolValue(c.key, &missing);
                break;
            case String:
                store->getStringValue(c.key, &missing);
                break;
            case Float:
                store->getFloatValue(c.key, &missing);
                break;
            case Double:
                store->getDoubleValue(c.key, &missing);
                break;
        }
        EXPECT_EQ(!missing, binary() ? c.foundInBinary : c.foundInText)
            << c.key << " with getter " << c.getter;
    }
    EXPECT_FALSE(store->getValue("absent").getType() != Type::None);
}

TEST_P(ProfileFormTest, MissingGettersAnswerDefaults) {
    auto store = open();
    store->setValue(eng::Value(eng::ValueVector{}), "vector");
    // A key that is absent and a key of the wrong kind must look the same to a typed getter: the
    // flag is set and a zero, false or empty value returned. Most calls leave out the flag, which
    // checks that it is optional.
    for (const char* key : {"absent", "vector"}) {
        bool missing = false;
        EXPECT_EQ(store->getIntValue(key, &missing), 0);
        EXPECT_TRUE(missing);
        EXPECT_EQ(store->getUIntValue(key), 0u);
        EXPECT_FALSE(store->getBoolValue(key));
        EXPECT_EQ(store->getStringValue(key), "");
        EXPECT_EQ(store->getFloatValue(key), 0.0f);
        EXPECT_EQ(store->getDoubleValue(key), 0.0);
    }
    // The vector is removed and flushed first, leaving an empty, unchanged store. If the lookup
    // that follows inserted its key, the destructor's flush could save it and the reopened store
    // would show it.
    store->removeValue("vector");
    store->flush();
    bool missing = false;
    store->getValue("absent", &missing);
    EXPECT_TRUE(missing);
    store.reset();
    EXPECT_EQ(open()->getValue("absent"), eng::Value()) << "a lookup never adds the key";
}

// ---- the text form's file

TEST_F(ProfileStoreTest, TextFileKeepsKeysInTheOrderTheyWereLastSet) {
    auto store = open(false);
    store->setValue(5, "A");
    store->flush();
    EXPECT_EQ(readBytes(file("Default.profile")), "{\n\t\"A\": 5\n}");
    store->setValue(1, "B");
    // Setting an existing key removes its pair and appends a new one: A with 5, then A, B, then B,
    // A with 6. Code that compares profile files byte for byte depends on this order.
    store->setValue(6, "A");
    store->flush();
    EXPECT_EQ(readBytes(file("Default.profile")), "{\n\t\"B\": 1,\n\t\"A\": 6\n}");
}

TEST_F(ProfileStoreTest, TextFormTakesAnyNumberAndReadsIntegralOnesAsIntegers) {
    auto store = open(false);
    store->setValue(2.0f, "TimePool");
    store->setValue(2.5f, "Half");
    store->flush();
    // The value is already an integer before any reload, since the text form holds 2.0 as it would
    // be read back. The float getter still answers 2.0, and asking for 2.5 as an integer cuts off
    // the fraction.
    EXPECT_EQ(store->getValue("TimePool"), eng::Value(2));
    EXPECT_EQ(store->getFloatValue("TimePool"), 2.0f);
    EXPECT_EQ(store->getValue("Half"), eng::Value(2.5));
    EXPECT_EQ(store->getIntValue("Half"), 2);
}

TEST_F(ProfileStoreTest, TextFormCannotHoldNoneOrByte) {
    auto store = open(false);
    store->setValue(1, "A");
    // The text form refuses the value before it touches the old pair. Setting none is therefore no
    // way to delete a key; removeValue is.
    store->setValue(eng::Value(), "A");
    store->setValue(eng::Value(static_cast<unsigned char>(1)), "B");
    store->flush();
    EXPECT_EQ(store->getIntValue("A"), 1) << "an unconvertible value leaves the key alone";
    EXPECT_EQ(readBytes(file("Default.profile")), "{\n\t\"A\": 1\n}");
}

TEST_F(ProfileStoreTest, TextNullReadsAsMissing) {
    writeBytes(file("Default.profile"), "{\"A\": null, \"B\": [1, null]}");
    auto store = open(false);
    bool missing = false;
    // At the top level a null makes the key look absent, but inside an array it stays as a none
    // element, so the positions of the elements around it do not shift.
    EXPECT_EQ(store->getValue("A", &missing), eng::Value());
    EXPECT_TRUE(missing);
    EXPECT_EQ(store->getValue("B", &missing),
              eng::Value(eng::ValueVector{eng::Value(1), eng::Value()}));
    EXPECT_FALSE(missing);
}

// A profile in the store's own format comes back byte for byte after a rewrite.
TEST_F(ProfileStoreTest, ProfileFormatIsRewrittenByteForByte) {
    // The sample holds the details that are easy to change by accident: a blank line inside empty
    // containers, the escaped slash, a fraction beside integers, nested arrays and objects, and
    // keys that are not in alphabetical order.
    const std::string profile =
        "{\n"
        "\t\"EnergyCount\": 50,\n"
        "\t\"EnergyDatePoint\": \"1700000000\",\n"
        "\t\"TimePool\": 2.5,\n"
        "\t\"Rank\": -3,\n"
        "\t\"MaxRankAchieved\": false,\n"
        "\t\"SelectedLanguage\": \"line\\nbreak \\\"quoted\\\" back\\\\slash \\/ slash\",\n"
        "\t\"Empty\": {\n"
        "\n"
        "\t},\n"
        "\t\"EmptyList\": [\n"
        "\n"
        "\t],\n"
        "\t\"MissionsProgress\": [\n"
        "\t\t[\n"
        "\t\t\t1,\n"
        "\t\t\t0.25,\n"
        "\t\t\ttrue\n"
        "\t\t],\n"
        "\t\t{\n"
        "\t\t\t\"k\": \"v\"\n"
        "\t\t}\n"
        "\t]\n"
        "}";
    writeBytes(file("Default.profile"), profile);
    auto store = open(false);
    // Removing an absent key changes no data but marks the store dirty; without it the flush would
    // have nothing to do and the test would compare the file with itself.
    store->removeValue("absent");
    store->flush();
    EXPECT_EQ(readBytes(file("Default.profile")), profile);
    EXPECT_EQ(store->getStringValue("SelectedLanguage"),
              "line\nbreak \"quoted\" back\\slash / slash");
}

// ---- the binary form's file

TEST_F(ProfileStoreTest, BinaryFileLayout) {
    auto store = open(true);
    store->setValue(5, "A");
    store->setValue("hi", "B");
    store->setValue(eng::Value(eng::ValueVector{eng::Value(true), eng::Value(0.5f)}), "C");
    store->setValue(1.0, "D");
    store->flush();
    // A header is 8 bytes: a 32-bit count or length, a tag byte and three reserved bytes. The root
    // map has 4 entries, each a key length, the scrambled key, then a header and its data. Here
    // tags 1 to 7 mark map, vector, string, integer, float, double and bool. The little-endian
    // bytes 00 00 00 3f are the float 0.5, and those ending in f0 3f are the double 1.0. Literals
    // with zero bytes need their length given.
    const std::string expected = "PROFILEDAT" + binaryHeader(4, 1) +  //
                                 littleEndian32(1) + scrambled("A") + binaryHeader(0, 4) +
                                 littleEndian32(5) + littleEndian32(1) + scrambled("B") +
                                 binaryHeader(2, 3) + scrambled("hi") + littleEndian32(1) +
                                 scrambled("C") + binaryHeader(2, 2) +                //
                                 binaryHeader(0, 7) + std::string(1, '\1') +          //
                                 binaryHeader(0, 5) + std::string("\0\0\0\x3f", 4) +  //
                                 littleEndian32(1) + scrambled("D") + binaryHeader(0, 6) +
                                 std::string("\0\0\0\0\0\0\xf0\x3f", 8);
    EXPECT_EQ(readBytes(file("Default.profile")), expected);
}

TEST_F(ProfileStoreTest, BinaryReaderSkipsUnknownTagsAndReservedBytes) {
    // The first entry announces length 9 under an unknown tag, yet the next key follows its header
    // directly: the reader must not skip 9 bytes, or it would lose its place. The second header is
    // spelled out by hand, with length 0, tag 4 and \"xyz\" in the three reserved bytes. The bool
    // holds 2 to show that the byte is not compared with 1.
    const std::string bytes = "PROFILEDAT" + binaryHeader(3, 1) +  //
                              littleEndian32(1) + scrambled("u") + binaryHeader(9, 42) +
                              littleEndian32(1) + scrambled("i") + littleEndian32(0) + '\4' +
                              std::string("xyz") + littleEndian32(77) +  //
                              littleEndian32(1) + scrambled("b") + binaryHeader(0, 7) + '\2';
    writeBytes(file("Default.profile"), bytes);
    auto store = open(true);
    bool missing = false;
    store->getValue("u", &missing);
    EXPECT_TRUE(missing) << "an unknown tag leaves a none value";
    EXPECT_EQ(store->getIntValue("i"), 77) << "reserved bytes are ignored";
    EXPECT_TRUE(store->getBoolValue("b")) << "any non-zero byte is true";
}

TEST_F(ProfileStoreTest, BinaryFileWithAnotherMagicLoadsEmptyAndIsReplaced) {
    writeBytes(file("Default.profile"), "PROFILEDAX" + binaryHeader(0, 1));
    eng::test::LogCapture log;
    auto store = open(true);
    bool missing = false;
    store->getIntValue("A", &missing);
    EXPECT_TRUE(missing);
    store->setValue(1, "A");
    store->flush();
    EXPECT_EQ(readBytes(file("Default.profile")).substr(0, 10), "PROFILEDAT");
    // The old bytes are moved aside under a second name before the new profile takes their place.
    // The single warning covers the whole sequence: reading reports the damage and the later flush
    // adds nothing.
    EXPECT_EQ(readBytes(file("Default.profile.unreadable")), "PROFILEDAX" + binaryHeader(0, 1));
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("Default.profile"), std::string::npos) << log.warnings()[0];
}

// ---- damaged files

eng::ValueMap sampleProfile() {
    using eng::Value;
    return {
        {"EnergyCount", Value(50)},
        {"TimePool", Value(2.5f)},
        {"SelectedLanguage", Value("en")},
        {"KidsMode", Value(true)},
        {"CollectedCards", Value(eng::ValueVector{Value(eng::ValueVector{Value(3), Value(1)}),
                                                  Value(eng::ValueVector{Value(5), Value(2)})})},
        {"Settings", Value(eng::ValueMap{{"a", Value(1.25)}, {"b", Value("text")}})},
    };
}

// Every prefix of a good file, as a crash of a writer without atomic replacement would leave
// it: each loads without a crash, and every value read in full is the saved one. (The text
// reader takes a cut last value as it stands, "50" cut to "5": only values followed by more
// text are certain.)
TEST_P(ProfileFormTest, TruncatedProfilesLoadWhatTheyCan) {
    {
        auto store = open();
        for (const auto& [key, value] : sampleProfile()) {
            store->setValue(value, key);
        }
    }
    const std::string whole = readBytes(file("Default.profile"));
    // Expected values are taken from a store that read the whole file, not from the sample,
    // because the text form changes kinds: the float 2.5 comes back as a double.
    eng::ValueMap saved;
    std::map<std::string, std::size_t> certainFrom;
    {
        auto complete = open();
        for (const auto& entry : sampleProfile()) {
            saved[entry.first] = complete->getValue(entry.first);
            const std::size_t pair = whole.find("\"" + entry.first + "\"");
            // The index of the comma equals the number of bytes up to the end of the value. If
            // EnergyCount came first, its comma would be at 20: a prefix of 20 bytes ends in 50,
            // one of 19 in 5. The last pair has no comma, so find gives npos and its value is
            // never checked. The binary form drops a value that is cut, so its values can be
            // trusted from length 0.
            certainFrom[entry.first] = binary() ? 0 : whole.find(",\n", pair);
        }
    }
    // Nearly every prefix is damaged and causes a warning; the capture keeps them out of the test
    // output. Nothing is set in the loop, so no store rewrites the truncated file.
    eng::test::LogCapture log;
    for (std::size_t length = 0; length < whole.size(); ++length) {
        writeBytes(file("Default.profile"), whole.substr(0, length));
        auto store = open();
        for (const auto& [key, value] : sampleProfile()) {
            bool missing = false;
            const eng::Value& read = store->getValue(key, &missing);
            if (missing || read.getType() == Type::Vector || read.getType() == Type::Map ||
                length < certainFrom[key]) {
                continue;  // containers may be cut short
            }
            EXPECT_EQ(read, saved[key]) << key << " at length " << length;
        }
    }
}

TEST_P(ProfileFormTest, GarbageLoadsWithoutACrashAndIsKept) {
    // A linear congruential generator with a fixed start gives the same bytes on every run, so a
    // failing round can be repeated. Unsigned arithmetic wraps by definition, and the byte is
    // taken from bits 16 to 23 because the lowest bits of such a generator repeat after short
    // cycles.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return static_cast<char>(state >> 16);
    };
    eng::test::LogCapture log;
    for (int round = 0; round < 100; ++round) {
        // A valid beginning lets the garbage get past the first check and reach the parser.
        // Lengths run from 0 to 297 in steps of 3, so round 0 tests the beginning alone.
        std::string bytes = binary() ? "PROFILEDAT" : "{";
        const int length = round * 3;
        for (int i = 0; i < length; ++i) {
            bytes.push_back(next());
        }
        writeBytes(file("Default.profile"), bytes);
        auto store = open();
        store->getValue("anything");
        store->setValue(round, "Round");
        // The store must be destroyed before the next line opens another. That one reads the
        // rewritten file, which shows that whatever was salvaged from the garbage can be written
        // and read again.
        store.reset();
        EXPECT_EQ(open()->getIntValue("Round"), round) << "round " << round;
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(file("Default.profile.unreadable")));
    EXPECT_FALSE(log.warnings().empty());
}

TEST_F(ProfileStoreTest, UnreadableTextProfileIsKeptBeforeItIsOverwritten) {
    // The reader has no exponent syntax, so 1e5 is the fault. Counting from 0, the brace is byte
    // 0, the comma after the first pair byte 7 and the 1 of 1e5 byte 14, the number the warning
    // must give. A was read before the fault and stays; C comes after it and is lost.
    const std::string damaged = "{\"A\": 1, \"B\": 1e5, \"C\": 3}";
    writeBytes(file("Default.profile"), damaged);
    eng::test::LogCapture log;
    auto store = open(false);
    EXPECT_EQ(store->getIntValue("A"), 1);
    bool missing = false;
    store->getIntValue("C", &missing);
    EXPECT_TRUE(missing) << "reading stops at the fault";
    store->setValue(2, "D");
    store->flush();
    EXPECT_EQ(readBytes(file("Default.profile.unreadable")), damaged);
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("Unknown token at byte 14"), std::string::npos)
        << log.warnings()[0];
}

// The warning names the file, the reason and the byte; the bytes themselves may be anything
// (a whole file of them, or control characters) and are never printed.
TEST_F(ProfileStoreTest, DamagedProfileWarningShowsNoBytes) {
    struct Case {
        bool binary;
        std::string bytes;
        const char* reason;
    };
    // Offsets count from 0. In the first text the bad token starts at 15, after a newline that
    // counts as one byte. The second is 20 bytes long and the fault is its end. The third has 10
    // bytes of magic, an 8-byte header, a 4-byte key length and a 6-byte key, so the value's
    // header is lacking at 28. The word SECRET stands in a value, a key or the magic, and the
    // first case adds 5000 bytes to test the length bound.
    const Case cases[] = {
        {false, "{\"A\": 1,\n \"B\": SECRET\x1b[2J" + std::string(5000, 'x') + "}",
         "Unknown token at byte 15"},
        {false, "{\"A\": 1, \"SECRET\": [",
         "the text ends with objects or arrays still open at byte 20"},
        {true, "PROFILEDAT" + binaryHeader(2, 1) + littleEndian32(6) + "SECRET",
         "the data is cut short at byte 28"},
        {true, "SECRET", "it does not start with PROFILEDAT at byte 0"},
    };
    for (const Case& c : cases) {
        writeBytes(file("Default.profile"), c.bytes);
        // The copy kept for the previous case is removed so that each case starts as the first
        // damage in its directory. Removing a file that does not exist is no error, which covers
        // the first case.
        std::filesystem::remove(file("Default.profile.unreadable"));
        eng::test::LogCapture log;
        open(c.binary)->getValue("A");
        ASSERT_EQ(log.warnings().size(), 1u) << c.reason;
        const std::string warning = log.warnings()[0];
        EXPECT_NE(warning.find(file("Default.profile")), std::string::npos) << warning;
        EXPECT_NE(warning.find(c.reason), std::string::npos) << warning;
        EXPECT_EQ(warning.find("SECRET"), std::string::npos) << warning;
        EXPECT_LT(warning.size(), 300u) << warning;
    }
}

// A text cut short parses (the reader tolerates missing closing brackets), but the store
// treats it as damaged: what was read loads, the bytes are kept, one warning tells.
TEST_F(ProfileStoreTest, TextProfileCutShortIsKeptAsDamaged) {
    {
        auto store = open(false);
        store->setValue(50, "EnergyCount");
        store->setValue("en", "SelectedLanguage");
        store->setValue(eng::Value(eng::ValueVector{eng::Value(1), eng::Value(2)}), "Cards");
        store->setValue(true, "KidsMode");
    }
    const std::string whole = readBytes(file("Default.profile"));
    // The 12 bytes are the quoted name (7), the colon, the space, the bracket, the newline and one
    // tab. The cut thus falls inside the open array before its first element: the two pairs set
    // earlier are whole, and KidsMode, set last, is gone.
    const std::string cut = whole.substr(0, whole.find("\"Cards\"") + 12);
    writeBytes(file("Default.profile"), cut);
    {
        eng::test::LogCapture log;
        auto store = open(false);
        EXPECT_EQ(store->getIntValue("EnergyCount"), 50);
        EXPECT_EQ(store->getStringValue("SelectedLanguage"), "en");
        bool missing = false;
        store->getValue("KidsMode", &missing);
        EXPECT_TRUE(missing);
        ASSERT_EQ(log.warnings().size(), 1u);
        EXPECT_NE(log.warnings()[0].find("still open at byte " + std::to_string(cut.size())),
                  std::string::npos)
            << log.warnings()[0];
        EXPECT_EQ(readBytes(file("Default.profile.unreadable")), cut);
        // This change makes the destructor write a whole profile over the cut one. The next block
        // then finds no damage, while the copy still holds the cut bytes.
        store->setValue(false, "KidsMode");
    }
    eng::test::LogCapture log;
    auto store = open(false);
    EXPECT_EQ(store->getIntValue("EnergyCount"), 50);
    EXPECT_TRUE(log.warnings().empty()) << "the rewritten profile is whole";
    EXPECT_EQ(readBytes(file("Default.profile.unreadable")), cut);
}

// A container at the nesting limit was once handed to its parent empty, written, and refused
// by the next read: every key after it was lost on every launch, and the copy of the first
// damaged bytes was replaced by the rewritten file.
TEST_F(ProfileStoreTest, BinaryProfileNestedToTheLimitIsRewrittenReadable) {
    // The limit counts the root, so kMaxDepth containers below it are one too many and the
    // innermost is refused. The file is therefore damaged on the first load and gives one warning.
    const std::string damaged =
        foundation_testing::profileWithNesting(LL::ProfileBinaryCodec::kMaxDepth, 1);
    writeBytes(file("Default.profile"), damaged);
    {
        eng::test::LogCapture log;
        auto store = open(true);
        EXPECT_EQ(store->getIntValue("a"), 1);
        EXPECT_EQ(log.warnings().size(), 1u);
        store->setValue(3, "b");
    }
    // Each pass sets a value so that its store writes the profile again when it is destroyed; the
    // second pass then reads what the first wrote. Two quiet launches show that the rewritten data
    // stays readable and does not merely survive once.
    for (int launch = 0; launch < 2; ++launch) {
        eng::test::LogCapture log;
        auto store = open(true);
        EXPECT_EQ(store->getIntValue("a"), 1) << launch;
        EXPECT_EQ(store->getIntValue("b"), 3) << launch;
        EXPECT_TRUE(log.warnings().empty()) << launch;
        store->setValue(launch, "launch");
    }
    EXPECT_EQ(readBytes(file("Default.profile.unreadable")), damaged);
    // A second numbered copy would mean that a rewritten profile had been found damaged in its
    // turn.
    EXPECT_FALSE(std::filesystem::exists(file("Default.profile.unreadable.2")));
}

// The first damaged bytes are kept as they were: other damage goes to numbered copies, the
// same damage seen again makes no new one, and the number of copies is bounded.
TEST_P(ProfileFormTest, KeptCopiesAreNeverReplaced) {
    // Both texts fail to load, the binary one because too few bytes follow the magic for a header,
    // the other at the token y. The number at the end makes the bytes of each round different, so
    // each counts as new damage.
    const auto damaged = [this](int round) {
        return (binary() ? "PROFILEDAT#" : "{\"A\": y}") + std::to_string(round);
    };
    const std::string first = damaged(0);
    const int copies = ProfileManager::kMaxUnreadableCopies;
    // The loop runs one round more than there are copies. Round 0 goes to the plain name, round 1
    // to number 2, and the last round would need number copies + 1, which must not be made. Each
    // round loads the same bytes twice: the repeat warns again but takes no new number, and the
    // final round still warns although nothing is kept.
    for (int round = 0; round <= copies; ++round) {
        for (int again = 0; again < 2; ++again) {
            writeBytes(file("Default.profile"), damaged(round));
            eng::test::LogCapture log;
            open()->getValue("A");
            EXPECT_EQ(log.warnings().size(), 1u) << round;
        }
    }
    EXPECT_EQ(readBytes(file("Default.profile.unreadable")), first);
    for (int number = 2; number <= copies; ++number) {
        const std::string copy = file("Default.profile.unreadable." + std::to_string(number));
        EXPECT_EQ(readBytes(copy), damaged(number - 1)) << copy;
    }
    EXPECT_FALSE(
        std::filesystem::exists(file("Default.profile.unreadable." + std::to_string(copies + 1))));
}

// ---- failed writes

// A directory standing where the file goes makes the rename fail, even for root.
TEST_P(ProfileFormTest, FailedFlushStaysDirtyAndIsLoggedOnce) {
    auto store = open();
    // The directory is created after the store has opened, so the failure belongs to the flush and
    // not to loading.
    std::filesystem::create_directory(file("Default.profile"));
    eng::test::LogCapture log;
    store->setValue(1, "A");
    store->flush();
    store->setValue(2, "A");
    // The second failure in a row is silent, so a full disk or a lasting fault does not fill the
    // log. A successful write re-arms the warning, as the end of this test checks.
    store->flush();
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find(file("Default.profile")), std::string::npos)
        << log.warnings()[0];

    std::filesystem::remove(file("Default.profile"));
    // No value is set between removing the obstacle and this flush. It writes only because the
    // failed attempts left the store marked as changed, and it writes the latest value, 2.
    store->flush();
    EXPECT_TRUE(std::filesystem::is_regular_file(file("Default.profile")))
        << "the change was kept dirty and written by the next flush";
    EXPECT_EQ(open()->getIntValue("A"), 2);

    std::filesystem::remove(file("Default.profile"));
    std::filesystem::create_directory(file("Default.profile"));
    store->setValue(3, "A");
    store->flush();
    EXPECT_EQ(log.warnings().size(), 2u) << "a new failure after a success is logged again";
    // The store is still dirty with the value 3 and, being declared before the capture, is
    // destroyed after it. Removing the obstacle lets that last flush succeed instead of failing
    // once the capture is gone.
    std::filesystem::remove(file("Default.profile"));
}

TEST_P(ProfileFormTest, FailedSelectionWriteIsLogged) {
    // With a directory in its place the selection can be neither read nor written. The store still
    // opens on Default, and the two troubles together give a single warning.
    std::filesystem::create_directory(file("ProfileManagerConfig.json"));
    eng::test::LogCapture log;
    auto store = open();
    EXPECT_EQ(store->getSelectedProfileName(), "Default");
    ASSERT_EQ(log.warnings().size(), 1u);
    EXPECT_NE(log.warnings()[0].find("ProfileManagerConfig.json"), std::string::npos);
}

TEST_P(ProfileFormTest, FlushLeavesNoTemporaryFile) {
    auto store = open();
    store->setValue(1, "A");
    store->flush();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(temporary_.path())) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    // Comparing the whole list, not looking for one name, catches a leftover whatever it is
    // called.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Default.profile", "ProfileManagerConfig.json"}));
}

}  // namespace
