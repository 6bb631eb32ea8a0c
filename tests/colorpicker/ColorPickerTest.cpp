// The picker on the car on show: the pointer stays on the wheel, the slider sets
// brightness or glass opacity, the car changes at once, and what the player chose
// (or left as it was) is kept when the page closes.
#include "colorpicker/PickerFixture.h"

#include "garage/colorpicker/PickerColor.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

#include <cmath>

namespace ZantorGames::test {
namespace {

using zd::vec2;
using zd::vec3;
using zd::vec4;

// The wheel's radius in screen pixels: 174 canvas units times the fixture's scale. Drags and
// pointer positions in these tests are measured in pixels, stored positions in wheel radii.
constexpr float kRimPixels = 174 * PickerFixture::kScale;

void expectColor(vec3 got, vec3 want, float tolerance, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], tolerance) << what << " channel " << i;
}

// Gathers the particle systems of the smoke effects on all wheels. Effects without one are
// skipped, so the list can be empty and callers that loop over it should make sure that it is not.
std::vector<zd::ParticleSystem*> smokeOf(zd::CarController& c) {
    std::vector<zd::ParticleSystem*> out;
    for (zd::WheelCollider* w : c.wheels())
        for (auto& fx : w->smokeEffects)
            if (auto* ps = fx->getComponent<zd::ParticleSystem>()) out.push_back(ps);
    return out;
}

class ColorPickerTest : public PickerFixture {};

TEST_F(ColorPickerTest, DragBeyondTheWheelKeepsThePointerOnTheRimTowardTheFinger) {
    openPicker(Enums::Colors::Body);
    // Full brightness, so the colour on the car can be compared with the wheel's own colour
    // without scaling.
    setSlider(1);
    vec2 c = wheelCentre();
    for (float degrees : {0.f, 37.f, 90.f, 200.f, 315.f}) {
        float a = glm::radians(degrees);
        vec2 dir(std::cos(a), std::sin(a));
        // 900 pixels lie far outside the wheel, so the pointer has to be pulled back along the
        // line to the centre.
        dragTo(c + dir * 900.0f);
        vec2 p = pointerScreen() - c;
        EXPECT_NEAR(glm::length(p), kRimPixels, 0.01f) << degrees;
        // Two unit vectors have a product of 1 only if they point the same way, so this checks the
        // direction apart from the distance.
        EXPECT_NEAR(glm::dot(glm::normalize(p), dir), 1, 1e-5f) << degrees;
        // On the rim the colour is the fully saturated hue of that direction, on the car at once.
        expectColor(vec3(body(car).bodyColorMaterial->color), wheelColorAt(dir * 0.99f), 0.04f, "rim colour");
    }
    // Inside the wheel the pointer goes where the finger is.
    dragTo(c + vec2(40, -25));
    // Inside the rim the offset from the centre is kept as it is, without scaling or snapping.
    EXPECT_NEAR(pointerScreen().x, c.x + 40, 0.01f);
    EXPECT_NEAR(pointerScreen().y, c.y - 25, 0.01f);
}

TEST_F(ColorPickerTest, SmallerWheelClampsAtItsRimButTheGlassKeepsItsFixedReach) {
    struct Case {
        Enums::Colors slot;
        float reach; ///< canvas units
    };
    // The wheel is opened at size 200. The caliper's pointer stops at half of that, 100, while the
    // glass still reaches 174, beyond the edge of the smaller wheel.
    for (Case c : {Case{Enums::Colors::Caliper, 100}, Case{Enums::Colors::Glass, 174}}) {
        openPicker(c.slot, 200);
        dragTo(wheelCentre() + vec2(0, -900));
        EXPECT_NEAR(glm::length(pointerScreen() - wheelCentre()), c.reach * kScale, 0.01f) << int(c.slot);
        // Closes the page so that the next slot opens afresh with its own limit.
        page->setActive(false);
    }
}

TEST_F(ColorPickerTest, ScriptedDragOnTheWheelMovesThePointer) {
    openPicker(Enums::Colors::Body);
    vec2 c = wheelCentre();
    auto* events = zd::EventSystem::current();
    events->readInput = false;
    // A drag of 400 straight along y ends beyond the rim, so the pointer has to stop on the rim
    // with x unchanged.
    ASSERT_TRUE(events->drag("picker", {0, 400}).ok());
    EXPECT_NEAR(glm::length(pointerScreen() - c), kRimPixels, 0.01f);
    EXPECT_NEAR(pointerScreen().x, c.x, 0.01f);
    EXPECT_GT(pointerScreen().y, c.y);
}

