// The car's body look and stance: body and glass colour, front and back body
// heights (the suspension distances) and suspension stiffness. Re-applies the saved
// values each time the car is shown, and forwards disk and caliper colours to the
// wheels customiser. An arena car of another player takes the received values.
#pragma once

#include "data/CarData.h"
#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Material.h"

#include <memory>

namespace zd {
class CarController;
class MeshRenderer;
} // namespace zd

namespace ZantorGames {

class VehicleWheelsCustomizer;

class VehicleCustomizer : public zd::Component {
public:
    struct VehicleBodyParams {
        zd::vec4 bodyColor{1};
        zd::vec4 glassColor{1};
        zd::vec4 diskColor{1};
        zd::vec4 caliperColor{1};
        float frontHeight = 0; ///< front suspension distance
        float backHeight = 0;  ///< rear suspension distance
        float suspension = 1;  ///< slider value 0..1
    };

    /// Stiffness for a suspension slider value 0..1.
    static float springFor(float sliderValue) { return sliderValue * 90000 + 10000; }
    static float damperFor(float sliderValue) { return sliderValue * 9000 + 1000; }
    /// Delay between being enabled and applying the saved values (s).
    static constexpr float initializeDelay = 0.001f;

    zd::Ref<zd::CarController> vcx_CarController;
    zd::Ref<zd::MeshRenderer> bodyColorRenderer;
    zd::Ref<zd::MeshRenderer> windowGlassRenderer;
    zd::MaterialPtr bodyColorMaterial;
    zd::MaterialPtr windowGlassMaterial;
    std::shared_ptr<CarData> data;
    bool isRemote = false;

    CarData* carDataHolder();

    void initialize();
    void setupVehicleForOnline(const VehicleBodyParams& bodyParams);
    void setColorByType(Enums::Colors colors, zd::vec4 color);
    void changeSuspension(float newValue);

    void awake() override;
    void onEnable() override;

protected:
    virtual void setupVehicleColors(zd::vec4 bodyColor, zd::vec4 glassColor, zd::vec4 diskColor, zd::vec4 caliperColor);
    virtual void setupVehicleBody(float front, float back);

private:
    /// The four stored colours onto the car (a remote car keeps the ones it was sent).
    void applyStoredColors();
    void setSuspension(float sliderValue);
    VehicleWheelsCustomizer* wheels() const;
};

} // namespace ZantorGames
