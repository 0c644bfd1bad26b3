// screenshot_check A.png B.png ...: every picture shows something (more than one colour), and
// each differs from the one before it. Prints what it found; exits 1 when a check fails.
#include "engine/media/Image.h"

#include <cstdio>
#include <set>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: screenshot_check A.png [B.png ...]\n");
        return 2;
    }
    std::vector<unsigned char> previous;
    bool ok = true;
    for (int i = 1; i < argc; ++i) {
        eng::Image image;
        // An unreadable picture ends the run at once, while a blank or repeated one only clears
        // ok, so the pictures after it are still reported.
        if (!image.initWithImageFile(argv[i])) {
            std::fprintf(stderr, "%s: not a readable picture\n", argv[i]);
            return 1;
        }
        const std::vector<unsigned char>& rgba = image.getData();
        std::set<unsigned> colours;
        // The bound p + 3 < size keeps an incomplete last pixel from being read past the end. Two
        // colours settle the check, so counting stops at 1000.
        for (std::size_t p = 0; p + 3 < rgba.size() && colours.size() < 1000; p += 4) {
            // Packs red, green and blue into one number: 1, 2, 3 becomes 0x010203. Alpha is left
            // out, so pixels that differ only there count as one colour.
            colours.insert(static_cast<unsigned>(rgba[p]) << 16 |
                           static_cast<unsigned>(rgba[p + 1]) << 8 | rgba[p + 2]);
        }
        std::printf("%s: %dx%d, %zu%s colours\n", argv[i], image.getWidth(), image.getHeight(),
                    colours.size(), colours.size() >= 1000 ? "+" : "");
        if (colours.size() < 2) {
            std::fprintf(stderr, "%s is blank: one colour only\n", argv[i]);
            ok = false;
        }
        if (i > 1 && rgba == previous) {
            std::fprintf(stderr, "%s shows the same as %s\n", argv[i], argv[i - 1]);
            ok = false;
        }
        // Copied, because rgba refers to an image that ends with this turn of the loop.
        previous = rgba;
    }
    return ok ? 0 : 1;
}
