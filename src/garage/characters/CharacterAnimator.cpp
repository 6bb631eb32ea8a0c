#include "garage/characters/CharacterAnimator.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace ZantorGames {
namespace {

constexpr float kTau = 6.2831853f;

void setPitch(zd::GameObject* joint, float degrees, float roll = 0) {
    if (joint) joint->transform().setLocalEulerAngles(zd::vec3(degrees, 0, roll));
}

} // namespace

float CharacterAnimator::getFloat(const std::string& name) const {
    auto it = _params.find(name);
    return it == _params.end() ? 0.0f : it->second;
}

void CharacterAnimator::start() {
    if (auto* b = body.get()) _bodyHeight = b->transform().localPosition().y;
}

void CharacterAnimator::update() {
    float dt = zd::Time::deltaTime();
    float target = std::clamp(std::max(std::fabs(getFloat("Vertical")), std::fabs(getFloat("Horizontal"))), 0.0f, 1.0f);
    // Ease in and out of the walk so a released stick does not freeze a stride mid-air.
    _blend += (target - _blend) * std::min(1.0f, dt * 8.0f);
    _phase = std::fmod(_phase + dt * stepRate * std::max(_blend, 0.15f), 1.0f);
    pose(zd::Time::time());
}

void CharacterAnimator::pose(float t) {
    const float breath = std::sin((t / breathPeriod + phaseOffset) * kTau);
    const float stride = std::sin(_phase * kTau);
    const float idle = 1.0f - _blend;
    const float legs = stride * swing * _blend;
    // Arms swing against the legs; standing, they hang slightly out and sway with the breath.
    const float arms = -stride * swing * 0.8f * _blend + breath * 2.5f * idle;
    const float spread = 5.0f * idle + 3.0f;
    setPitch(legLeft.get(), legs);
    setPitch(legRight.get(), -legs);
    setPitch(armLeft.get(), arms, spread);
    setPitch(armRight.get(), -arms, -spread);
    if (auto* h = head.get())
        h->transform().setLocalEulerAngles(zd::vec3(breath * 2.0f * idle, std::sin(t * 0.4f + phaseOffset * 5) * 12 * idle, 0));
    if (auto* b = body.get()) {
        auto p = b->transform().localPosition();
        // Two bobs per cycle while walking, one slow rise per breath standing.
        p.y = _bodyHeight + std::fabs(std::sin(_phase * kTau)) * 0.05f * _blend + breath * 0.008f * idle;
        b->transform().setLocalPosition(p);
        b->transform().setLocalScale(zd::vec3(1, 1.0f + breath * 0.012f * idle, 1));
    }
}

} // namespace ZantorGames
