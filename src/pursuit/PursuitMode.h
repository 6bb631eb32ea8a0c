// The police pursuit as a session mode: the frozen car on the start marker, the police
// sets at the world's police positions, the count-down and the level changes.
#pragma once

#include "session/SessionMode.h"

namespace ZantorGames {

class PursuitMode : public SessionMode {
public:
    void begin(GameScript& game) override;
    Enums::GameType displayType() const override { return Enums::GameType::Pursuit; }
    void showLostPage(GameScript& game) override;
};

} // namespace ZantorGames
