// Moves an object back and forth along one axis: from where it started to
// `Length` further and back, `speed` units per second.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ZantorGames {

class Rotation : public zd::Component {
public:
    enum class RotationAxes { Horizontal = 1, Vertikal = 2, PosY = 3 };

    zd::vec3 startPos{0};
    RotationAxes axes = RotationAxes::Horizontal;
    int Length = 4;
    float speed = 2;

    void start() override;
    void update() override;
};

} // namespace ZantorGames
