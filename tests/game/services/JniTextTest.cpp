// The JNI host's pure parts: text in the VM's modified UTF-8, and method signatures.
#include <gtest/gtest.h>

#include <string>

#include "host/HostMethods.h"
#include "host/HostNativeMethods.h"
#include "services/hosts/JniSignature.h"
#include "services/hosts/ModifiedUtf8.h"

namespace game_test {
namespace {

using LL::fromModifiedUtf8;
using LL::toModifiedUtf8;

// Tables of texts are run through the two converters, first with valid text in both directions and
// then with broken bytes, where the last column holds the text expected after a round trip. The
// signature tests then check how a JNI signature is split, what is refused, and that the host's
// own method tables parse.
struct TextCase {
    const char* what;
    std::string utf8;
    std::string modified;
};

TEST(ModifiedUtf8, ConvertsBothWays) {
    // The NUL case passes its length, since a plain literal would end at the zero byte, and its
    // expected literal is split so that the b is not read as a hex digit. U+1F600 becomes the
    // surrogates D83D and DE00, each written as three bytes: ED A0 BD and ED B8 80.
    const TextCase cases[] = {
        {"ascii", "level_start", "level_start"},
        {"empty", "", ""},
        {"Korean, Japanese, Russian (BMP, unchanged)", "김민준 さくら Кирилл",
         "김민준 さくら Кирилл"},
        {"NUL as C0 80", std::string("a\0b", 3),
         "a\xC0\x80"
         "b"},
        {"a character outside the BMP as two surrogates", "\xF0\x9F\x98\x80",
         "\xED\xA0\xBD\xED\xB8\x80"},
        {"the last character", "\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified) << c.what;
        EXPECT_EQ(fromModifiedUtf8(c.modified), c.utf8) << c.what;
    }
}

TEST(ModifiedUtf8, BadBytesReadAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    // One replacement character stands for each bad byte, so the two bytes left of a truncated
    // sequence give two.
    const TextCase cases[] = {
        {"a stray continuation byte", "a\x80z", "a" + replacement + "z"},
        {"a truncated sequence", "a\xE3\x81", "a" + replacement + replacement},
        {"an overlong slash", "\xC0\xAF", replacement + replacement},
        {"an encoded surrogate", "\xED\xA0\x80", replacement + replacement + replacement},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80",
         replacement + replacement + replacement + replacement},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(fromModifiedUtf8(toModifiedUtf8(c.utf8)), c.modified) << c.what;
    }
}

TEST(ModifiedUtf8, LoneSurrogatesFromTheVmReadAsReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    // Here a lone surrogate is one unit of the VM's encoding, so its three bytes give a single
    // replacement, not three as in the UTF-8 input above.
    EXPECT_EQ(fromModifiedUtf8("\xED\xA0\xBD"
                               "a"),
              replacement + "a");
    EXPECT_EQ(fromModifiedUtf8("a\xED\xB8\x80"), "a" + replacement);
    // Four-byte forms are not modified UTF-8.
    EXPECT_EQ(fromModifiedUtf8("\xF0\x9F\x98\x80"),
              replacement + replacement + replacement + replacement);
}

TEST(JniSignature, SplitsTypes) {
    const auto signature =
        LL::JniSignature::parse("(Ljava/lang/String;J[BLjava/util/Map;[Ljava/lang/Object;Z)V");
    ASSERT_TRUE(signature);
    // An array prefix stays with its element type, and a class name runs through its semicolon.
    EXPECT_EQ(signature->parameters,
              (std::vector<std::string>{"Ljava/lang/String;", "J", "[B", "Ljava/util/Map;",
                                        "[Ljava/lang/Object;", "Z"}));
    EXPECT_EQ(signature->result, "V");
    const auto answer = LL::JniSignature::parse("()Ljava/lang/String;");
    ASSERT_TRUE(answer);
    EXPECT_TRUE(answer->parameters.empty());
    EXPECT_EQ(answer->result, "Ljava/lang/String;");
}

TEST(JniSignature, RefusesWhatIsNotASignature) {
    // Among these are void as a parameter or array element, an empty class name, a class without
    // its semicolon, an array without an element and text after the result.
    for (const char* text : {"", "V", "()", "(V)V", "(L;)V", "(Ljava/lang/String)V", "(I)VV",
                             "(Q)V", "([)V", "()[V"}) {
        EXPECT_FALSE(LL::JniSignature::parse(text)) << text;
    }
}

TEST(JniSignature, EveryEntryOfTheHostTablesParses) {
    for (const auto* table : {&LL::HostMethods::all(), &LL::HostNativeMethods::all()}) {
        for (const LL::HostMethod& method : *table) {
            EXPECT_TRUE(LL::JniSignature::parse(method.signature))
                << method.classPath << "." << method.name << method.signature;
        }
    }
}

}  // namespace
}  // namespace game_test
