// The pause panel: the car's assists, the speed unit, the drive layout through
// the engine balance, the touch control scheme, resume and back to the garage.
// Every change is stored at once and applied to the car being driven.
#pragma once

#include "data/Enums.h"
#include "platform/core/Object.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "pages/AbstractUIScript.h"

#include <functional>
#include <vector>

namespace ZantorGames {

class SettingsPanelScript : public AbstractUIScript {
public:
    struct ControlType {
        Enums::ControlType controlType = Enums::ControlType::LR;
        zd::Ref<zd::Toggle> typeToggle;
        /// Switches the toggle only when it is not already in that state.
        void set(bool state);
    };

    zd::Ref<zd::Toggle> kmToggle, mileToggle;
    std::vector<ControlType> controlTypes;
    zd::Ref<zd::Toggle> absToggle, espToggle, tcToggle, shToggle;
    zd::Ref<zd::Slider> engineBalanceSlider;

    void show() override;
    void start() override;
    void setControlType(Enums::ControlType controlType);
    void setParams();
    static void setToggle(zd::Toggle* toggle, bool value, std::function<void(bool)> callback);

    void ABS(bool state);
    void ESP(bool state);
    void TC(bool state);
    void SH(bool state);
    void onKM(bool state);
    void onMile(bool state);
    void onChangeEngineBalance(float balanceValue);
    void onResume();
    void onBackToGarage();
};

} // namespace ZantorGames
