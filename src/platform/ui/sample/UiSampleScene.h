// A showcase scene for the renderer and the UI: lit, shadowed terrain with a few
// objects, lights and particles, and a menu panel with every control. Used by
// `--scene UiSample`, the screenshot test and the render benchmark.
#pragma once

namespace zd {

class SceneManager;

/// Builds into the scene being built (or the active scene).
void buildUiSampleScene();
/// Registers the scene under "UiSample".
void registerUiSampleScene(SceneManager& scenes);

} // namespace zd
