// The head-up display's texts and the rev needle's path as plain functions, so the
// formats can be checked without a scene.
#pragma once

#include "data/Enums.h"
#include "garage/DriveLayout.h"
#include "platform/core/Math.h"
#include "platform/vehicle/VehicleTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace ZantorGames::HudFormat {

struct TimerTexts {
    std::string minutesAndSeconds; ///< "01:15:"
    std::string milliseconds;      ///< "250"
};

TimerTexts timer(float seconds);
TimerTexts timer(int minutes, int seconds, int milliseconds);
/// Speed in km/h shown in the unit of `multiplier`, rounded to a whole number.
std::string speed(float kmh, float multiplier);
/// "Level 3", or "Level " at the top level where the infinity sign stands for the number.
std::string level(int level, bool infinity);
/// How many of `starCount` stars show for `count`.
int visibleStars(int count, int starCount);

struct SpeedUnit {
    const char* label;
    float multiplier;
};
/// Label and multiplier of a stored unit; none for a value outside the enumeration.
std::optional<SpeedUnit> speedUnit(Enums::SpeedType unit);

zd::vec2 quadraticBezier(float t, zd::vec2 p0, zd::vec2 p1, zd::vec2 p2);
/// `count` points at t = 1/count .. 1; p0 itself is not among them.
std::vector<zd::vec2> needlePath(zd::vec2 p0, zd::vec2 p1, zd::vec2 p2, int count = 50);
/// Index on a path of `count` points for a rev fraction (clamped to 0..1; 0 for NaN).
int needleIndex(float revFraction, int count = 50);
/// Needle angle in degrees for a rev fraction (not clamped).
float needleAngle(float revFraction, float atZero, float atMax);

/// Drive layout of an engine-balance value: 0 rear, 1 all, 2 front; none otherwise.
using ZantorGames::driveLayout;

struct HeadLights {
    bool lowBeam = false;
    bool highBeam = false;
};
/// Off, low beam, low and high beam, off.
HeadLights nextLights(HeadLights now);

} // namespace ZantorGames::HudFormat
