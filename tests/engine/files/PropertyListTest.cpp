/*
 * Checks how property-list XML becomes engine values: the kind each element maps to, what is
 * tolerated silently, and what makes the whole read fail. Small helpers build the text, so a table
 * row needs to hold only the element or body under test. Valid and merely odd input must log
 * nothing, while broken input must give an empty result and a single warning that names its
 * source. The last test holds the single-entry reader to the results and warnings of the full
 * reader.
 */
#include "engine/files/PropertyList.h"

#include "tests/engine/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::PropertyList;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;
using eng::test::LogCapture;

std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

// The value of one element, read as the single entry of a dictionary.
Value readElement(const std::string& element) {
    // The element goes through the ordinary dictionary path, so a row tests what a real entry
    // would give.
    const ValueMap map =
        PropertyList::parseValueMap(plist("<dict><key>v</key>" + element + "</dict>"), "test");
    const auto found = map.find("v");
    // An entry that the parser dropped comes back as a default Value, so it shows up as a mismatch
    // in the caller's comparison.
    return found == map.end() ? Value() : found->second;
}

// A depth of 2 gives two opening tags followed by two closing ones. There is no plist wrapper, so
// the depth counts arrays alone.
std::string nestedArrays(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) {
        text += "<array>";
    }
    for (int i = 0; i < depth; ++i) {
        text += "</array>";
    }
    return text;
}

TEST(PropertyListTest, ReadsEveryKindIntoTheMatchingValue) {
    LogCapture capture;
    const std::string text = plist(R"(<dict>
    <key>Name</key><string>Sumo</string>
    <key>IsBoss</key><true/>
    <key>Hidden</key><false/>
    <key>ActionsCount</key><integer>12</integer>
    <key>fps</key><real>30</real>
    <key>Grids</key><array><integer>1</integer><integer>2</integer></array>
    <key>rank_1</key><dict><key>MaxRankValue</key><integer>100</integer></dict>
    <key>Released</key><date>2024-01-15T10:00:00Z</date>
    <key>Icon</key><data>AAEC</data>
    <key>Empty</key><array/>
</dict>)");
    // Icon is missing on purpose: a data element is dropped along with its key. The date stays as
    // its text, and an empty array is kept as an empty vector.
    const ValueMap expected = {
        {"Name", Value("Sumo")},
        {"IsBoss", Value(true)},
        {"Hidden", Value(false)},
        {"ActionsCount", Value(12)},
        {"fps", Value(30.0)},
        {"Grids", Value(ValueVector{Value(1), Value(2)})},
        {"rank_1", Value(ValueMap{{"MaxRankValue", Value(100)}})},
        {"Released", Value("2024-01-15T10:00:00Z")},
        {"Empty", Value(ValueVector{})},
    };
    // Comparing whole maps catches extra entries as well as wrong ones.
    EXPECT_EQ(Value(PropertyList::parseValueMap(text, "Levels.plist")), Value(expected));
    EXPECT_TRUE(capture.lines().empty());
}

TEST(PropertyListTest, NumbersKeepTheirKindAndValue) {
    struct Case {
        std::string element;
        Value expected;
    };
    // The lowest int is written as -2147483647 - 1, because 2147483648 alone does not fit an int
    // and would give the literal a wider type. Malformed integers keep their leading digits, so
    // 12abc gives 12, and abc, with none, gives 0.
    const std::vector<Case> table = {
        {"<integer>42</integer>", Value(42)},
        {"<integer>-7</integer>", Value(-7)},
        {"<integer> 12 </integer>", Value(12)},
        {"<integer>+3</integer>", Value(3)},
        {"<integer>2147483647</integer>", Value(2147483647)},
        {"<integer>-2147483648</integer>", Value(-2147483647 - 1)},
        // Beyond int: a double, exact up to 2^53.
        {"<integer>2147483648</integer>", Value(2147483648.0)},
        {"<integer>9007199254740992</integer>", Value(9007199254740992.0)},
        {"<integer>-99999999999</integer>", Value(-99999999999.0)},
        {"<integer>12abc</integer>", Value(12)},
        {"<integer>abc</integer>", Value(0)},
        {"<integer/>", Value(0)},
        {"<real>2.5</real>", Value(2.5)},
        {"<real>1</real>", Value(1.0)},
        {"<real>-1e3</real>", Value(-1000.0)},
        {"<real>0.1</real>", Value(0.1)},
        {"<real/>", Value(0.0)},
    };
    for (const Case& row : table) {
        EXPECT_EQ(readElement(row.element), row.expected) << row.element;
    }
}

