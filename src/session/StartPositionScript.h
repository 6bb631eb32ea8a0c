// The world's start marker: tells the live session where the player's car starts.
#pragma once

#include "platform/core/Component.h"

namespace ZantorGames {

class StartPositionScript : public zd::Component {
public:
    void start() override;
};

} // namespace ZantorGames
