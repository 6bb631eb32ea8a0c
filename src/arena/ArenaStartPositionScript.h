// A player start position of the arena with the pad a new car waits on. A few seconds
// after the arena has come into view the pad goes away for a second, on every start
// position, whether a car stands there or not, and comes back once no car is over it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace ZantorGames {

class ArenaStartPositionScript : public zd::Component {
public:
    static constexpr float kDelay = 4;
    static constexpr float kAway = 1;
    /// How far (m, along the ground) every car must be from the pad before it comes back.
    static constexpr float kClearance = 6;
    /// Seconds between looks for a clear pad.
    static constexpr float kClearCheck = 0.1f;
    /// The pad; the start position's first child when unset.
    zd::Ref<zd::GameObject> platform;

    zd::GameObject* getPlatform();
    /// No car stands within the clearance of the pad (a pad that comes back around a car throws it over).
    bool padIsClear();

    void start() override;
    void onDisable() override;

private:
    zd::Routine releasePlatform();

    zd::RoutineHandle _routine;
};

} // namespace ZantorGames
