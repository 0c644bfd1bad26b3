/*
 * Runs the language check on small sets of texts and compares the errors it reports. Each test
 * starts from validTables(), changes a copy and hands it to errorsFor(), which writes it as a
 * property list in a temporary directory, pairs it with a short manifest and returns the errors.
 * The unchanged set must give no error, so a single error in another test comes from the one
 * change made there.
 */
#include "tests/common/TemporaryDirectory.h"
#include "tools/checker/CheckContext.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using Tables = std::map<std::string, std::map<std::string, std::string>>;

// A complete, valid set: three languages, every key of the manifest below in each.
Tables validTables() {
    // The percent texts differ in spacing: none in English, a space in German, a no-break space in
    // French. Each still holds %i followed by %%, so spacing alone must not count as a difference.
    return {
        {"en",
         {{"hello", "Hello!"},
          {"grow_1", "+%i cakes"},
          {"grow_2", "%i%% faster"},
          {"about", "Version <*version*>"},
          {"pair", "%s scored %i"}}},
        {"de",
         {{"hello", "Hallo!"},
          {"grow_1", "+%i Kuchen"},
          {"grow_2", "%i %% schneller"},
          {"about", "Version <*version*>"},
          {"pair", "%s hat %i Punkte"}}},
        {"fr",
         {{"hello", "Salut\u00a0!"},
          {"grow_1", "+%i gâteaux"},
          {"grow_2", "%i\u00a0%% plus vite"},
          {"about", "Version <*version*>"},
          {"pair", "%s a marqué %i"}}},
    };
}

// Without this the angle brackets of the "about" text would be read as a tag. Each source
// character is looked at once, so the ampersand of a replacement is not escaped again.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c == '<' ? "&lt;" : c == '>' ? "&gt;" : c == '&' ? "&amp;" : std::string(1, c);
    }
    return out;
}

// Nests key and text pairs in one dictionary per language. Language codes go in unescaped, so they
// must hold no markup characters.
std::string plistOf(const Tables& tables) {
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n";
    for (const auto& [code, table] : tables) {
        text += "<key>" + code + "</key><dict>\n";
        for (const auto& [key, value] : table) {
            text += "<key>" + escaped(key) + "</key><string>" + escaped(value) + "</string>\n";
        }
        text += "</dict>\n";
    }
    return text + "</dict></plist>\n";
}

std::vector<std::string> errorsFor(const Tables& tables) {
    test_common::TemporaryDirectory directory;
    directory.write("data/Languages.plist", plistOf(tables));
    checker::CheckContext context;
    context.repository = directory.path().string();
    context.manifestPath = "manifest";
    // The second line stands for grow_1 and grow_2, which is why the error for a missing grow_2
    // points to "manifest:2". Moving these lines changes that expected text.
    context.manifest = content::Manifest::parse(
        "key hello\nkeys grow_%i 1..2\nkey about\nkey pair\n", context.manifestPath);
    checker::Report report;
    checker::checkLanguages(context, report);
    return report.errors();
}

TEST(LanguagesRule, AcceptsTranslationsThatKeepTheEnglishConversions) {
    EXPECT_EQ(errorsFor(validTables()), std::vector<std::string>{});
}

TEST(LanguagesRule, ReportsEachFaultWithItsLanguageAndKey) {
    // A space after a percent sign is a printf flag, so "%i% schneller" holds the conversion "%
    // s", while the m in "%i% mehr" ends none. Two separate cases cover this.
    const struct {
        const char* what;
        const char* code;
        const char* key;
        const char* text;  // nullptr removes the key
        const char* problem;
    } cases[] = {
        {"a key the code looks up is missing", "de", "grow_2", nullptr,
         "language \"de\" lacks the key \"grow_2\" (listed at manifest:2)"},
        {"conversions swapped", "fr", "pair", "%i points pour %s", "has the conversions %i %s"},
        {"another specifier for the same number", "de", "grow_1", "+%d Kuchen",
         "has the conversions %d where the English text has %i"},
        {"literal percent not doubled", "de", "grow_2", "%i% mehr", "starts no conversion"},
        {"literal percent that printf reads as \"% s\"", "de", "grow_2", "%i% schneller",
         "has the conversions %i % s where the English text has %i %%"},
        {"percent sign dropped", "fr", "grow_2", "%i plus vite",
         "where the English text has %i %%"},
        {"conversion added", "de", "hello", "Hallo %s!", "has the conversions %s"},
        {"empty text", "fr", "hello", "", "language \"fr\", key \"hello\": is empty"},
        {"empty English text", "en", "hello", "", "language \"en\", key \"hello\": is empty"},
        {"version marker translated", "de", "about", "Version <*Fassung*>", "markers"},
    };
    for (const auto& testCase : cases) {
        Tables tables = validTables();
        if (testCase.text == nullptr) {
            tables[testCase.code].erase(testCase.key);
        } else {
            tables[testCase.code][testCase.key] = testCase.text;
        }
        const auto errors = errorsFor(tables);
        // Stops the test on any other count, as errors[0] is read next. It also shows that one
        // fault is not reported twice.
        ASSERT_EQ(errors.size(), 1u) << testCase.what;
        EXPECT_NE(errors[0].find(testCase.problem), std::string::npos)
            << testCase.what << ": " << errors[0];
        EXPECT_NE(errors[0].find("Languages.plist"), std::string::npos) << errors[0];
    }
}

// The copies of the German table bring no text fault, so the error for four languages comes from
// their number alone. Five pass again, as three do.
TEST(LanguagesRule, TheFlagsMustNotFillWholeRowsOfFour) {
    Tables four = validTables();
    four["it"] = four["de"];
    auto errors = errorsFor(four);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("4 languages"), std::string::npos) << errors[0];

    Tables five = four;
    five["es"] = five["de"];
    EXPECT_EQ(errorsFor(five), std::vector<std::string>{});
}

// The extra table is the fourth, yet one error is expected: the complaint about four languages
// must not appear beside the unknown code.
TEST(LanguagesRule, ACodeTheGameDoesNotKnowIsReported) {
    Tables tables = validTables();
    tables["pt-BR"] = tables["de"];
    const auto errors = errorsFor(tables);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"pt-BR\" is none the game knows"), std::string::npos) << errors[0];
}

}  // namespace
