// Any bytes as a binary profile: reading must not crash, and what was read must be written
// as bytes that read back completely and are written the same way again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Value.h"
#include "foundation/ProfileBinaryCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    eng::ValueMap root;
    LL::ProfileBinaryCodec::decode(bytes, root);

    const std::string encoded = LL::ProfileBinaryCodec::encode(root);
    eng::ValueMap again;
    if (!LL::ProfileBinaryCodec::decode(encoded, again)) {
        std::abort();  // the writer wrote a profile its own reader cannot read
    }
    // Compared as bytes: a NaN read from the input never equals itself as a value.
    if (LL::ProfileBinaryCodec::encode(again) != encoded) {
        std::abort();
    }
    return 0;
}
