/*
 * Holds the display's arithmetic and text formats as functions of their arguments alone, with no
 * state, so the display, timer and menu manager can share them.
 */
#include "session/HudFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace ZantorGames::HudFormat {

// For 75.25 the whole part 75 splits into 1 and 15 and the rest gives 250, so the texts are
// "01:15:" and "250".
TimerTexts timer(float seconds) {
    const int whole = static_cast<int>(seconds);
    const int millis = static_cast<int>(std::fmod(seconds * 1000.0f, 1000.0f));
    return timer(whole / 60, whole % 60, millis);
}

TimerTexts timer(int minutes, int seconds, int milliseconds) {
    return {fmt::format("{:02}:{:02}:", minutes, seconds), fmt::format("{:03}", milliseconds)};
}

std::string speed(float kmh, float multiplier) { return fmt::format("{:.0f}", kmh * multiplier); }

std::string level(int level, bool infinity) { return infinity ? "Level " : fmt::format("Level {}", level); }

int visibleStars(int count, int starCount) { return std::clamp(count, 0, starCount); }

std::optional<SpeedUnit> speedUnit(Enums::SpeedType unit) {
    switch (unit) {
    case Enums::SpeedType::KMH: return SpeedUnit{"Km/h", 1.0f};
    case Enums::SpeedType::MILE: return SpeedUnit{"Ml/h", 0.621371f};
    }
    // Reached for a value outside the enum; callers must test the result before using it.
    return std::nullopt;
}

zd::vec2 quadraticBezier(float t, zd::vec2 p0, zd::vec2 p1, zd::vec2 p2) {
    const float u = 1 - t;
    return u * u * p0 + 2 * u * t * p1 + t * t * p2;
}

std::vector<zd::vec2> needlePath(zd::vec2 p0, zd::vec2 p1, zd::vec2 p2, int count) {
    std::vector<zd::vec2> points;
    points.reserve(count);
    // Counting from 1 leaves out the start point and ends exactly on p2: with 50 points t runs
    // from 0.02 to 1.
    for (int i = 1; i <= count; ++i) points.push_back(quadraticBezier(float(i) / float(count), p0, p1, p2));
    return points;
}

int needleIndex(float revFraction, int count) {
    // NaN passes a clamp untouched, and turning it into an index is undefined: it rests at zero.
    if (count <= 0 || !std::isfinite(revFraction)) return 0;
    const float c = std::clamp(revFraction, 0.0f, 1.0f);
    // Scaling by count - 1 keeps full revs on the last point: with 50 points, 1 gives 49 and 0.5
    // gives 24.
    return static_cast<int>(c * float(count - 1));
}

// Not clamped, so a fraction above 1 turns the needle past atMax.
float needleAngle(float revFraction, float atZero, float atMax) { return atZero + revFraction * (atMax - atZero); }

HeadLights nextLights(HeadLights now) {
    if (now.highBeam) return {false, false};
    if (now.lowBeam) return {true, true};
    return {true, false};
}

} // namespace ZantorGames::HudFormat
