// Connects an input script to the game: taps and drags reach the UI through the
// input system, expect-text reads the named label, screenshot asks the renderer.
#pragma once

#include "platform/core/Result.h"

#include <string>

namespace zd {
class Engine;
class Renderer;
} // namespace zd

namespace zd::app {

struct ScriptOutcome {
    bool finished = false;
    bool failed = false;
    std::string failure;
};

/// Loads the script and adds its runner; a malformed file is an error naming the line.
Result<void> startScript(Engine& engine, Renderer& renderer, const std::string& path, bool quitWhenDone,
                         ScriptOutcome& outcome);

} // namespace zd::app
