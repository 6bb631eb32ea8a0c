// Renders the sample scene through the OpenGL renderer on a hidden window and
// checks what the picture must show: sky above, lit and shadowed ground, text.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/sample/UiSampleScene.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace zd {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> px;
    vec3 at(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        const uint8_t* p = &px[(size_t(y) * width + x) * 4];
        return vec3(p[0], p[1], p[2]) / 255.0f;
    }
    /// Mean colour of a square around a point.
    vec3 mean(vec2 c, int half = 3) const {
        vec3 sum(0);
        int n = 0;
        for (int y = -half; y <= half; ++y)
            for (int x = -half; x <= half; ++x, ++n) sum += at(int(c.x) + x, int(c.y) + y);
        return sum / float(n);
    }
};

float luminance(vec3 c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

class SampleSceneRender : public ::testing::Test {
protected:
    void SetUp() override {
        auto r = GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
        if (!r) GTEST_SKIP() << "no OpenGL here: " << r.error();
        renderer = engine.addSystem(std::move(*r));
        QualitySettings::setLevel(3);
        buildUiSampleScene();
        engine.runFrames(30); // particles under way
    }
    Picture grab() {
        Picture p;
        p.px = renderer->readPixels(p.width, p.height);
        return p;
    }
    Engine engine;
    GlRenderer* renderer = nullptr;
};

TEST_F(SampleSceneRender, ShowsSkyShadowsAndText) {
    Picture pic = grab();
    ASSERT_EQ(pic.width, 1280);
    ASSERT_EQ(pic.height, 720);
    std::filesystem::path out = std::filesystem::path(ZD_BINARY_DIR) / "ui_sample.png";
    ASSERT_TRUE(renderer->saveScreenshot(out.string()).ok());
    EXPECT_TRUE(std::filesystem::file_size(out) > 10000);

    // Sky: the top of the screen right of the colour wheel is bluish.
    vec3 sky = pic.mean({900, 700});
    EXPECT_GT(sky.b, sky.r + 0.1f) << "sky " << sky.r << " " << sky.g << " " << sky.b;

    // Ground behind the tall box along the sun's direction is darker than open ground beside it.
    Camera* cam = Camera::main();
    GameObject* caster = GameObject::find("ShadowCaster");
    ASSERT_TRUE(cam && caster);
    vec3 sunDir = Light::sun()->transform().forward();
    vec3 mid = caster->transform().position(); // 1.5 m up, half way up the box
    vec3 shadowPoint = mid + sunDir * (-mid.y / sunDir.y);
    vec3 litPoint = shadowPoint + glm::normalize(glm::cross(sunDir, axis::up)) * 4.0f;
    vec2 sp = vec2(cam->worldToScreenPoint(shadowPoint)), lp = vec2(cam->worldToScreenPoint(litPoint));
    float shadowed = luminance(pic.mean(sp)), lit = luminance(pic.mean(lp));
    EXPECT_LT(shadowed, lit * 0.8f) << "shadow " << shadowed << " lit " << lit;

    // Title text: dark glyph pixels on the light panel.
    UiRect title = RectTransform::of(*GameObject::find("titleText")).screenRect();
    int dark = 0, light = 0;
    for (int y = int(title.min.y); y < int(title.max().y); ++y)
        for (int x = int(title.min.x); x < int(title.max().x); ++x) {
            float l = luminance(pic.at(x, y));
            dark += l < 0.3f;
            light += l > 0.8f;
        }
    EXPECT_GT(dark, 300);
    EXPECT_GT(light, dark);
}

TEST_F(SampleSceneRender, BatchesAndReportsStats) {
    const RenderStats& s = renderer->stats();
    EXPECT_GT(s.drawCalls, 5);
    EXPECT_LT(s.drawCalls, 150);
    EXPECT_GT(s.visibleObjects, 20); // the cones count one each
    EXPECT_GT(s.particles, 0);
    EXPECT_GT(s.cpuMs, 0.0);
    EXPECT_NE(s.line().find("draw calls"), std::string::npos);

    // Quality switches at run time: the 3-D part renders smaller, the frame keeps the window size.
    QualitySettings::setLevel(1);
    engine.step();
    int w = 0, h = 0;
    renderer->readPixels(w, h);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(renderer->lastFrame().renderScale, QualitySettings::settingsFor(1).renderScale);
    EXPECT_EQ(renderer->lastFrame().sun.shadowResolution, QualitySettings::settingsFor(1).shadowResolution);
}

TEST_F(SampleSceneRender, LowAndHighQualityLookDifferent) {
    QualitySettings::setLevel(1);
    engine.runFrames(2);
    Picture low = grab();
    QualitySettings::setLevel(3);
    engine.runFrames(2);
    Picture high = grab();
    ASSERT_EQ(low.px.size(), high.px.size());
    // Low draws the scene at a lower resolution, with a coarser shadow map and no edge
    // smoothing: a share of the picture a player can see changes.
    int changed = 0;
    for (int y = 1; y < high.height; y += 2)
        for (int x = 1; x < high.width; x += 2) changed += glm::length(low.at(x, y) - high.at(x, y)) > 0.06f;
    EXPECT_GT(changed, high.width * high.height / 4 / 200) << "Low and High differ in under half a percent";
    EXPECT_GT(QualitySettings::settingsFor(3).msaaSamples, 0);
}

} // namespace
} // namespace zd

namespace zd {
namespace {

TEST(GlWindow, ResizeAndF11UpdateTheScreen) {
    Engine engine;
    auto r = GlRenderer::create({.width = 640, .height = 480, .hidden = true, .vsync = false});
    if (!r) GTEST_SKIP() << "no OpenGL here: " << r.error();
    GlRenderer* renderer = engine.addSystem(std::move(*r));
    Window& w = renderer->window();
    EXPECT_EQ(Screen::width(), 640);
    glm::ivec2 reported(0);
    w.onResized = [&](int x, int y) { reported = {x, y}; };
    SDL_SetWindowSize(w.sdlWindow(), 800, 500);
    for (int i = 0; i < 20 && Screen::width() != 800; ++i) {
        SDL_Delay(10);
        w.pollEvents();
    }
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 500);
    EXPECT_EQ(reported, glm::ivec2(800, 500));
    engine.step();
    int pw = 0, ph = 0;
    renderer->readPixels(pw, ph);
    EXPECT_EQ(pw, 800) << "the frame follows the new size";

    SDL_Event f11{};
    f11.type = SDL_KEYDOWN;
    f11.key.keysym.sym = SDLK_F11;
    EXPECT_TRUE(w.handleEvent(f11));
    EXPECT_TRUE(w.fullscreen());
    EXPECT_TRUE(w.handleEvent(f11));
    EXPECT_FALSE(w.fullscreen());

    // Through the input system, which owns the event queue, as the game wires it.
    Input::system().addEventListener([&w](const SDL_Event& e) { w.handleEvent(e); });
    SDL_Event pushed{};
    pushed.type = SDL_KEYDOWN;
    pushed.key.keysym.sym = SDLK_F11;
    pushed.key.windowID = SDL_GetWindowID(w.sdlWindow());
    SDL_PushEvent(&pushed);
    engine.step();
    EXPECT_TRUE(w.fullscreen());
    w.setFullscreen(false);
    EXPECT_EQ(Input::screenSize(), vec2(float(Screen::width()), float(Screen::height())));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    w.handleEvent(quit);
    EXPECT_TRUE(engine.quitRequested());
}

} // namespace
} // namespace zd
