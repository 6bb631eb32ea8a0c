// Draws the selection screen through the OpenGL renderer and writes pictures to
// the build folder for a look: the chosen figure must stand out from the stage
// behind it, and the screen must change while the spinner turns.
#include "characters/CharacterSceneFixture.h"

#include "garage/characters/CharacterAnimator.h"
#include "garage/characters/ChooseCharacter.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"

#include <filesystem>

namespace ZantorGames::test {
namespace {

// Asks the base fixture for the hidden OpenGL window, the only way to get real pixels to read.
class CharacterPictures : public CharacterSceneFixture {
protected:
    CharacterPictures() : CharacterSceneFixture(true) {}
    void SetUp() override {
        // Skipping here keeps the test body from running, so the helpers below may use gl without
        // checking it.
        if (!gl) GTEST_SKIP() << "no OpenGL here";
        zd::QualitySettings::setLevel(3);
        std::filesystem::create_directories(dir);
    }
    std::string shot(const std::string& name) {
        auto file = dir / (name + ".png");
        EXPECT_TRUE(gl->saveScreenshot(file.string()).ok());
        return file.string();
    }
    // Reads the whole frame and picks one pixel, four bytes each with rows one after another. At
    // width 1280 the point (10, 2) starts at byte (2 * 1280 + 10) * 4 = 10280. The point has to
    // lie inside the picture, and the channels come back as 0 to 255.
    zd::vec3 pixel(zd::vec2 at) {
        int w = 0, h = 0;
        auto px = gl->readPixels(w, h);
        size_t i = (size_t(at.y) * w + size_t(at.x)) * 4;
        return zd::vec3(px[i], px[i + 1], px[i + 2]);
    }
    /// The chosen figure's chest on screen, and the wall beside it.
    std::pair<zd::vec2, zd::vec2> figureAndWall(const std::string& name) {
        auto* figure = zd::GameObject::find(name);
        zd::vec3 p = zd::Camera::main()->worldToScreenPoint(figure->transform().position() + zd::vec3(0, 1.1f, 0));
        // The wall sample sits 190 pixels to the side and 120 along y, far enough to miss the
        // figure but still on the stage. Changing the camera or the window size may move it onto
        // something else.
        return {zd::vec2(p.x, p.y), zd::vec2(p.x + 190, p.y + 120)};
    }
    void expectStandsOut(const std::string& name) {
        auto [figure, wall] = figureAndWall(name);
        // Distance in RGB space: 18 steps in each of the three channels gives about 31 and passes,
        // 17 gives about 29 and fails.
        EXPECT_GT(glm::distance(pixel(figure), pixel(wall)), 30) << name;
    }
    /// Pixels around the screen's centre that differ between two frames.
    static int changed(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int w, int h) {
        // Looks at a square of 120 by 120 pixels, 14400 in all. Both buffers must come from frames
        // of the same w and h, because one index serves both.
        int n = 0;
        for (int y = h / 2 - 60; y < h / 2 + 60; ++y)
            for (int x = w / 2 - 60; x < w / 2 + 60; ++x) {
                size_t i = (size_t(y) * w + x) * 4;
                // Red and green differences are added, so 25 and 16 together count while slight
                // shading noise does not. Blue and alpha are ignored.
                if (std::abs(int(a[i]) - int(b[i])) + std::abs(int(a[i + 1]) - int(b[i + 1])) > 40) ++n;
            }
        return n;
    }
    std::filesystem::path dir = std::filesystem::path(ZD_BINARY_DIR) / "character_pictures";
};

TEST_F(CharacterPictures, TheChosenFigureStandsOutAndTheSpinnerTurns) {
    startIn("ChooseCharacter");
    s.runSeconds(1);
    // The picture is saved before the check, so a failing run still leaves something to look at.
    shot("choose_Nelly");
    expectStandsOut("Nelly");
    for (const char* name : {"Aiko", "Samira"}) {
        // The wait lets the rig finish sliding, since the sample points are computed from where
        // the camera is now.
        EXPECT_EQ(play(std::string("tap ") + name + "\nwait 1\n"), "");
        shot(std::string("choose_") + name);
        expectStandsOut(name);
    }
    EXPECT_EQ(play("tap Choose_character\nwait 0.5\n"), "");
    shot("loading_a");
    int w = 0, h = 0;
    // This also fills w and h, which the comparison below relies on; the window keeps its size in
    // between.
    auto before = gl->readPixels(w, h);
    s.runSeconds(0.25);
    shot("loading_b");
    // More than 50 of the 14400 pixels have to differ after a quarter of a second.
    EXPECT_GT(changed(before, gl->readPixels(w, h), w, h), 50) << "the dot on the ring moved on";
}

TEST_F(CharacterPictures, CloseUpsStandingAndInMidStride) {
    startIn("ChooseCharacter");
    auto* camera = zd::Camera::main();
    for (auto& figure : zd::GameObject::find("CameraRig")->getComponent<ChooseCharacter>()->charArray) {
        const zd::vec3 at = figure->transform().position();
        // The camera goes to the figure's side, about 3.6 units away on the ground and 1.2 up, so
        // the legs are seen in profile.
        camera->transform().setPosition(at + zd::vec3(-3.4f, 1.2f, -1.2f));
        camera->transform().lookAt(at + zd::vec3(0, 0.9f, 0));
        auto* animator = figure->getComponent<CharacterAnimator>();
        // Reset to standing first and given a second to settle, so the still picture shows no
        // trace of a walk.
        animator->setFloat("Vertical", 0);
        s.runSeconds(1);
        shot("stand_" + figure->name());
        animator->setFloat("Vertical", 1);
        s.runSeconds(1.1);
        shot("walk_" + figure->name());
        // The blend has to be nearly complete, or the second picture would show a mix of standing
        // and walking.
        EXPECT_GT(animator->walkBlend(), 0.9f);
    }
}

} // namespace
} // namespace ZantorGames::test
