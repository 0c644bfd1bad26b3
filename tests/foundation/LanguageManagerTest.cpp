/*
 * Checks how texts are looked up in a property list of languages. A static call loads the file
 * into a value map, selectLanguage picks one language's table from it, and localizedString then
 * answers from that table or with a placeholder. The remaining tests cover the list of character
 * languages, the plural variant chosen for a number, the system language taken from the
 * application, and the shared instance. The file lookup goes through the FileUtils singleton, so
 * its resource root must be set before loading.
 */
#include "foundation/LanguageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProfileTesting.h"
#include "tests/common/TemporaryDirectory.h"
#include "engine/base/Application.h"
#include "engine/files/FileUtils.h"
#include "tests/engine/support/LogCapture.h"

namespace {

using test_common::TemporaryDirectory;
using test_common::writeBytes;
using LL::LanguageManager;

// Three entries serve different cases: "en" has two strings and an integer, "ru" lacks keys that
// "en" has, and "broken" holds a string where a table belongs.
const char* const kLanguages = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>en</key>
    <dict>
        <key>waiting</key><string>Waiting...</string>
        <key>percent</key><string>100% sure</string>
        <key>number</key><integer>5</integer>
    </dict>
    <key>ru</key>
    <dict>
        <key>waiting</key><string>Ожидание...</string>
    </dict>
    <key>broken</key>
    <string>not a table</string>
</dict>
</plist>
)";

class LanguageManagerTest : public ::testing::Test {
protected:
    // The order matters: the file has to exist and the resource root has to point at its directory
    // before the relative name can be resolved.
    void SetUp() override {
        writeBytes(temporary_.file("Languages.plist"), kLanguages);
        eng::FileUtils::getInstance().setResourceRoot(temporary_.path().string());
        LanguageManager::languagesStorage("Languages.plist", languages_);
    }
    // Both singletons outlive a test unless destroyed. Without this the next test could start with
    // a selected language or with a resource root whose directory is gone.
    void TearDown() override {
        LanguageManager::destroy();
        eng::FileUtils::destroyInstance();
    }

    TemporaryDirectory temporary_;
    eng::Value languages_;
    // A separate object from the one shared() returns, so selections made here do not touch the
    // shared instance.
    LanguageManager manager_;
};

TEST_F(LanguageManagerTest, StorageHoldsEveryLanguage) {
    ASSERT_EQ(languages_.getType(), eng::Value::Type::Map);
    const eng::ValueMap& root = languages_.asValueMap();
    EXPECT_EQ(root.size(), 3u);
    EXPECT_EQ(root.at("ru").asValueMap().at("waiting"), eng::Value("Ожидание..."));
}

TEST_F(LanguageManagerTest, MissingFileGivesAnEmptyMap) {
    eng::test::LogCapture log;
    // The storage starts as a number so that the checks prove it is overwritten with an empty map,
    // not merely left alone.
    eng::Value storage(5);
    LanguageManager::languagesStorage("Absent.plist", storage);
    EXPECT_EQ(storage, eng::Value(eng::ValueMap{}));
    LanguageManager::languagesStorage(nullptr, storage);
    EXPECT_EQ(storage, eng::Value(eng::ValueMap{}));
}

TEST_F(LanguageManagerTest, TextsBeforeAnySelectionArePlaceholders) {
    EXPECT_EQ(manager_.localizedString("waiting"), "<*waiting*>");
    // The percent sign shows that the key is copied into the placeholder as it stands and is not
    // treated as a format string.
    EXPECT_EQ(manager_.localizedString("100%s"), "<*100%s*>");
    EXPECT_EQ(manager_.getCurrentLanguage(), "");
}

TEST_F(LanguageManagerTest, SelectingALanguage) {
    ASSERT_TRUE(manager_.selectLanguage("en", languages_));
    EXPECT_EQ(manager_.getCurrentLanguage(), "en");
    EXPECT_EQ(manager_.localizedString("waiting"), "Waiting...");
    EXPECT_EQ(manager_.localizedString("percent"), "100% sure");
    EXPECT_EQ(manager_.localizedString("number"), "<*number*>") << "only strings are texts";
    EXPECT_EQ(manager_.localizedString("absent"), "<*absent*>");

    ASSERT_TRUE(manager_.selectLanguage(std::string("ru"), languages_));
    EXPECT_EQ(manager_.localizedString("waiting"), "Ожидание...");
    // "percent" exists in the English table, but a lookup uses the selected table alone and does
    // not fall back to the one selected before.
    EXPECT_EQ(manager_.localizedString("percent"), "<*percent*>");
}

