#pragma once

// Shared set-up of the engine's fuzz targets.
#include <cstddef>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/files/FileUtils.h"

namespace fuzz {

// Warning lines given since the process started.
inline std::size_t& warningCount() {
    static std::size_t count = 0;
    return count;
}

// Bad input warns on nearly every run: the lines are still formatted, counted and dropped. Names
// that the input gives are looked up under a directory that does not exist, so that no file
// of the machine running the fuzzer changes what a run does.
inline void prepareEngine() {
    static const bool prepared = [] {
        eng::setLogHook([](eng::LogLevel level, const std::string&) {
            if (level == eng::LogLevel::Warning) {
                ++warningCount();
            }
        });
        eng::FileUtils::getInstance().setResourceRoot("/nonexistent-fuzz-resources/");
        return true;
    }();
    static_cast<void>(prepared);
}

// Objects the readers autoreleased are gone before the next run, so leaks show per input.
inline void endRun() {
    eng::AutoreleasePool::shared().drain();
}

}  // namespace fuzz
