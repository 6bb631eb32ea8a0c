// The dimensions and silhouette of one car model as the content file describes
// them, with the profile look-ups the body builder and the icon painter share.
// Heights are metres above the wheel centres, lengths along +Z (forward) from the middle.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zd::content {

/// The optional body parts a car file may ask for.
inline constexpr std::array<std::string_view, 11> kCarExtras = {
    "spareWheel", "roofRack", "roofRails", "hoodScoop", "hoodBulge", "spoiler",
    "kidneyGrille", "noGrille", "flares", "lightBar", "roundLamps"};

struct CarShape {
    std::string name;
    float length = 4.6f;
    float width = 1.9f;
    float wheelbase = 2.8f;
    float wheelInset = 0.2f;   ///< from the body side to the wheel holder
    float wheelRadius = 0.4f;  ///< visual radius at the default wheel size, for the arches
    float archGap = 0.05f;
    float sill = -0.1f;        ///< underside between the wheels
    float endRounding = 0.3f;  ///< plan-view rounding of nose and tail (m)
    float roundness = 4;       ///< cross-section exponent: 2 oval, 8 boxy
    std::vector<vec2> bodyTop;  ///< (z, height) of the hood, belt and deck line, front to back
    std::vector<vec2> cabinTop; ///< (z, height) of the windscreen, roof and rear window
    float cabinWidth = 1.5f;
    float tumblehome = 0.15f;  ///< share of the cabin width lost towards the roof
    std::vector<float> pillars; ///< z of the painted pillars between side windows
    vec4 lightColor{1, 0.95f, 0.8f, 1};
    std::vector<std::string> extras; ///< parts the body builder adds, from kCarExtras
    // Tuning of the car controller.
    float mass = 1800;
    float engineTorque = 450;
    float maxSpeed = 220;
    float grip = 1.6f;
    float brakeTorque = 2500;
    float finalRatio = 3.7f;
    float centerOfMassY = 0.1f;
    std::string drive = "RWD";  ///< RWD, AWD or FWD
    float rearGrip = 1;         ///< rear tyres' grip as a share of the front's (below 1: the tail steps out)
    float maxRPM = 7000;
    std::vector<float> gears{3.5f, 2.2f, 1.5f, 1.15f, 0.95f, 0.8f};
    std::vector<vec2> torqueCurve; ///< (share of maxRPM, share of engineTorque); empty keeps the controller's
    float steerAngle = 40;      ///< degrees of lock at low speed
    float antiRoll = 8000;      ///< front bar (N per unit of compression difference); the rear takes 3/4

    bool has(std::string_view extra) const;
    float rearAxle() const { return -wheelbase * 0.5f; }
    float frontAxle() const { return wheelbase * 0.5f; }
    /// Hood/belt/deck height at z (ends clamp).
    float topAt(float z) const;
    /// Underside at z: the sill, raised over the wheels into arches.
    float bottomAt(float z) const;
    /// Half width of the body at z, narrowing into the rounded nose and tail.
    float halfWidthAt(float z) const;
    /// Roof line at z; below the body top where there is no cabin.
    float cabinAt(float z) const;
    float cabinFront() const { return cabinTop.empty() ? 0 : cabinTop.front().x; }
    float cabinBack() const { return cabinTop.empty() ? 0 : cabinTop.back().x; }
    /// Lowest point of the wheels at rest (the `bottom` marker's height).
    float groundY() const { return -wheelRadius; }
};

/// One car of the content file: required fields, defaults and ranges.
void from_json(const nlohmann::json& j, CarShape& shape);

/// Reads every car of the content file; an error names the file and the field.
Result<std::vector<CarShape>> readCarShapes(const std::filesystem::path& file);

} // namespace zd::content
