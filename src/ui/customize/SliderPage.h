// Base of the pages whose sliders tune the shown car. Opening such a page puts
// the stored values on its sliders before their handlers are attached, so
// opening alone neither applies nor stores anything.
#pragma once

#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "ui/customize/CustomizePageBase.h"

namespace ZantorGames {

class CarData;
class VehicleCustomizer;
class VehicleWheelsCustomizer;

class SliderPage : public CustomizePageBase {
protected:
    using CustomizePageBase::CustomizePageBase;

    /// Drops every listener, shows `value`, then attaches `handler` of this page.
    template <typename P> void bind(const zd::Ref<zd::Slider>& slider, float value, void (P::*handler)(float)) {
        zd::Slider* s = slider.get();
        if (!s) return;
        s->onValueChanged.removeAllListeners();
        s->setValue(value);
        zd::Ref<P> self(static_cast<P*>(this));
        s->onValueChanged.addListener([self, handler](float v) {
            if (P* p = self.get()) (p->*handler)(v);
        });
    }

    // The shown car's customisers and settings; empty when no car is on show.
    static VehicleWheelsCustomizer* wheels();
    static VehicleCustomizer* body();
    static CarData* shownCarData();
    /// The shown car's stored value of a slider (0 when no car is on show).
    static float stored(CarData* data, Enums::Sliders slider);
};

} // namespace ZantorGames
