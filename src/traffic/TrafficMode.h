// The endless traffic run as a session mode: the traffic input rules (a creeping start,
// no braking at a crawl, steering toward a heading) apply to the player's car.
#pragma once

#include "session/SessionMode.h"

namespace ZantorGames {

class TrafficMode : public SessionMode {
public:
    void begin(GameScript& game) override;
    Enums::GameType displayType() const override { return Enums::GameType::Traffic; }
    zd::InputRules inputRules() const override { return zd::InputRules::TrafficRun; }
};

} // namespace ZantorGames
