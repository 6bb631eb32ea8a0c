// The game's SDL window with its OpenGL (or OpenGL ES) context: size option,
// resizing, fullscreen (F11 toggles), vsync. The input system owns event polling and
// forwards raw events to handleEvent(); pollEvents() serves programs without one.
#pragma once

#include "platform/core/Result.h"

#include <functional>
#include <memory>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace zd {

struct WindowOptions {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool hidden = false; ///< offscreen work: tests, benchmarks, screenshots
    bool vsync = true;
    std::string title = "Zantor Drive";
};

class Window {
public:
    /// Fails cleanly (no display, no GL 3.3 / ES 3.0) so callers can fall back or skip.
    static Result<std::unique_ptr<Window>> create(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Resize, close and F11; returns true when the event was the window's.
    bool handleEvent(const SDL_Event& e);
    /// Polls and handles every pending event itself (only where no input system runs).
    void pollEvents();
    void setFullscreen(bool on);
    bool fullscreen() const { return _fullscreen; }
    void toggleFullscreen() { setFullscreen(!_fullscreen); }
    bool closeRequested() const { return _closeRequested; }
    void swap();
    /// Drawable size in pixels.
    int width() const { return _width; }
    int height() const { return _height; }
    SDL_Window* sdlWindow() const { return _window; }
    /// Called with the new drawable size after a resize or fullscreen switch (input wants it too).
    std::function<void(int width, int height)> onResized;

private:
    Window() = default;
    void refreshSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    int _width = 0;
    int _height = 0;
    bool _fullscreen = false;
    bool _closeRequested = false;
};

} // namespace zd
