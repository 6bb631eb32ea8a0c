// The twin of the walking joystick with callbacks of its own, for screens that
// need a second stick without waking the garage's listeners.
#pragma once

#include "garage/characters/PointerJoystick.h"

namespace ZantorGames {

class DynamicJoystic : public PointerJoystick<DynamicJoystic> {};

} // namespace ZantorGames
