// The sample scene headless: it builds, draws through the null renderer, and its
// controls work when pressed by name the way a script presses them.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/sample/UiSampleScene.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(SampleScene, RunsHeadlessAndItsControlsRespond) {
    Screen::setSize(1280, 720);
    QualitySettings::setLevel(2);
    Engine engine;
    // The engine takes ownership; the raw pointer is kept for reading results and is valid only
    // while the engine lives.
    auto* renderer = engine.addSystem(std::make_unique<NullRenderer>());
    buildUiSampleScene();
    // Live input is switched off so that only the taps and drags made below reach the controls.
    EventSystem::current()->readInput = false;
    engine.runFrames(10);
    EXPECT_GT(renderer->stats().visibleObjects, 20);
    EXPECT_GT(renderer->lastFrame().overlay.quads.size(), 100u) << "menu and text drawn into the overlay";

    ASSERT_TRUE(EventSystem::current()->tap("LowQuality").ok());
    EXPECT_EQ(QualitySettings::level(), 1);
    // The quality level changes within the tap itself, but the renderer's last frame still has the
    // old scale until another frame is drawn.
    engine.step();
    EXPECT_EQ(renderer->lastFrame().renderScale, QualitySettings::settingsFor(1).renderScale);

    // A long pull to the left, meant to end at the slider's minimum. The label is checked without
    // a frame in between, so it must follow within the drag call.
    ASSERT_TRUE(EventSystem::current()->drag("volumeSlider", {-500, 0}).ok());
    EXPECT_EQ(GameObject::find("volumeSlider")->getComponent<Slider>()->value(), 0);
    EXPECT_EQ(GameObject::find("volumeLabel")->getComponent<Text>()->text, "Volume 0");

    ASSERT_TRUE(EventSystem::current()->tap("car_Dodge").ok());
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), GameObject::find("car_Dodge"));
    // The level is static and outlives this engine, so it is put back for tests that run later in
    // the same process.
    QualitySettings::setLevel(2);
}

} // namespace
} // namespace zd
