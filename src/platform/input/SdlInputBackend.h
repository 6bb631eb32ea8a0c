// Reads SDL's event queue while a window is up: hands every raw event to the
// listeners (the window handles resize, close, F11) and turns the input ones into
// InputEvents. Opens game controllers as they are plugged in, and follows the
// window's size so pointer positions come out in drawable pixels, bottom-left origin.
#pragma once

#include <map>

union SDL_Event;
struct _SDL_GameController;

namespace zd {

class InputSystem;

class SdlInputBackend {
public:
    SdlInputBackend() = default;
    ~SdlInputBackend();
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    /// Does nothing unless SDL's video subsystem is initialised.
    void poll(InputSystem& input);

private:
    void translate(InputSystem& input, const SDL_Event& e);
    void ensureControllers();
    /// Takes the screen and window sizes from the window the events come from.
    void syncWindow(InputSystem& input, unsigned windowId, bool force);

    bool _padsInited = false;
    unsigned _windowId = 0;
    std::map<int, _SDL_GameController*> _pads; ///< by joystick instance id
};

} // namespace zd
