/*
 * Slides the object back and forth along one axis, between its start position and Length beyond
 * it, timed by the global clock.
 */
#include "garage/characters/Rotation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <cmath>

namespace ZantorGames {
namespace {

// With length 3, t = 4 folds back to 2, and t = -1 wraps to 5 and gives 1.
float pingPong(float t, float length) {
    if (length <= 0) return 0;
    float m = std::fmod(t, length * 2);
    if (m < 0) m += length * 2;
    return m <= length ? m : length * 2 - m;
}

} // namespace

void Rotation::start() { startPos = transform().position(); }

void Rotation::update() {
    const float s = pingPong(zd::Time::time() * speed, static_cast<float>(Length));
    zd::vec3 p = transform().position();
    switch (axes) {
    case RotationAxes::Horizontal: p.x = startPos.x + s; break;
    case RotationAxes::Vertikal: p.z = startPos.z + s; break;
    case RotationAxes::PosY: p.y = startPos.y + s; break;
    }
    transform().setPosition(p);
}

} // namespace ZantorGames
