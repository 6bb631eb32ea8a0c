#include "garage/colorpicker/ColorPickerBuilder.h"

#include "garage/colorpicker/ar_colorPicker.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprites.h"
#include "platform/ui/UiFactory.h"

namespace ZantorGames::ui {
namespace {

constexpr float kSliderHeight = 40;
constexpr float kGap = 16;

// Black on the left to white on the right: tinted by the swatch colour it reads as
// the range the brightness slider covers.
zd::SpritePtr brightnessRamp() {
    static zd::SpritePtr ramp = [] {
        auto tex = std::make_shared<zd::Texture2D>(64, 1);
        for (int x = 0; x < 64; ++x) tex->setPixel(x, 0, zd::vec4(zd::vec3(float(x) / 63), 1));
        tex->apply();
        return zd::Sprite::fromTexture(tex, "BrightnessRamp");
    }();
    return ramp;
}

zd::SpritePtr wheelSprite() {
    static zd::SpritePtr wheel = zd::sprites::colorWheel(256);
    return wheel;
}

} // namespace

ar_colorPicker* createColorPicker(const std::string& name, zd::GameObject* parent, Enums::Colors slot,
                                  zd::vec2 anchor, zd::vec2 position, float diameter) {
    zd::vec2 size(diameter, diameter + kGap + kSliderHeight);
    zd::GameObject* group = zd::ui::createObject(name + "Group", parent, anchor, position, size);

    zd::Image* wheel = zd::ui::createImage(name, group, zd::vec2(0.5f, 1), zd::vec2(0, -diameter * 0.5f),
                                           zd::vec2(diameter));
    // Sampling measures from the picture's position, which must be the wheel's centre.
    zd::RectTransform::of(wheel->gameObject()).pivot = zd::vec2(0.5f);
    wheel->sprite = wheelSprite();
    zd::GameObject& wheelObj = wheel->gameObject();
    // Opening reads the wiring, so the picker only wakes once it is complete.
    wheelObj.setActive(false);

    // One unit of this space is one wheel radius.
    zd::GameObject* pointerSpace = zd::ui::createObject("pointerSpace", &wheelObj, zd::vec2(0.5f), zd::vec2(0), zd::vec2(2));
    pointerSpace->transform().setLocalScale(zd::vec3(diameter * 0.5f, diameter * 0.5f, 1));
    zd::Image* marker = zd::ui::createImage("pointer", pointerSpace, zd::vec2(0.5f), zd::vec2(0), zd::vec2(0.16f));
    marker->sprite = zd::sprites::ring(64, 10);
    marker->raycastTarget = false;

    zd::Slider* slider = zd::ui::createSlider("m_SliderValue", group, zd::vec2(0.5f, 0), zd::vec2(0),
                                              zd::vec2(diameter, kSliderHeight));
    zd::Image* swatch = zd::ui::createImage("sliderBackground", &slider->gameObject(), zd::vec2(0.5f), zd::vec2(0),
                                            zd::vec2(0));
    zd::RectTransform::of(swatch->gameObject()).stretch(0, kSliderHeight * 0.3f, 0, kSliderHeight * 0.3f);
    swatch->sprite = brightnessRamp();
    swatch->raycastTarget = false;
    swatch->transform().setSiblingIndex(1); // above the track, under the fill and the handle
    if (slider->fillRect)
        if (auto* fill = slider->fillRect->gameObject().getComponent<zd::Image>()) fill->color = zd::vec4(0);

    auto* picker = wheelObj.addComponent<ar_colorPicker>();
    picker->colorParts = slot;
    picker->radius = diameter * 0.5f; // the rim of this wheel (the glass keeps its fixed reach)
    picker->pointer = &marker->gameObject();
    picker->m_SliderValue = slider;
    picker->sliderBackground = swatch;
    wheelObj.setActive(true);
    return picker;
}

} // namespace ZantorGames::ui
