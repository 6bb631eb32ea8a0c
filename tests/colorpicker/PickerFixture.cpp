/*
 * Drives a colour picker without real input: the constructor sets up the screen, canvas and car,
 * openPicker builds the page and picker, and the remaining helpers act on that picker or read its
 * place on screen. Those helpers use the stored page and picker pointers unchecked, so openPicker
 * must come first. A second call to openPicker replaces both pointers.
 */
#include "colorpicker/PickerFixture.h"

#include "garage/colorpicker/ColorPickerBuilder.h"
#include "platform/render/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"

#include <cmath>

namespace ZantorGames::test {

PickerFixture::PickerFixture() {
    zd::Screen::setSize(1920, 1080);
    canvas = zd::ui::createCanvas();
    canvas->scaleMode = zd::CanvasScaleMode::ConstantPixelSize;
    // One canvas unit covers 1.5 pixels, so a wheel 348 units across measures 522 pixels on
    // screen.
    canvas->constantScaleFactor = kScale;
    car = makeCar(PlayerModel::instance().selectedCar());
}

ar_colorPicker& PickerFixture::openPicker(Enums::Colors slot, float diameter) {
    page = zd::ui::createObject("page", &canvas->gameObject(), zd::vec2(0.5f), zd::vec2(0), zd::vec2(600, 500));
    picker = ui::createColorPicker("picker", page, slot, zd::vec2(0.5f), zd::vec2(0), diameter);
    engine.step();
    return *picker;
}

void PickerFixture::closePicker() {
    page->setActive(false);
    engine.step();
}

void PickerFixture::dragTo(zd::vec2 screen) {
    zd::PointerEventData e;
    e.position = screen;
    // The handler is called directly, so no hit test decides whether the point lies on the wheel.
    picker->onDrag(e);
}

void PickerFixture::setSlider(float v) { picker->m_SliderValue->setValue(v); }

zd::vec2 PickerFixture::wheelCentre() const { return zd::RectTransform::of(picker->gameObject()).screenRect().center(); }

zd::vec2 PickerFixture::pointerScreen() const { return zd::vec2(picker->pointer->transform().position()); }

zd::vec3 PickerFixture::wheelColorAt(zd::vec2 radii) {
    // atan2 returns -pi to pi, so the lower half of the wheel comes out negative and is shifted by
    // a full turn. Straight down, (0, -1), gives -0.25 and then 0.75.
    float hue = std::atan2(radii.y, radii.x) / (2 * 3.14159265f);
    if (hue < 0) hue += 1;
    return zd::sprites::hsvToRgb({hue, std::min(glm::length(radii), 1.0f), 1});
}

} // namespace ZantorGames::test
