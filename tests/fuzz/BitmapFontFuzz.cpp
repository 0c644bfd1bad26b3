// Any bytes as a ".fnt" bitmap font description: reading must not crash or allocate beyond
// what the bytes describe, and a font that is read measures text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/media/BitmapFont.h"
#include "tests/fuzz/EngineFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::prepareEngine();
    const std::vector<unsigned char> bytes(data, data + size);
    {
        eng::BitmapFont font;
        font.initWithData(bytes, "fuzz.fnt");
        if (font.getPageFiles().size() > size) {
            std::abort();  // more pages than the file has bytes
        }
        // The input itself as text: every glyph and kerning pair it names is looked up.
        const eng::TextMetrics metrics =
            font.measure(std::string_view(reinterpret_cast<const char*>(data), size));
        if (font.isEmpty() && metrics.width != 0.0f) {
            std::abort();
        }
    }
    fuzz::endRun();
    return 0;
}
