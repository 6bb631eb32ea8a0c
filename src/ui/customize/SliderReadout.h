// Shows a slider's value as text beside it. It reads the slider each frame
// because the pages drop all of a slider's listeners when they open.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

#include <string>

namespace ZantorGames {

class SliderReadout : public zd::Component {
public:
    zd::Ref<zd::Slider> slider;
    zd::Ref<zd::Text> text;

    /// Two decimals, the way every tuning slider is shown.
    static std::string format(float value);
    void update() override;
};

} // namespace ZantorGames
