// Renders the car on show beside a body and a disk picker to a PNG, for a look by
// eye: colorpicker_preview OUT.png (needs a display; under Xvfb here).
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "data/GameData.h"
#include "data/PlayerModel.h"
#include "garage/colorpicker/ColorPickerBuilder.h"
#include "garage/colorpicker/ar_colorPicker.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiFactory.h"

#include <cstdio>

using namespace ZantorGames;

namespace {

// Drags to a point given in wheel radii from the centre, x right and y up: length 1 is the rim,
// and longer vectors land outside the wheel. The picker needs its layout before this is called,
// because the target is worked out from its screen rectangle.
void drag(ar_colorPicker& picker, zd::vec2 radii) {
    zd::PointerEventData e;
    e.position = zd::RectTransform::of(picker.gameObject()).screenRect().center() + radii * picker.radius;
    picker.onDrag(e);
}

} // namespace

// Returns 2 when the output path is missing, 1 when the renderer, the assets or the screenshot
// fail, and 0 once the picture is written.
int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUT.png\n", argv[0]);
        return 2;
    }
    // Preferences live in memory for this run. The store is declared before the scope that refers
    // to it, so it is destroyed after it.
    zd::MemoryPreferenceStore store;
    zd::ScopedPrefs scoped{store};
    zd::Engine engine;
    auto renderer = zd::GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
    if (!renderer) {
        std::fprintf(stderr, "no OpenGL: %s\n", renderer.error().c_str());
        return 1;
    }
    // The engine takes ownership of the renderer. The pointer kept here is only borrowed for the
    // screenshot at the end.
    auto* gl = engine.addSystem(std::move(*renderer));
    if (auto r = registerDataAssets(engine.resources(), ZD_ASSET_DIR); !r.ok()) return 1;
    if (auto r = zd::content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR); !r.ok()) return 1;

    auto* cam = zd::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<zd::Camera>();
    cam->transform().setPosition({4.5f, 2.2f, -4.5f});
    cam->transform().lookAt({0, 0.6f, 0});
    auto* sun = zd::GameObject::create("Sun");
    auto* light = sun->addComponent<zd::Light>();
    light->type = zd::LightType::Directional;
    // The sun is never moved from the origin, so the target point doubles as the light's
    // direction, mostly downwards.
    sun->transform().lookAt(zd::vec3(-0.4f, -1, 0.6f));

    std::string path = "Vehicles/" + std::string(nameOf(PlayerModel::instance().selectedCar()));
    engine.resources().instantiate(path, {0, 0.5f, 0}, zd::quat(1, 0, 0, 0));
    engine.runFrames(5);

    zd::Canvas* canvas = zd::ui::createCanvas();
    auto* body = ui::createColorPicker("bodyColorPicker", &canvas->gameObject(), Enums::Colors::Body, {0, 0.5f}, {40, 0});
    auto* disk = ui::createColorPicker("diskColorPicker", &canvas->gameObject(), Enums::Colors::Disk, {1, 0.5f}, {-40, 0});
    // The new pickers get a step before the drags, which read their screen rectangles.
    engine.step();
    // The length is about 0.93, just inside the rim, so this picks a strongly saturated colour.
    drag(*body, {0.55f, 0.75f});
    body->m_SliderValue->setValue(0.9f);
    drag(*disk, {2, -0.2f}); // beyond the rim: the pointer stays on it
    disk->m_SliderValue->setValue(0.8f);
    engine.runFrames(60);

    if (auto r = gl->saveScreenshot(argv[1]); !r.ok()) {
        std::fprintf(stderr, "%s\n", r.error().c_str());
        return 1;
    }
    return 0;
}
