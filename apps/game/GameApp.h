// The game process: sets up the engine, the save store and the platform systems
// from the options, registers the content, and runs the frame loop until told to stop.
#pragma once

#include "Options.h"

namespace zd::app {

/// Runs the game; returns the process exit code (0 clean, 1 a failed script expectation or start-up error).
int runGame(const GameOptions& options);

} // namespace zd::app
