#pragma once

namespace content {

class Options;

// One job per generated kind of content; each throws on the first failure.
void runSheets(const Options& options);
void runFlipbooks(const Options& options);
void runFonts(const Options& options);
void runSounds(const Options& options);
void runIntro(const Options& options);

}  // namespace content
