// Looks at the driving session's screens: starts a free-roam session in a world and
// writes the display after a short drive, the pause panel and the on-foot page.
//   session_preview OUT_DIR [WIDTH HEIGHT [WORLD]]
#include "SessionRig.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/ui/Button.h"

#include <cstdio>
#include <string>

using namespace zd;
using namespace ZantorGames;

namespace {

// Invokes the button's click handlers directly, with no pointer input, then runs three frames so
// the result can show in the next picture. If the object or its Button is not found, nothing is
// clicked but the frames still run.
void tap(Engine& engine, const char* name) {
    if (auto* o = GameObject::find(name))
        if (auto* b = o->getComponent<Button>()) b->onClick.invoke();
    engine.runFrames(3);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: session_preview OUT_DIR [WIDTH HEIGHT [WORLD]]\n");
        return 2;
    }
    const std::string out = argv[1];
    // The size counts only as a pair: with a width alone, argc is 3 and both fall back to 1280 by
    // 720.
    const int width = argc > 3 ? std::stoi(argv[2]) : 1280;
    const int height = argc > 3 ? std::stoi(argv[3]) : 720;
    const std::string world = argc > 4 ? argv[4] : "Desert";

    Engine engine;
    GlRenderer* renderer = bench::SessionRig::addPictureRenderer(engine, width, height);
    if (!renderer) return 1;
    bench::SessionRig rig;
    if (!rig.start(engine, world)) return 1;

    auto shot = [&](const char* what) {
        const std::string file = out + "/session_" + world + "_" + std::to_string(width) + "x" +
                                 std::to_string(height) + "_" + what + ".png";
        if (auto saved = renderer->saveScreenshot(file); !saved) std::fprintf(stderr, "%s\n", saved.error().c_str());
        std::printf("%s  %s\n", file.c_str(), renderer->stats().line().c_str());
    };

    // Two frames are run before the first picture, to catch the loading stage; enterSession below
    // then loads the scene again and waits for the display.
    engine.scenes().loadScene("Game");
    engine.runFrames(2);
    shot("loader");
    bench::SessionRig::enterSession(engine);
    if (auto* pedal = bench::SessionRig::gas()) {
        pedal->press();
        // The pedal stays down through these frames and the picture, so the display is seen with
        // the car under power.
        engine.runFrames(150);
        shot("hud");
        pedal->release();
    }
    tap(engine, "onPause");
    shot("pause");
    // The session is resumed before the walk button is tapped, so the pause does not carry over
    // into the on-foot picture.
    tap(engine, "onResume");
    tap(engine, "onWalk");
    engine.runFrames(30);
    shot("onfoot");
    return 0;
}
