#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace LL {

// A JNI method signature split into its types, each as the signature writes it: "Z", "I",
// "J", "[B", "Ljava/lang/String;", "Ljava/util/Map;", "[Ljava/lang/Object;", and "V" for a
// result of none.
struct JniSignature {
    std::vector<std::string> parameters;
    std::string result;

    // None for text that is not a method signature.
    static std::optional<JniSignature> parse(std::string_view signature);
};

}  // namespace LL
