// The display's health bar: a fill that shows health in points from 0 to 100 and
// turns from green to red as it drops.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace ZantorGames {

class HealthSlider : public zd::Component {
public:
    zd::Ref<zd::Image> fill;

    float value() const { return _value; }
    void setValue(float health);

private:
    float _value = 100;
};

} // namespace ZantorGames
