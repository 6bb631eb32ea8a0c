/*
 * Remembers whether touch or another device was used last and switches the listed objects to
 * match. Input is observed before visibility is asked, so the objects react in the same frame.
 */
#include "platform/vehicle/TouchControlsRule.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace zd {
namespace {
TouchControlsMode gMode = TouchControlsMode::Auto;
bool gTouchLast = true; // nothing known yet: a phone shows them from the start
int64_t gSeenFrame = -1;
} // namespace

void TouchControlsRule::setMode(TouchControlsMode mode) { gMode = mode; }
TouchControlsMode TouchControlsRule::mode() { return gMode; }

void TouchControlsRule::observe(const InputSystem& input, int64_t frame) {
    // Several components may report the same frame; only the first report counts.
    if (frame == gSeenFrame) return;
    gSeenFrame = frame;
    // A finger wins over a key in the same frame, and a frame without input keeps the last answer.
    if (input.fingerDown()) gTouchLast = true;
    else if (input.keyboardOrPadUsed()) gTouchLast = false;
}

bool TouchControlsRule::visible() {
    switch (gMode) {
    case TouchControlsMode::Always: return true;
    case TouchControlsMode::Never: return false;
    case TouchControlsMode::Auto: break;
    }
    return gTouchLast;
}

// The chosen mode survives a reset.
void TouchControlsRule::reset() {
    gTouchLast = true;
    gSeenFrame = -1;
}

void TouchControlsVisibility::update() {
    TouchControlsRule::observe(Input::system(), Time::frameCount());
    const bool show = TouchControlsRule::visible();
    for (auto& t : targets)
        if (GameObject* o = t.get(); o && o->activeSelf() != show) o->setActive(show);
}

} // namespace zd
