// When the on-screen driving controls are shown: with a finger on the glass, or when
// the player's setting says so; a key or the gamepad hides them, so a desktop player
// sees the road. Objects listed on a TouchControlsVisibility follow the rule.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

#include <vector>

namespace zd {

class InputSystem;

enum class TouchControlsMode { Auto, Always, Never };

class TouchControlsRule {
public:
    static void setMode(TouchControlsMode mode);
    static TouchControlsMode mode();
    /// Takes this frame's input into account (once per frame, however often it is called).
    static void observe(const InputSystem& input, int64_t frame);
    static bool visible();
    /// Back to the start of a session: shown until a key or the gamepad is used.
    static void reset();
};

class TouchControlsVisibility : public Component {
public:
    std::vector<Ref<GameObject>> targets;
    void update() override;
};

} // namespace zd