TEST_F(ColorPickerTest, MinimumSliderGivesAnAlmostBlackButNeverBlackBody) {
    openPicker(Enums::Colors::Body);
    // Seven tenths of the way to the rim along x, in the red part of the wheel.
    dragTo(wheelCentre() + vec2(kRimPixels * 0.7f, 0));
    setSlider(0); // clamped to the slider's minimum
    EXPECT_FLOAT_EQ(picker->m_SliderValue->value(), ar_colorPicker::kSliderMin);
    vec4 shownColor = body(car).bodyColorMaterial->color;
    // The brightest channel stands for the brightness. It must stay above zero, as pure black
    // would look the same for each hue.
    float brightest = std::max({shownColor.r, shownColor.g, shownColor.b});
    EXPECT_GT(brightest, 0);
    // The slider scales a wheel colour whose channels reach at most 1, so none may exceed the
    // slider's minimum. The extra thousandth is for rounding.
    EXPECT_LE(brightest, ar_colorPicker::kSliderMin * 1.001f);
    EXPECT_FLOAT_EQ(shownColor.a, 1);
    // Hue survives the near-black: brightening again brings back the red.
    setSlider(1);
    // The colour is worked out again from the pointer and the slider, not from the dark colour on
    // the car, so nothing was lost.
    expectColor(vec3(body(car).bodyColorMaterial->color), wheelColorAt({0.7f, 0}), 0.04f, "brightened");
}

TEST_F(ColorPickerTest, GlassOpacityIsTheSliderAndItsTintTheWheel) {
    openPicker(Enums::Colors::Glass);
    dragTo(wheelCentre() + vec2(0, kRimPixels * 0.5f));
    // For glass the slider goes into alpha alone. At 0.3 the glass has alpha 0.3 and the full
    // wheel tint, where a body colour would have been darkened to three tenths.
    for (float v : {ar_colorPicker::kSliderMin, 0.3f, 0.75f, 1.f}) {
        setSlider(v);
        vec4 glass = body(car).windowGlassMaterial->color;
        EXPECT_FLOAT_EQ(glass.a, v);
        expectColor(vec3(glass), wheelColorAt({0, 0.5f}), 0.04f, "glass tint");
    }
}

// Runs once for each slot whose slider means brightness. Glass is left out because its alpha is
// the slider.
class OpaqueSlots : public PickerFixture, public ::testing::WithParamInterface<Enums::Colors> {};

TEST_P(OpaqueSlots, ColourIsOpaqueWhateverWasStored) {
    Enums::Colors slot = GetParam();
    // A stored alpha of 0.3 is planted first, to show that it is not carried over into the new
    // colour.
    shown().setCarSpecificColor(slot, vec4(0.2f, 0.4f, 0.6f, 0.3f));
    openPicker(slot);
    dragTo(wheelCentre() + vec2(-kRimPixels * 0.4f, kRimPixels * 0.4f));
    setSlider(0.6f);
    EXPECT_FLOAT_EQ(picker->newColor.a, 1);
    closePicker();
    // Checked again after closing, since the stored value is what the car gets next time.
    EXPECT_FLOAT_EQ(shown().getCarSpecificColor(slot).a, 1);
}

INSTANTIATE_TEST_SUITE_P(BodyCaliperDisk, OpaqueSlots,
                         ::testing::Values(Enums::Colors::Body, Enums::Colors::Caliper, Enums::Colors::Disk));

TEST_F(ColorPickerTest, LeavingUntouchedStoresTheColourOfTheRestoredPointerAndSlider) {
    CarData& data = shown();
    // The stored green, the pointer and the slider disagree on purpose, which shows which of them
    // wins on closing.
    data.setCarSpecificColor(Enums::Colors::Body, vec4(0.1f, 0.9f, 0.1f, 1)); // not what the pointer shows
    // Given in wheel radii, so it means the same place on a wheel of another size.
    data.setColorPickerPointerPosition(Enums::Colors::Body, {-0.3f, 0.5f});
    data.setColorPickerSliderPointerPosition(Enums::Colors::Body, 0.6f);

    openPicker(Enums::Colors::Body);
    EXPECT_FLOAT_EQ(picker->m_SliderValue->value(), 0.6f);
    closePicker();

    vec4 stored = data.getCarSpecificColor(Enums::Colors::Body);
    // The wheel colour at the restored place times the slider's 0.6 replaces the green, even
    // though nobody touched the page.
    expectColor(vec3(stored), wheelColorAt({-0.3f, 0.5f}) * 0.6f, 0.03f, "stored");
    EXPECT_FLOAT_EQ(stored.a, 1);
    // Compared exactly: opening and closing must not shift the stored position through the
    // conversion to pixels and back, or it would creep with each visit.
    EXPECT_EQ(data.getColorPickerPointerPosition(Enums::Colors::Body), vec2(-0.3f, 0.5f));
    EXPECT_FLOAT_EQ(data.getColorPickerSliderPointerPosition(Enums::Colors::Body), 0.6f);
}

