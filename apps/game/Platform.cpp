/*
 * Sets up the systems a run needs and hands back its renderer. startPlatform takes one of two
 * paths that meet again at the renderer pointer: headless sizes the screen from the options,
 * windowed opens a window and routes its events. Mixer and clips are registered here, while
 * openSoundDevice opens the device in a separate call.
 */
#include "Platform.h"

#include "platform/audio/AudioSystem.h"
#include "platform/audio/GameAudio.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenSystem.h"

#include <SDL.h>

namespace zd::app {

void openSoundDevice() {
    if (!AudioSystem::get().openDevice()) log::warning("No sound device: playing silently");
}

Result<Renderer*> startPlatform(Engine& engine, const GameOptions& o) {
    // Input first: it polls the devices that everything after it reads this frame.
    InputSystem& input = Input::system();
    if (o.headless) {
        // No window tells the UI its size: lay out for the asked one.
        input.setScreenSize(o.windowWidth, o.windowHeight);
        Screen::setSize(o.windowWidth, o.windowHeight);
    }
    TweenSystem::get();
    PhysicsWorld::install(engine);

    Renderer* renderer = nullptr;
    if (o.headless) {
        renderer = engine.addSystem(std::make_unique<NullRenderer>());
    } else {
        WindowOptions w;
        w.width = o.windowWidth;
        w.height = o.windowHeight;
        w.fullscreen = o.fullscreen;
        auto gl = GlRenderer::create(w);
        // By now input, tween and physics are in place, so a failed start leaves the engine partly
        // set up.
        if (!gl) return Error{"cannot open the game window (" + gl.error() + "); run with --headless where there is no display"};
        GlRenderer* raw = engine.addSystem(std::move(*gl));
        renderer = raw;
        // The listener keeps a bare pointer and a reference, so the renderer and the engine must
        // outlive event delivery.
        input.addEventListener([raw, &engine](const SDL_Event& e) {
            raw->window().handleEvent(e);
            if (raw->window().closeRequested()) engine.quit();
        });
    }
    renderer->setStatsLogging(o.stats);

    AudioSystem::get();
    registerGameMixer(engine.resources());
    registerSynthClips(engine.resources());
    return renderer;
}

} // namespace zd::app
