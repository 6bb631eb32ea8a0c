// The garage's walking joystick; the garage character listens to its presses
// and releases to show or hide the car controls.
#pragma once

#include "garage/characters/PointerJoystick.h"

namespace ZantorGames {

class JoysticPlayer : public PointerJoystick<JoysticPlayer> {};

} // namespace ZantorGames