TEST_F(ColorPickerTest, ClosingStoresTheChosenColourAndBothPositions) {
    openPicker(Enums::Colors::Glass);
    dragTo(wheelCentre() + vec2(kRimPixels * 0.25f, -kRimPixels * 0.5f));
    setSlider(0.4f);
    // Copied before closing, so the stored colour is compared with what the player last saw.
    vec4 chosen = picker->newColor;
    closePicker();

    CarData& data = shown();
    EXPECT_EQ(data.getCarSpecificColor(Enums::Colors::Glass), chosen);
    EXPECT_FLOAT_EQ(chosen.a, 0.4f);
    vec2 at = data.getColorPickerPointerPosition(Enums::Colors::Glass);
    EXPECT_NEAR(at.x, 0.25f, 1e-4f); // in wheel radii
    // Dragging by half a rim radius along negative y must come back as -0.5, with the sign kept.
    EXPECT_NEAR(at.y, -0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(data.getColorPickerSliderPointerPosition(Enums::Colors::Glass), 0.4f);

    // Reopening restores the pointer and the slider, and closing without a touch keeps the colour.
    page->setActive(true);
    // One frame runs after reopening, before the restored pointer is read.
    engine.step();
    EXPECT_NEAR(glm::distance(pointerScreen(), wheelCentre() + vec2(kRimPixels * 0.25f, -kRimPixels * 0.5f)), 0, 0.01f);
    EXPECT_FLOAT_EQ(picker->m_SliderValue->value(), 0.4f);
    closePicker();
    vec4 again = data.getCarSpecificColor(Enums::Colors::Glass);
    // The colour is calculated afresh from the restored pointer and slider, so the last digits may
    // differ.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(again[i], chosen[i], 1e-5f);
}

TEST_F(ColorPickerTest, SliderIsDeafOnceThePickerIsClosed) {
    openPicker(Enums::Colors::Body);
    setSlider(0.8f);
    closePicker();
    vec4 before = body(car).bodyColorMaterial->color;
    // The slider still exists after closing and can still change its value; neither the car nor
    // the store may follow it.
    setSlider(0.1f);
    EXPECT_EQ(body(car).bodyColorMaterial->color, before);
    // 0.8 was the value at the time of closing, and the later 0.1 must not replace it.
    EXPECT_FLOAT_EQ(shown().getColorPickerSliderPointerPosition(Enums::Colors::Body), 0.8f);
}

TEST_F(ColorPickerTest, OpenPickerKeepsTheShownCarStill) {
    // Switched on first, so finding it off below is the picker's doing and not the default.
    controller(car).engineRunning = true;
    openPicker(Enums::Colors::Caliper);
    EXPECT_FALSE(controller(car).engineRunning);
    EXPECT_FALSE(controller(car).canControl);
}

TEST_F(ColorPickerTest, DiskPickerShowsTyreSmokeInTheDiskColourUntilClosed) {
    auto smoke = smokeOf(controller(car));
    // With an empty list the loops below would pass without checking anything.
    ASSERT_FALSE(smoke.empty());
    // The smoke has to be off beforehand, otherwise seeing it on later would say nothing about the
    // picker.
    for (auto* ps : smoke) EXPECT_FALSE(ps->emitting);

    openPicker(Enums::Colors::Disk);
    dragTo(wheelCentre() + vec2(0, -kRimPixels));
    setSlider(1);
    // A few frames let the smoke take up the colour after the last drag and slider change.
    engine.runFrames(5);
    // Only the three colour channels are compared; alpha is dropped here.
    vec3 disk(picker->newColor);
    for (auto* ps : smoke) {
        EXPECT_TRUE(ps->emitting);
        expectColor(vec3(ps->startColor), disk, 1e-5f, "smoke");
    }
    closePicker();
    // The smoke belongs to the car and not to the page, so closing has to switch it off or it
    // would go on in the garage.
    for (auto* ps : smoke) EXPECT_FALSE(ps->emitting);
}

TEST_F(ColorPickerTest, BodyPickerLeavesTheSmokeOff) {
    openPicker(Enums::Colors::Body);
    engine.runFrames(2);
    // The counterpart to the disk test: changing the body colour has nothing to do with the tyres,
    // so no effect may start.
    for (auto* ps : smokeOf(controller(car))) EXPECT_FALSE(ps->emitting);
}

} // namespace
} // namespace ZantorGames::test
