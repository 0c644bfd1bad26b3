// Any text as a ".gaf" flipbook descriptor: reading must not crash, and a descriptor that is
// accepted keeps every sequence inside its frames.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/base/Value.h"
#include "engine/files/PropertyList.h"
#include "engine/media/GafAsset.h"
#include "engine/media/SpriteFrame.h"
#include "tests/fuzz/EngineFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareEngine();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const eng::ValueMap descriptor = eng::PropertyList::parseValueMap(text, "fuzz.gaf");
    {
        eng::GafAsset asset;
        if (asset.initWithDictionary(descriptor, "fuzz.gaf")) {
            const std::size_t frames = asset.getFrameCount();
            if (frames == 0 || !(asset.getFps() > 0.0)) {
                std::abort();
            }
            for (const auto& [name, sequence] : asset.getSequences()) {
                if (sequence.start >= sequence.end || sequence.end > frames ||
                    asset.findSequence(name) == nullptr) {
                    std::abort();
                }
            }
            for (std::size_t i = 0; i < frames; ++i) {
                static_cast<void>(asset.getFrame(i));
            }
            if (asset.getFrame(frames) != nullptr) {
                std::abort();  // a frame past the end
            }
        }
    }
    fuzz::endRun();
    return 0;
}
