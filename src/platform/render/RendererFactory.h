// Picks the renderer for a run: the null one when headless, else the OpenGL one in
// a window (an error, not a silent fallback, when there is no display or GL).
#pragma once

#include "platform/core/Result.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <memory>

namespace zd {

Result<std::unique_ptr<Renderer>> createRenderer(bool headless, const WindowOptions& window);

} // namespace zd
