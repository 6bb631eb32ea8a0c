/*
 * Builds the back end and returns it as the base type. The headless branch sets the Screen size
 * itself, having no window to do so; otherwise a failed GlRenderer::create() becomes an error that
 * suggests --headless.
 */
#include "platform/render/RendererFactory.h"

#include "platform/render/GlRenderer.h"
#include "platform/render/Screen.h"

namespace zd {

Result<std::unique_ptr<Renderer>> createRenderer(bool headless, const WindowOptions& window) {
    if (headless) {
        Screen::setSize(window.width, window.height); // the UI lays out for the size asked for
        return std::unique_ptr<Renderer>(std::make_unique<NullRenderer>());
    }
    auto gl = GlRenderer::create(window);
    if (!gl) return Error{"cannot open the game window (" + gl.error() + "); use --headless to run without one"};
    return std::unique_ptr<Renderer>(std::move(*gl));
}

} // namespace zd