TEST_F(LanguageManagerTest, UnknownLanguagesAreNotSelected) {
    ASSERT_TRUE(manager_.selectLanguage("en", languages_));
    EXPECT_FALSE(manager_.selectLanguage("fr", languages_));
    EXPECT_FALSE(manager_.selectLanguage("broken", languages_)) << "its entry is not a table";
    EXPECT_FALSE(manager_.selectLanguage(nullptr, languages_));
    // The language name is valid here; it is the storage that is no map, and this too must be
    // refused without touching the current selection.
    EXPECT_FALSE(manager_.selectLanguage("en", eng::Value("not a map")));
    EXPECT_EQ(manager_.getCurrentLanguage(), "en");
    EXPECT_EQ(manager_.localizedString("waiting"), "Waiting...") << "the previous table stays";
}

TEST_F(LanguageManagerTest, CharacterLanguages) {
    const std::vector<std::string> characters{"zh-Hans", "ja", "ko", "ru"};
    manager_.setCharacterLanguages(characters);
    EXPECT_EQ(manager_.getCharacterLanguages(), characters);
    // No language is selected yet, so the current code is empty and matches nothing in the list.
    EXPECT_FALSE(manager_.selectLanguageIsCharacters());
    manager_.selectLanguage("ru", languages_);
    EXPECT_TRUE(manager_.selectLanguageIsCharacters());
    manager_.selectLanguage("en", languages_);
    EXPECT_FALSE(manager_.selectLanguageIsCharacters());
}

TEST_F(LanguageManagerTest, VariantForNumber) {
    struct Case {
        const char* language;
        int number;
        const char* variant;
    };
    // For "ru" and "uk" the last digits decide: 21 ends in 1 and gives like1, while 11 and 111 end
    // in 11 and give like10. For "en" 1 gives like1 but 21 gives like2. The sign is ignored, so
    // -21 behaves as 21. The smallest int has no positive counterpart, so its row guards against
    // overflow when the sign is dropped.
    const Case cases[] = {
        {"ru", 1, "like1"},
        {"ru", 21, "like1"},
        {"ru", 3, "like2"},
        {"ru", 22, "like2"},
        {"ru", 11, "like10"},
        {"ru", 12, "like10"},
        {"ru", 25, "like10"},
        {"ru", 0, "like10"},
        {"ru", 111, "like10"},
        {"ru", -21, "like1"},
        {"uk", 101, "like1"},
        {"en", 1, "like1"},
        {"en", 21, "like2"},
        {"en", 3, "like2"},
        {"en", 5, "like10"},
        {"en", -1, "like1"},
        {"en", 0, "like10"},
        {"en", 13, "like10"},
        {"en", -2147483647 - 1, "like10"},
        {"en", 2147483647, "like10"},
    };
    // The language file has no "uk" entry. An empty table is enough, because the variant depends
    // on the selected code and not on any text.
    eng::Value ukrainian(eng::ValueMap{{"uk", eng::Value(eng::ValueMap{})}});
    for (const Case& c : cases) {
        if (!manager_.selectLanguage(c.language, languages_)) {
            ASSERT_TRUE(manager_.selectLanguage(c.language, ukrainian));
        }
        EXPECT_EQ(manager_.variantForNumber("ignored", c.number), c.variant)
            << c.language << " " << c.number;
    }
}

// Empty hooks are enough, since the test constructs the application and never runs it.
class TestApplication : public eng::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST_F(LanguageManagerTest, SystemLanguageComesFromTheApplication) {
    EXPECT_EQ(LanguageManager::systemLanguageCode(), "") << "no application yet";
    // Constructing the object is what makes it known to systemLanguageCode, which takes no
    // argument; the check for the empty code therefore has to come first.
    TestApplication application;
    application.setCurrentLanguageCode("fr");
    EXPECT_EQ(LanguageManager::systemLanguageCode(), "fr");
}

TEST_F(LanguageManagerTest, SharedIsOneInstance) {
    LanguageManager* shared = LanguageManager::shared();
    EXPECT_EQ(LanguageManager::shared(), shared);
    shared->selectLanguage("en", languages_);
    LanguageManager::destroy();
    // After destroy the old pointer is invalid and must not be used. The new instance proves
    // itself by having no language selected, as its address could equal the former one.
    EXPECT_EQ(LanguageManager::shared()->localizedString("waiting"), "<*waiting*>");
}

}  // namespace
