// Keyboard and gamepad shortcuts for the display's buttons, so a session plays
// without touch: Esc/Start pause and resume, C/Y camera, L lights, M slow motion,
// R reset, F/Back get out and back in.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class SessionKeys : public zd::Component {
public:
    void update() override;
};

} // namespace ZantorGames
