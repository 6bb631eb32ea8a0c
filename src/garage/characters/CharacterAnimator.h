// The character's animation controller: float parameters set by the movers
// ("Vertical", "Horizontal") blend a breathing idle into a walk cycle that
// swings the limbs of the figure and bobs its body.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <map>
#include <string>

namespace zd {
class GameObject;
}

namespace ZantorGames {

class CharacterAnimator : public zd::Component {
public:
    // Joints of the figure; any may be missing.
    zd::Ref<zd::GameObject> body, head, armLeft, armRight, legLeft, legRight;
    /// Walk cycles per second at full speed.
    float stepRate = 1.8f;
    /// Limb swing at full speed (degrees).
    float swing = 34;
    /// Seconds per breath of the idle.
    float breathPeriod = 3.2f;
    /// Offsets the idle so a row of figures does not breathe in step.
    float phaseOffset = 0;

    void setFloat(const std::string& name, float value) { _params[name] = value; }
    float getFloat(const std::string& name) const;
    /// 0 standing .. 1 walking, as the figure shows it now (eased towards the input).
    float walkBlend() const { return _blend; }
    float walkPhase() const { return _phase; }

    void start() override;
    void update() override;

private:
    void pose(float t);

    std::map<std::string, float, std::less<>> _params;
    float _blend = 0;
    float _phase = 0;
    float _bodyHeight = 0;
};

} // namespace ZantorGames
