// The bolo executable. Until the game's own application delegate and the desktop window exist,
// it runs the engine's headless demo scene and prints what happens.
#include "app/DemoApplication.h"

#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "engine/testing/Harness.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

namespace {

struct Options {
    double seconds = 4.0;
    bool realTime = true;
};

void printUsage() {
    std::puts(
        "usage: bolo [--headless] [--seconds N] [--fast]\n"
        "  --headless   run without a window (the only mode so far)\n"
        "  --seconds N  simulated seconds to run (default 4)\n"
        "  --fast       do not wait between frames");
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            continue;
        }
        if (arg == "--fast") {
            options.realTime = false;
        } else if (arg == "--seconds" && i + 1 < argc) {
            char* end = nullptr;
            options.seconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || options.seconds <= 0.0 || options.seconds > 3600.0) {
                std::fprintf(stderr, "bolo: --seconds wants a number of seconds up to 3600\n");
                return false;
            }
        } else if (arg == "--help" || arg == "-h") {
            printUsage();
            std::exit(0);
        } else {
            std::fprintf(stderr, "bolo: unknown argument '%s'\n", arg.c_str());
            printUsage();
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        return 2;
    }

    auto application = std::make_unique<DemoApplication>([](const std::string& line) {
        std::puts(line.c_str());
        std::fflush(stdout);
    });
    DemoApplication* demo = application.get();
    eng::testing::Harness harness(std::move(application));
    if (!harness.launch()) {
        std::fprintf(stderr, "bolo: the application did not launch\n");
        return 1;
    }

    const int frames = static_cast<int>(options.seconds * 60.0 + 0.5);
    const auto frameTime = std::chrono::microseconds(16667);
    auto next = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame) {
        if (frame == 75) {
            // A tap on the lily, then one beside it.
            harness.tap(harness.findByName("lily"));
            harness.tap(eng::Vec2(20, 20));
        }
        harness.step();
        if (options.realTime) {
            next += frameTime;
            std::this_thread::sleep_until(next);
        }
    }
    harness.enterBackground();
    harness.enterForeground();
    eng::Director::getInstance()->getScheduler()->unscheduleAllForTarget(demo);
    std::printf("bolo: %d frames, %.2f simulated seconds\n", frames,
                eng::Director::getInstance()->getTotalTime());
    return 0;
}
