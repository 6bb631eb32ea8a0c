// The on-foot camera: stays behind and above the walking character and looks at it.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class CharacterCamera : public zd::Component {
public:
    float distance = 5, height = 2.5f;
    void lateUpdate() override;
};

} // namespace ZantorGames