TEST(PropertyListTest, StringsAreKeptAsWritten) {
    struct Case {
        std::string element;
        std::string expected;
    };
    // White space is content here, even when it is the whole string, and text on both sides of a
    // comment or a CDATA section is joined into one value. Format marks such as %i pass through
    // untouched.
    const std::vector<Case> table = {
        {"<string>Level %i</string>", "Level %i"},
        {"<string>  two  spaces  </string>", "  two  spaces  "},
        {"<string> </string>", " "},
        {"<string/>", ""},
        {"<string>a &amp; b &lt;c&gt;</string>", "a & b <c>"},
        {"<string><![CDATA[<raw>]]> tail</string>", "<raw> tail"},
        {"<string>line\nbreak</string>", "line\nbreak"},
        {"<string>Привет, 日本</string>", "Привет, 日本"},
        {"<string>a<!-- note -->b</string>", "ab"},
    };
    for (const Case& row : table) {
        const Value value = readElement(row.element);
        // The type is checked as well as the text, so an empty string element has to be a String
        // and not a null value.
        EXPECT_EQ(value.getType(), Value::Type::String) << row.element;
        EXPECT_EQ(value.asString(), row.expected) << row.element;
    }

    const ValueMap keys = PropertyList::parseValueMap(
        plist("<dict><key> padded key </key><integer>1</integer><key/><integer>2</integer></dict>"),
        "test");
    // Keys follow the same rule as strings: the padding stays, and an empty key element is a
    // usable key with an empty name.
    EXPECT_EQ(Value(keys), Value(ValueMap{{" padded key ", Value(1)}, {"", Value(2)}}));
}

TEST(PropertyListTest, ToleratesOddDictionariesAndUnknownElements) {
    LogCapture capture;
    // The key lonely is followed by another key and so gets no value, and the string without a key
    // is skipped. The second a replaces the first, giving 2. Unknown elements and data vanish,
    // inside the array too, which leaves only 3 in b.
    const std::string text = plist(R"(<dict>
    <key>lonely</key>
    <key>a</key><integer>1</integer>
    <string>no key</string>
    <key>a</key><integer>2</integer>
    <key>unknown</key><color>red</color>
    <key>b</key><array><foo/><integer>3</integer><key>x</key><data>AA==</data></array>
    <!-- a comment -->
    <key>trailing</key>
</dict>)");
    const ValueMap expected = {
        {"a", Value(2)},
        {"b", Value(ValueVector{Value(3)})},
    };
    EXPECT_EQ(Value(PropertyList::parseValueMap(text, "odd.plist")), Value(expected));
    EXPECT_TRUE(capture.lines().empty());
}

TEST(PropertyListTest, AcceptsARootWithoutThePlistWrapper) {
    EXPECT_EQ(Value(PropertyList::parseValueVector("<array><string>x</string></array>", "t")),
              Value(ValueVector{Value("x")}));
    // The general parse accepts a root that is neither a dictionary nor an array.
    EXPECT_EQ(PropertyList::parse(plist("<string>alone</string>"), "t"), Value("alone"));
    // A byte-order mark and surrounding white space are fine.
    EXPECT_EQ(Value(PropertyList::parseValueMap("\xEF\xBB\xBF\n<dict/>\n", "t")),
              Value(ValueMap{}));
}

TEST(PropertyListTest, ReadsNestingUpToTheLimit) {
    LogCapture capture;
    // Exactly kMaxDepth arrays still read; the table in the next test shows that one more fails.
    const Value deepest = PropertyList::parse(nestedArrays(PropertyList::kMaxDepth), "deep");
    EXPECT_EQ(deepest.getType(), Value::Type::Vector);
    EXPECT_TRUE(capture.lines().empty());
}

