#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the `bolo` executable was asked to do.
struct LaunchOptions {
    bool help = false;
    // Without a window: runs `scriptFile` through the headless harness.
    bool headless = false;
    // The engine's demo scene instead of the game.
    bool demo = false;
    std::string scriptFile;
    // Without a window: plays this many whole runs with the level solvers (no script).
    int autoplayRuns = 0;
    // Without a window: plays at random for this many frames (no script).
    std::uint64_t monkeyFrames = 0;
    // Replaces the launch time as the seed of the game's random generator.
    std::optional<long> seed;
    // The writable directory (the profile and everything the game saves).
    std::string profileDir;
    // Where the saved games are kept; empty: "cloud" inside the writable directory.
    std::string cloudDir;
    // The device keeps its saves to itself until a launch without it.
    bool cloudOffline = false;
    // The resource root; empty: the "resources" directory beside the executable.
    std::string resourceDir;
    // Where the simulated wall clock of a headless run starts, in seconds since 1970 (UTC).
    std::optional<std::int64_t> clockSeconds;
    // The window's size, or the emulated device's frame in a headless run.
    int width = 1136;
    int height = 640;
    // A level to start straight into.
    std::string level;
    // Window mode only: closes the window after this many seconds of real time.
    double closeAfterSeconds = 0.0;
    // Headless, for the crash tests: SIGKILL at this system call of the durable file writes
    // (0: never), and where each version of a file goes as it is put in place.
    long killAtFileCall = 0;
    std::string fileVersionsDir;
};

struct CommandLineResult {
    LaunchOptions options;
    // Empty when the arguments made sense; else what was wrong with them.
    std::string error;
};

// `arguments` without the program's name. Options take their value as the next argument or
// after '=' ("--seed 7", "--seed=7").
CommandLineResult parseCommandLine(const std::vector<std::string>& arguments);

// What `--help` prints.
std::string usageText();
