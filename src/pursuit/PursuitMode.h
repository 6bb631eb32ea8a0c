// The police pursuit as a session mode: the frozen car on the start marker, the police
// sets at the world's police positions, the count-down and the level changes.
#pragma once

#include "pursuit/PursuitSetUp.h"
#include "session/SessionMode.h"

namespace ZantorGames {

class PursuitMode : public SessionMode {
public:
    explicit PursuitMode(PursuitSetUp::Links links = {}) : _links(std::move(links)) {}
    void begin(GameScript& game) override;
    Enums::GameType displayType() const override { return Enums::GameType::Pursuit; }

private:
    PursuitSetUp::Links _links;
};

} // namespace ZantorGames