TEST(PropertyListTest, BadInputGivesAnEmptyResultAndOneWarning) {
    // Chooses the entry point for a row: the two typed readers must return an empty container, the
    // general one a null value.
    enum class Want { Map, Vector, Any };
    struct Case {
        const char* label;
        std::string text;
        Want want;
        std::string warningPart;
    };
    const std::vector<Case> table = {
        {"unclosed", plist("<dict><key>a</key><integer>1</integer>"), Want::Map, "line 5"},
        {"mismatched", "<plist>\n<dict>\n</array>\n</plist>", Want::Map, "line 3"},
        {"empty file", "", Want::Vector, "line 1"},
        {"not xml", "just text", Want::Map, "line 1"},
        {"binary form", std::string("bplist00\xD1\x01\x02", 11), Want::Map, "binary form"},
        {"embedded nul", std::string("<dict>\0</dict>", 14), Want::Map, "line 1"},
        {"array for map", plist("<array/>"), Want::Map, "root is <array>, expected <dict>"},
        {"map for array", plist("<dict/>"), Want::Vector, "root is <dict>, expected <array>"},
        {"string for map", plist("<string>x</string>"), Want::Map, "root is <string>"},
        {"no root", "<plist version=\"1.0\"></plist>", Want::Vector, "no root element"},
        {"unknown root", plist("<color/>"), Want::Any, "root is <color>"},
        {"too deep", nestedArrays(PropertyList::kMaxDepth + 1), Want::Vector, "nested deeper"},
        {"far too deep", nestedArrays(100000), Want::Any, "nested deeper"},
        {"deep inside a dict",
         plist("<dict><key>k</key>" + nestedArrays(PropertyList::kMaxDepth) + "</dict>"), Want::Map,
         "nested deeper"},
    };
    for (const Case& row : table) {
        SCOPED_TRACE(row.label);
        // Opened anew for each row, so a warning from an earlier row cannot add to the count.
        LogCapture capture;
        // Only a label for messages, as the text is passed in directly; the warning must quote it.
        const std::string source = std::string("data/") + row.label + ".plist";
        switch (row.want) {
            case Want::Map:
                EXPECT_TRUE(PropertyList::parseValueMap(row.text, source).empty());
                break;
            case Want::Vector:
                EXPECT_TRUE(PropertyList::parseValueVector(row.text, source).empty());
                break;
            case Want::Any:
                EXPECT_TRUE(PropertyList::parse(row.text, source).isNull());
                break;
        }
        const std::vector<std::string> warnings = capture.warnings();
        ASSERT_EQ(warnings.size(), 1u);
        // Together with the check above, this shows that the warning is the only line logged, at
        // whatever level.
        EXPECT_EQ(capture.lines().size(), 1u);
        EXPECT_NE(warnings[0].find("\"" + source + "\""), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find(row.warningPart), std::string::npos) << warnings[0];
    }
}

// One entry of the root, read alone, is what the whole read holds for it, for every way an
// entry can be written, and every failure of the whole read fails it too, with its warning.
TEST(PropertyListTest, OneEntryReadsAsTheWholeListHoldsIt) {
    // Collects the awkward cases: a repeated key, a key whose second value is data, a value
    // without a key, and a key without a value. The expected results are not written out but taken
    // from the full read.
    const std::string entries =
        "<key>en</key><dict><key>hi</key><string>Hello</string></dict>"
        "<key>fr</key><dict><key>hi</key><string>Salut</string></dict>"
        "<key>twice</key><string>first</string><key>twice</key><string>second</string>"
        "<key>data later</key><integer>4</integer><key>data later</key><data>AA==</data>"
        "<string>without a key</string>"
        "<key>no value</key>";
    // The second text puts kMaxDepth arrays inside the dictionary, one level too deep, so even its
    // sound entries must fail. The third has one array fewer and just fits. The last two fail by
    // having an array as root and by ending too early.
    const std::vector<std::string> texts = {
        plist("<dict>" + entries + "</dict>"),
        plist("<dict>" + entries + "<key>deep</key>" + nestedArrays(PropertyList::kMaxDepth) +
              "</dict>"),
        plist("<dict>" + entries + "<key>just deep enough</key>" +
              nestedArrays(PropertyList::kMaxDepth - 1) + "</dict>"),
        plist("<array><string>en</string></array>"),
        "<dict><key>en</key>",
    };
    for (const std::string& text : texts) {
        // The key hi occurs only inside the nested dictionaries, so finding it would mean that the
        // search had left the root level.
        for (const std::string key :
             {"en", "fr", "twice", "data later", "no value", "missing", "hi"}) {
            // The long texts share their beginning, so the trace shows only their last 80
            // characters.
            SCOPED_TRACE(text.substr(text.size() > 300 ? text.size() - 80 : 0) + " / " + key);
            ValueMap expected;
            std::vector<std::string> wholeWarnings;
            {
                // Closed at the end of this block, before the second capture opens, which keeps
                // the warnings of the two reads apart.
                LogCapture whole;
                const ValueMap all = PropertyList::parseValueMap(text, "Languages.plist");
                if (const auto found = all.find(key); found != all.end()) {
                    // Left empty when the key is absent or the whole read failed, and the
                    // single-entry read must then be empty too.
                    expected.insert(*found);
                }
                wholeWarnings = whole.warnings();
            }
            LogCapture entry;
            EXPECT_EQ(Value(PropertyList::parseValueMapEntry(text, "Languages.plist", key)),
                      Value(expected));
            EXPECT_EQ(entry.warnings(), wholeWarnings);
        }
    }
}

}  // namespace
