// The car's four visible wheels: builds them from interchangeable disk and tyre
// templates, sizes and widens them, sets the physics wheel radius, the camber and
// the driving assists, and colours disks and calipers. Applies the car's saved
// choices when first activated, or the values another arena player sent.
#pragma once

#include "data/CarData.h"
#include "data/Enums.h"
#include "data/Wheel.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace zd {
class CarController;
class GameObject;
class MeshRenderer;
class WheelCollider;
} // namespace zd

namespace ZantorGames {

class VehicleWheelsCustomizer : public zd::Component {
public:
    struct VehicleWheelParams {
        std::string diskPath;
        int tyreIndex = 0;
        std::string tyrePath;
        float wheelSize = 0;      ///< wheel-size slider value
        float wheelThickness = 1; ///< the stored thickness, not the slider value
        float antiRoll = 0;
        float tc = 0;
        float brakeAssist = 0;
        float steeringAssist = 0;
    };

    Enums::Cars carName = Enums::Cars::G63;
    /// 0 and 1 on one side, 2 and 3 on the other; each holds a disk and a tyre.
    std::array<zd::Ref<zd::GameObject>, 4> wheelParents;
    std::array<zd::Ref<zd::GameObject>, 4> wheelBrakes;
    std::vector<zd::Ref<zd::MeshRenderer>> wheelCaliper;
    std::array<zd::Ref<zd::WheelCollider>, 4> wheelColliders;
    std::vector<zd::Ref<zd::MeshRenderer>> currentDisks;
    std::array<zd::quat, 4> wheelRotationArray{};
    std::shared_ptr<CarData> data;
    bool isRemote = false;
    zd::Ref<zd::CarController> vcx_CarController;
    zd::vec4 diskColor{1, 1, 1, 1};

    CarData* carDataHolder();

    void setDisks(const std::string& wheelObjectPath, bool savePath);
    void setDisks(const std::string& wheelObjectPath, float wheelThickness);
    void setTyres(const Wheel& info, bool saveData);
    void setTyres(const Wheel& info, float whelSize, float wheelThickness);
    /// `wheelIndex` -1: the stored tyre.
    void setWheelsSize(float size, int wheelIndex);
    void wheelThickness(float wheelThicknesValue);
    void wheelCambers(float wheelCamberValue);
    void setCambers(float camberAngle);
    void setDiskColors(zd::vec4 color);
    void setCaliperColors(zd::vec4 color);
    void setupTechnicalCustomizations();
    void setupTechnicalCustomizations(float antiRoll, float tc, float brakeAssist, float steeringAssist);
    zd::Routine setupVehicleWheelsForRemote(VehicleWheelParams wheelParams);

    /// Sideways offset of a disk or tyre of this thickness: outwards on both sides.
    static float sideOffset(int wheel, float thickness) { return (wheel < 2 ? 1.0f : -1.0f) * thickness / 18.0f; }

    void awake() override;
    void onEnable() override;

private:
    zd::Routine setupRoutine();
    zd::Routine tyreSmokeRoutine(zd::vec4 color);
    /// Replaces the children named `prefix`* of every holder with fresh copies of the template.
    void rebuild(const std::string& path, const char* prefix, float thickness, std::vector<zd::Ref<zd::MeshRenderer>>* renderers);
    Wheel storedTyre();
};

} // namespace ZantorGames
