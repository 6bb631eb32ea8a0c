// The police light bar: a red and a blue lamp that flash in turn, each car on its
// own beat so a pack of police does not blink as one.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace zd::content {

class LightBarFlasher : public Component {
public:
    MaterialPtr red, blue;
    vec3 redGlow{3.0f, 0.1f, 0.05f};
    vec3 blueGlow{0.1f, 0.3f, 3.5f};
    float period = 0.5f; ///< s for one red-blue cycle
    float phase = 0;     ///< s

    /// 0: red lit, 1: blue lit, at a time (s).
    int litAt(float time) const;
    void update() override;

private:
    int _lit = -1;
};

} // namespace zd::content
