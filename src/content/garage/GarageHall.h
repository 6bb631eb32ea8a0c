// The garage hall the showroom stands in: floor, walls and ceiling lights, the
// display spot with its circle, the camera viewpoints for the customisation
// pages, the hot spots by the car, and the character's start.
#pragma once

namespace zd {
class GameObject;
}

namespace zd::content::garage {

struct HallAnchors {
    GameObject* displaySpot = nullptr;
    GameObject* displayCircle = nullptr;
    GameObject* startPosition = nullptr;
    GameObject* customizeView = nullptr;
    GameObject* wheelView = nullptr;
    GameObject* bodyColorView = nullptr;
};

/// Radius of the display circle (m); the character starts inside it.
inline constexpr float kCircleRadius = 4.2f;
inline constexpr float kHallHalfSize = 12;
/// Height of the display stage's top (m).
inline constexpr float kStageTop = 0.1f;

HallAnchors buildHall();

} // namespace zd::content::garage
