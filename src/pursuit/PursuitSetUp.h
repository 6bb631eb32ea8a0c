// The pursuit side of the session's start-up: the frozen car, the police sets at
// the world's police positions and the hand-over to the count-down; the reaction to
// a passed level.
#pragma once

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace zd {
class AIController;
class AudioSource;
} // namespace zd

namespace ZantorGames {

class GameScript;

class PursuitSetUp : public zd::Component {
public:
    /// Police cars one set spawns: the first set while the level timer does not run yet.
    static int policeCarsPerSet(Enums::PursuitType type, bool timerRunning);
    /// Sideways offset (m) of a police car spawned where `alreadyThere` others still stand.
    static float spawnOffset(int alreadyThere);

    zd::Ref<zd::AudioSource> policeAudio;

    void begin(GameScript& game);
    void enterNewLevel();
    void update() override;
    void onDestroy() override;

private:
    zd::Routine startUp();
    zd::Routine policeSetUp();
    zd::Routine chasingCar(zd::Ref<zd::AIController> ai);
    zd::Ref<GameScript> _game;
    zd::Registration _newLevel;
    int _spawned = 0;
};

} // namespace ZantorGames
