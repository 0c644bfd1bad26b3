#pragma once

#include <string>

// Starts the level `name` as a run does, through the loading screen's level branch: the current
// level number becomes the first slot of the run that plays it (of the kids-mode run in kids
// mode), and the loading screen builds and loads it. Outside kids mode the run starts afresh
// (its full time pool), so that the level is playable whatever the profile held. Call it after
// the game's launch; the scene change applies on the next frame.
//
// False, with what went wrong and the levels that can be started, when it cannot be: a name
// the catalogue lacks, a catalogue level this program cannot build, a run with no slot that plays it.
bool startLevelThroughLoadingScreen(const std::string& name, std::string& error);
