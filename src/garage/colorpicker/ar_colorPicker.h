// The colour wheel of one paint slot (body, glass, caliper or disk) of the car on
// show: dragging the pointer picks hue and saturation, the slider the brightness
// (the glass: its opacity). Each change recolours the car at once; the colour and
// both picker positions are kept for the car when the picker closes.
#pragma once

#include "data/ColorPickerHolder.h"
#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Texture2D.h"
#include "platform/ui/EventHandlers.h"

namespace zd {
class Canvas;
class CarController;
class GameObject;
class Image;
class RectTransform;
class Slider;
} // namespace zd

namespace ZantorGames {

class ar_colorPicker : public zd::Component, public zd::IDragHandler {
public:
    static constexpr float kSliderMin = 0.0001f;
    static constexpr float kSliderMax = 1;
    /// The glass picker's reach, in picture units, whatever its own setting.
    static constexpr float kGlassRadius = 174;

    Enums::Colors colorParts = Enums::Colors::Body;
    zd::Ref<zd::Canvas> parentCanvas;
    /// Moved in screen space; its local position is what is stored.
    zd::Ref<zd::GameObject> pointer;
    zd::Ref<zd::Slider> m_SliderValue;
    zd::Ref<zd::Image> sliderBackground;
    /// The pointer's reach from the wheel's centre: picture units until start, then pixels.
    float radius = 174;
    zd::TexturePtr texture;
    zd::Ref<zd::RectTransform> rect;
    float canvasScale = 1;
    zd::vec4 newColor{1};
    /// Last sampled point from the picture's lower-left corner (pixels).
    zd::vec2 localImagePos{0};
    float ratioX = 0, ratioY = 0;
    /// The picture's lower-left corner (pixels), recomputed at each sample.
    zd::vec2 center{0};

    void onDrag(zd::PointerEventData& e) override;

    void start() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

private:
    ColorPickerHolder* colorPickerHolder();
    void setColorPickerHolder(ColorPickerHolder* holder) { colorHolder = holder; }
    void setUp();
    void changeColor(zd::vec2 eventDataPosition);
    void OnSetColor(zd::vec4& c);
    zd::vec2 pictureCentre();
    zd::vec2 pointerLocal() const;
    float sliderValue() const;
    zd::CarController* car() const { return _car.get(); }

    ColorPickerHolder* colorHolder = nullptr;
    zd::Ref<zd::CarController> _car;
    bool _setUp = false;
    bool _open = false;
};

} // namespace ZantorGames
