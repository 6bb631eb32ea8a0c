/*
 * Samples the wheel's texture under the pointer, adjusts the colour by the slider and paints the
 * shown car with it. Enabling restores the car's stored pointer and slider positions and samples
 * once; a drag moves the pointer and samples again. Both the wheel and the slider end in
 * OnSetColor, which works on the shared newColor. Disabling writes the colour and both positions
 * back to the car data. Pointer and slider must be wired before the component is enabled, or it
 * does not open.
 */
#include "garage/colorpicker/ar_colorPicker.h"

#include "data/CarData.h"
#include "data/GameData.h"
#include "data/VehicleCustomizerData.h"
#include "garage/VehicleCustomizer.h"
#include "garage/colorpicker/PickerColor.h"
#include "garage/colorpicker/TyreSmoke.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/CarController.h"

#include <cmath>

namespace ZantorGames {
namespace {

std::shared_ptr<CarData> shownCarData() { return GameData::instance()->getCurrentCarData(); }

VehicleCustomizer* shownCustomizer() { return VehicleCustomizerData::instance()->currentVehicleCustomizer.get(); }

// The transform's position in pixels once the rectangles above it are laid out.
zd::vec2 laidOutPosition(zd::GameObject& obj) {
    if (auto* rt = obj.getComponent<zd::RectTransform>()) rt->apply();
    return zd::vec2(obj.transform().position());
}

} // namespace

void ar_colorPicker::start() { setUp(); }

void ar_colorPicker::setUp() {
    // Runs once, from whichever of start and onEnable comes first. The last line scales radius in
    // place, so a second run at canvas scale 2 would turn 174 into 348 and then 696 for every slot
    // but glass.
    if (_setUp) return;
    _setUp = true;
    rect = &zd::RectTransform::of(gameObject());
    auto* image = gameObject().getComponent<zd::Image>();
    texture = image && image->sprite ? image->sprite->texture : nullptr;
    if (zd::Slider* s = m_SliderValue.get()) {
        s->setMaxValue(kSliderMax);
        // The minimum stays above 0 because a colour of value 0 is plain black: its hue and
        // saturation are lost, and the next slider move would produce a grey.
        s->setMinValue(kSliderMin);
    }
    if (!parentCanvas) parentCanvas = rect->canvas();
    canvasScale = parentCanvas ? parentCanvas->scaleFactor() : 1;
    radius = canvasScale * (colorParts == Enums::Colors::Glass ? kGlassRadius : radius);
}

ColorPickerHolder* ar_colorPicker::colorPickerHolder() {
    // Looked up on first use and kept until onDisable clears it, so the next opening fetches the
    // holder of the car shown then.
    if (!colorHolder)
        if (auto data = shownCarData()) colorHolder = data->getColorHolder(colorParts);
    return colorHolder;
}

void ar_colorPicker::onEnable() {
    // Wired after being added: the builder activates the picker once its parts are set.
    if (!pointer || !m_SliderValue) return;
    setUp();
    _open = true;
    VehicleCustomizer* customizer = shownCustomizer();
    // Kept for the whole opening, so closing stops the smoke on the same car it was started on.
    _car = customizer ? customizer->vcx_CarController.get() : nullptr;

    auto data = shownCarData();
    newColor = data ? data->getCarSpecificColor(colorParts) : zd::vec4(1);
    if (zd::Image* bg = sliderBackground.get()) bg->color = zd::vec4(zd::vec3(newColor), 1);

    zd::Slider& slider = *m_SliderValue;
    slider.onValueChanged.removeAllListeners();
    slider.onValueChanged.addListener([this](float) {
        if (isActiveAndEnabled()) OnSetColor(newColor);
    });

    // Pointer and slider are both restored before the sampling at the end, which reads them to
    // work out the colour and copies them to the holder.
    zd::vec2 at = data ? data->getColorPickerPointerPosition(colorParts) : zd::vec2(0);
    // Lay the pointer out first so its rectangle takes the move instead of undoing it.
    laidOutPosition(*pointer);
    pointer->transform().setLocalPosition(zd::vec3(at, 0));
    slider.setValue(data ? data->getColorPickerSliderPointerPosition(colorParts) : kSliderMax);

    if (colorParts == Enums::Colors::Disk && car()) TyreSmoke::setShown(*car(), true);
    // Replaces the stored colour loaded above with one worked out from the restored positions; the
    // stored one stays only when there is nothing to sample.
    changeColor(laidOutPosition(*pointer));
}

void ar_colorPicker::onDisable() {
    // The flag is set only past the wiring check in onEnable, so a picker that never opened does
    // not overwrite the car's data.
    if (!_open) return;
    _open = false;
    setColorPickerHolder(nullptr);
    if (colorParts == Enums::Colors::Disk && car()) TyreSmoke::setShown(*car(), false);
    if (zd::Slider* s = m_SliderValue.get()) s->onValueChanged.removeAllListeners();
    if (auto data = shownCarData()) {
        data->setCarSpecificColor(colorParts, newColor);
        data->setColorPickerPointerPosition(colorParts, pointerLocal());
        data->setColorPickerSliderPointerPosition(colorParts, sliderValue());
    }
}

void ar_colorPicker::update() {
    // The customiser recolours the smoke a frame or so after the disk colour changes.
    if (_open && colorParts == Enums::Colors::Disk && car()) TyreSmoke::tint(*car());
}

void ar_colorPicker::onDrag(zd::PointerEventData& e) {
    if (!pointer) return;
    zd::vec2 wheelCentre = laidOutPosition(gameObject());
    zd::vec2 at = e.position;
    zd::vec2 offset = at - wheelCentre;
    float d = glm::length(offset);
    // Past the reach the pointer stays on the rim in the finger's direction: with a radius of 174,
    // an offset of 348 is halved.
    if (d > radius) at = wheelCentre + offset * (radius / d);
    laidOutPosition(*pointer);
    pointer->transform().setPosition(zd::vec3(at, 0));
    changeColor(laidOutPosition(*pointer));
}

void ar_colorPicker::changeColor(zd::vec2 eventDataPosition) {
    if (!texture || !rect) return;
    zd::vec2 size = rect->size();
    if (size.x <= 0 || size.y <= 0) return;
    // Texture pixels per screen pixel. A texture 256 wide on a wheel of 348 units at canvas scale
    // 1 gives 0.736, so a point 100 pixels from the left edge reads column 73.
    ratioX = float(texture->width()) / size.x / canvasScale;
    ratioY = float(texture->height()) / size.y / canvasScale;
    zd::vec2 picture = laidOutPosition(gameObject());
    // Holds only while the picture's pivot is its middle, as the builder sets it; half the scaled
    // size then leads to the lower-left corner.
    center = picture - canvasScale * size * 0.5f;
    localImagePos = eventDataPosition - center;
    zd::vec4 pixel = texture->getPixel(int(std::trunc(localImagePos.x * ratioX)), int(std::trunc(localImagePos.y * ratioY)));
    newColor = zd::vec4(zd::vec3(pixel), newColor.a);
    OnSetColor(newColor);
}

// Changes the colour in place: callers pass newColor, so the result is what onDisable stores.
// Repeated calls do not darken a paint, because the slider sets the value instead of multiplying
// it: pure red at 0.5 becomes (0.5, 0, 0), and at 1 it is (1, 0, 0) again.
void ar_colorPicker::OnSetColor(zd::vec4& c) {
    if (zd::CarController* controller = car()) {
        controller->engineRunning = false;
        controller->canControl = false;
    }
    c = PickerColor::applySlider(colorParts, c, sliderValue());
    if (VehicleCustomizer* customizer = shownCustomizer()) customizer->setColorByType(colorParts, c);
    if (ColorPickerHolder* holder = colorPickerHolder()) {
        holder->setColorPickerPointerPosition(pointerLocal());
        holder->setColorPickerSliderPointerPosition(sliderValue());
    }
    // Alpha is forced to 1 so that the swatch still shows the tint when the slider makes the glass
    // nearly transparent.
    if (zd::Image* bg = sliderBackground.get()) bg->color = zd::vec4(zd::vec3(c), 1);
}

zd::vec2 ar_colorPicker::pointerLocal() const {
    return pointer ? zd::vec2(pointer->transform().localPosition()) : zd::vec2(0);
}

float ar_colorPicker::sliderValue() const { return m_SliderValue ? m_SliderValue->value() : kSliderMax; }

} // namespace ZantorGames
