/*
 * Builds the demo scene or the game and hands ownership to the caller; the demo ignores the other
 * arguments and flushes each line, so piped output appears at once.
 */
#include "app/ApplicationFactory.h"

#include "app/DemoApplication.h"
#include "app/DesktopGame.h"

#include <cstdio>

std::unique_ptr<eng::Application> makeApplication(bool demo, bool realTime,
                                                  const std::string& level,
                                                  const DesktopCloud& cloud) {
    if (!demo) {
        return std::make_unique<DesktopGame>(realTime, level, cloud);
    }
    return std::make_unique<DemoApplication>([](const std::string& line) {
        std::puts(line.c_str());
        std::fflush(stdout);
    });
}
