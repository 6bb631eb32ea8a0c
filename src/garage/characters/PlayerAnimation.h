// Moves and animates a character from the "Vertical" and "Horizontal" input
// axes (keys, or a joystick that feeds them). With a non-kinematic rigid body
// on the character it walks through the body's velocity, so it collides and falls.
#pragma once

#include "garage/characters/CharacterAnimator.h"

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace ZantorGames {

class PlayerAnimation : public zd::Component {
public:
    zd::Ref<CharacterAnimator> animator;
    /// Distance per frame at full stick (the walk is counted in frames, not seconds).
    float moveSpeed = 0.03f;
    float rotationRate = 60;
    float roatationSpeed = 1.5f;

    void update() override;
};

} // namespace ZantorGames
