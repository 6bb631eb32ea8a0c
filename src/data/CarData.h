// One car of the catalogue as the designers describe it (price, tuning ranges,
// default wheels, colours and tuning), and the only place that forms the car's
// save keys: every property reads and writes the store under carName + suffix.
#pragma once

#include "data/ColorPickerHolder.h"
#include "data/Enums.h"
#include "data/Wheel.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ZantorGames {

using Range = std::array<float, 2>;

/// What a wheel-size slider position means for one tyre.
struct WheelSizeValues {
    float wheelScale = 0;
    /// Physical radius of the wheel collider.
    float radius = 0;
    float modelScale = 0;
};

/// How the car performs, as the feel bench measures the car the game builds; the garage shows them.
struct CarFigures {
    float zeroToHundred = 0; ///< s from a standstill to 100 km/h; 0: not measured
    float topSpeed = 0;      ///< km/h
    float stopping = 0;      ///< m from 100 km/h to a standstill with anti-lock
};

class CarData {
public:
    std::string carName;
    Enums::Cars car = Enums::Cars::G63;
    int price = 0;
    bool isBoughtByDefault = false;
    /// Arena damage reduction (%).
    float defence = 0;
    Range antiRollMinMax{0.05f, 1};
    Range tcDefaultMinMax{0.05f, 1};
    Range brakeAssistMinMax{0.05f, 0.5f};
    Range steeringAssistMinMax{0, 1};
    /// Default drive layout: 0, 1 or 2.
    float engineBalance = 0;
    CarFigures figures;
    /// Wheel model scale (%) for each tyre index.
    std::vector<float> wheelSizeInPercents;
    /// Physical wheel radius for each tyre index at the largest wheel size.
    std::vector<float> wheelColliderSize;
    Range wheelSizeMinMax{0, 0};
    Range bodyHeightMinMax{0, 1};
    /// Degrees.
    std::array<int, 2> camberMinMaxValues{-10, 10};
    Range enginePowerMinMax{0, 0};
    Range turboPowerMinMax{0.0001f, 1};
    Range brakesPowerMinMax{0, 0};
    Range transmissionPowerMinMax{0, 0};
    std::shared_ptr<ColorPickerHolder> diskColorHolder, bodyColorHolder, glassColorHolder, caliperColorHolder;
    int defaultDiskIndex = 0;
    int defaultTyreIndex = 0;
    float defaultSizeSliderValue = 1.5f;
    float defaultAntiRoll = 0.5f;
    float defaultTC = 0.5f;
    float defaultBrakeAssist = 0.5f;
    float defaultSteeringAssist = 0.5f;
    /// -1 until tyreIndex is first read.
    int cachedTyreIndex = -1;

    std::string carPath() const { return "Vehicles/" + carName; }
    std::string carIconPath() const { return "Vehicles/Icons/" + carName; }

    /// Owned when the store says exactly 1, else as the designers set it.
    bool isBought() const;
    void setBought(bool bought);
    int diskIndex() const;
    void setDiskIndex(int index);
    int tyreIndex();
    void setTyreIndex(int index);
    std::string selectedCarDiskPath() const;
    void setSelectedCarDiskPath(const std::string& path);
    std::string selectedCarTyrePath() const;
    void setSelectedCarTyrePath(const std::string& path);

    float frontBodyHeight() const;
    float backBodyHeight() const;
    float wheelThickness() const;
    /// Degrees, front and rear.
    float wheelCambers() const;
    void setWheelCambers(float degrees);
    /// Clamped to wheelSizeMinMax when read and when written.
    float wheelRootSize() const;
    void setWheelRootSize(float size);
    float wheelRadius() const;
    void setWheelRadius(float radius);
    float wheelParentSize() const;
    void setWheelParentSize(float scale);

    // Bests: a setter keeps the greater of the stored and the new value.
    int maxDriftCount() const;
    void setMaxDriftCount(int count);
    int maxJumpCount() const;
    void setMaxJumpCount(int count);
    int maxSpeedCount() const;
    void setMaxSpeedCount(int speed);

    /// The stored slider position; 0 for an unknown slider.
    float getCarSettingsSliderValue(Enums::Sliders sliderType) const;
    /// An unknown slider stores nothing.
    void setCarSettingsSliderValue(float value, Enums::Sliders sliderType);

    // Stored assist sliders mapped into this car's ranges.
    float getAntiRoll() const;
    float getTC() const;
    float getBrakeAssist() const;
    float getSteeringAssist() const;

    /// Maps the slider onto bodyHeightMinMax, stores height and position, returns the height.
    float setFrontBodyHeight(float sliderValue);
    float setBackBodyHeight(float sliderValue);
    /// sliderValue + 1; stored (with the position) only when saveData.
    float setWheelThickness(float sliderValue, bool saveData);
    /// Maps the slider onto camberMinMaxValues, stores angle and position, returns the angle.
    float setWheelChambers(float sliderValue);
    /// For EnginePower, Turbo, Brakes, Transmission: maps, stores value and position, returns it.
    float carPowerAttributes(float imageFillAmount, Enums::Sliders technical);
    /// Scales and radius for a slider position and tyre (-1: the chosen tyre).
    WheelSizeValues wheelSize(float sliderValue, int wheelIndex);

    int getAlreadySelectedCarDiskTyreSiblingIndex(DiskOrTyre diskOrTyre);
    void setAlreadySelectedCarDiskTyreSiblingIndex(int siblingIndex, DiskOrTyre diskOrTyre);

    /// The slot of the part; nullptr for any other value.
    ColorPickerHolder* getColorHolder(Enums::Colors colorType) const;
    vec4 getCarSpecificColor(Enums::Colors colorType) const;
    void setCarSpecificColor(Enums::Colors colorType, vec4 color);
    vec2 getColorPickerPointerPosition(Enums::Colors colorPickerType) const;
    void setColorPickerPointerPosition(Enums::Colors colorPickerType, vec2 position);
    float getColorPickerSliderPointerPosition(Enums::Colors colorPickerType) const;
    void setColorPickerSliderPointerPosition(Enums::Colors colorPickerType, float value);

    /// Store key of a slider: carName + its suffix; empty for an unknown slider.
    std::string sliderKey(Enums::Sliders sliderType) const;

private:
    std::string key(const char* suffix) const { return carName + suffix; }
    float sliderDefault(Enums::Sliders sliderType) const;
    /// What the slider's control can be set to; a stored value outside it is not the player's.
    Range sliderRange(Enums::Sliders sliderType) const;
    float mapToBodyHeight(float sliderValue, const char* heightSuffix, Enums::Sliders slider);
    void keepBest(const char* suffix, int value);
};

} // namespace ZantorGames
