// Free roam in an open world: the car on the start marker, the display once it
// stands there, and a timer of how long the player has been driving. Delivery
// contracts run beside it (ContractsDataScript) and take the timer while one runs.
#pragma once

#include "session/SessionMode.h"

namespace ZantorGames {

class FreeRoamMode : public SessionMode {
public:
    void begin(GameScript& game) override;
    void update(GameScript& game) override;
    void end(GameScript& game) override;
    Enums::GameType displayType() const override { return Enums::GameType::Local; }

    /// Game seconds driven so far (a pause stops it).
    float drivingTime() const { return _drivingTime; }

private:
    float _drivingTime = 0;
};

} // namespace ZantorGames
