// Brings up the platform systems for a run: input, tween, audio, physics and the
// renderer (a window with OpenGL, or the null renderer when headless).
#pragma once

#include "Options.h"
#include "platform/core/Result.h"

namespace zd {
class Engine;
class Renderer;
} // namespace zd

namespace zd::app {

/// Adds the systems to the engine; an error when a window was asked for and cannot be opened.
Result<Renderer*> startPlatform(Engine& engine, const GameOptions& options);

/// Opens the sound card; slow on some systems (a failing driver probe), so the game calls it after its first frame.
void openSoundDevice();

} // namespace zd::app
