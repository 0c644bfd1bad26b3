// Generates the shipped art, fonts, sounds, flipbooks and intro from the manifest.
//
//   bolo_content sheets    --manifest M --root R --set hd|uhd --face TTF [--part i/n]
//   bolo_content flipbooks --manifest M --root R --set hd|uhd --face TTF [--part i/n]
//   bolo_content fonts     --root R --bitmap-face TTF --narrow-face TTF --fallback-faces TTF,TTF
//   bolo_content sounds    --manifest M --root R [--part i/n]
//   bolo_content intro     --root R --face TTF
#include "tools/content/Jobs.h"
#include "tools/content/Options.h"

#include <cstdio>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: bolo_content JOB --option value ...\n");
        return 2;
    }
    const std::string job = argv[1];
    try {
        const content::Options options(argc, argv, 2);
        if (job == "sheets") {
            content::runSheets(options);
        } else if (job == "flipbooks") {
            content::runFlipbooks(options);
        } else if (job == "intro") {
            content::runIntro(options);
        } else if (job == "sounds") {
            content::runSounds(options);
        } else if (job == "fonts") {
            content::runFonts(options);
        } else {
            std::fprintf(stderr, "bolo_content: unknown job \"%s\"\n", job.c_str());
            return 2;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bolo_content %s: %s\n", job.c_str(), error.what());
        return 1;
    }
    return 0;
}
