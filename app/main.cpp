// The bolo executable: the game in a window, or an automation script without one.
#include "app/CommandLine.h"
#include "app/HeadlessMode.h"
#include "app/WindowMode.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const CommandLineResult parsed =
        parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::cerr << "bolo: " << parsed.error << "\n(bolo --help lists the options)\n";
        return 2;
    }
    const LaunchOptions& options = parsed.options;
    if (options.help) {
        std::cout << usageText();
        return 0;
    }
    return options.headless ? runHeadless(options, std::cout, std::cerr)
                            : runWindowed(options, std::cerr);
}
