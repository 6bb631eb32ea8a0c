/*
 * Opens an SDL window with a GL context and keeps the rest of the program informed about its size
 * and closing. Events reach handleEvent() from outside or through pollEvents(). Resizes and
 * fullscreen switches both end in refreshSize(), which reads the drawable size, updates Screen and
 * then calls onResized. A close request sets a flag and also asks the engine to quit when one
 * exists.
 */
#include "platform/render/Window.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace zd {

Result<std::unique_ptr<Window>> Window::create(const WindowOptions& o) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return Error{std::string("no video: ") + SDL_GetError()};
#ifdef ZD_GLES
    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Window> w(new Window());
    w->_window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                  o.height, flags);
    if (!w->_window) {
        std::string err = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Error{"no window: " + err};
    }
    w->_context = SDL_GL_CreateContext(w->_window);
    if (!w->_context) return Error{std::string("no OpenGL context: ") + SDL_GetError()};
    // The swap interval and glGetString() below act on the current context, so this has to come
    // first.
    SDL_GL_MakeCurrent(w->_window, w->_context);
    // Missing vsync is only logged; the window works without it.
    if (o.vsync && SDL_GL_SetSwapInterval(1) != 0) log::info("vsync not available: {}", SDL_GetError());
    if (!o.vsync) SDL_GL_SetSwapInterval(0);
    w->_fullscreen = o.fullscreen;
    // Gives Screen its first size. Nobody can have set onResized yet, so whoever sets it later
    // must read width() and height() for the starting size.
    w->refreshSize();
    log::info("Window {}x{}, {} ({})", w->_width, w->_height, reinterpret_cast<const char*>(glGetString(GL_RENDERER)),
              reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

Window::~Window() {
    // The context goes before the window it was created for.
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::refreshSize() {
    // Drawable pixels can outnumber window units on a high-DPI display: 1280x720 at a scale of 2
    // is 2560x1440.
    SDL_GL_GetDrawableSize(_window, &_width, &_height);
    Screen::setSize(_width, _height);
    Screen::setFullscreenFlag(_fullscreen);
    if (onResized) onResized(_width, _height);
}

bool Window::handleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) {
        _closeRequested = true;
        if (Engine::exists()) Engine::current().quit();
        return true;
    }
    if (e.type == SDL_WINDOWEVENT && e.window.windowID == SDL_GetWindowID(_window)) {
        // SDL can send both events for one resize, so onResized must cope with being called twice
        // with the same size.
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) refreshSize();
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
            _closeRequested = true;
            if (Engine::exists()) Engine::current().quit();
        }
        // Every event of this window counts as handled, even those that change nothing here.
        return true;
    }
    // Key repeats are left out, or holding F11 would keep flipping the mode.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
        toggleFullscreen();
        return true;
    }
    return false;
}

void Window::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
}

void Window::setFullscreen(bool on) {
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        // _fullscreen keeps its old value on failure, so the next toggle tries the same switch
        // again.
        log::warning("Fullscreen switch failed: {}", SDL_GetError());
        return;
    }
    _fullscreen = on;
    refreshSize();
}

void Window::swap() { SDL_GL_SwapWindow(_window); }

} // namespace zd
