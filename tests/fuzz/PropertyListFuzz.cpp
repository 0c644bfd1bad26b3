// Any text as an XML property list: reading must not crash, and the three ways of reading agree
// on what the root is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/files/PropertyList.h"
#include "tests/fuzz/EngineFuzz.h"

namespace {

// Reads every leaf the way callers do, so that each conversion of text runs on fuzzed text.
void touch(const eng::Value& value) {
    switch (value.getType()) {
        case eng::Value::Type::Vector:
            for (const eng::Value& element : value.asValueVector()) {
                touch(element);
            }
            break;
        case eng::Value::Type::Map:
            for (const auto& [key, element] : value.asValueMap()) {
                touch(element);
            }
            break;
        default:
            static_cast<void>(value.asInt64());
            static_cast<void>(value.asDouble());
            static_cast<void>(value.asBool());
            static_cast<void>(value.asString());
            break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::Value root = eng::PropertyList::parse(text, "fuzz.plist");
    touch(root);

    const eng::ValueMap map = eng::PropertyList::parseValueMap(text, "fuzz.plist");
    const eng::ValueVector vector = eng::PropertyList::parseValueVector(text, "fuzz.plist");
    const bool isMap = root.getType() == eng::Value::Type::Map;
    const bool isVector = root.getType() == eng::Value::Type::Vector;
    if ((isMap && eng::Value(map) != root) || (!isMap && !map.empty()) ||
        (isVector && eng::Value(vector) != root) || (!isVector && !vector.empty())) {
        std::abort();  // the typed readers disagree with the untyped one
    }
    fuzz::endRun();
    return 0;
}
