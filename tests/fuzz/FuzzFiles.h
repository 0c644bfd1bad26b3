#pragma once

#include <string>

namespace fuzz_support {

// A directory of this process for the files one input is written to, made on first use in a
// memory-backed place where there is one (flushes sync every file), removed at exit.
const std::string& scratchDirectory();
// Writes the bytes as they are, without syncing: the input of one run.
void writeFile(const std::string& path, const std::string& bytes);
// The whole file, or "" when it cannot be read.
std::string readFile(const std::string& path);
// The scratch directory emptied for the next input, with the engine's log lines counted
// instead of printed.
const std::string& freshScratchDirectory();
// The names in the directory, sorted.
std::string listing(const std::string& path);
// The warnings logged since the process started.
int warningsLogged();

}  // namespace fuzz_support
