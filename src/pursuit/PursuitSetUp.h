// The pursuit side of the session's start-up: the frozen car, the police sets at
// the world's police positions and the hand-over to the count-down. The pursuit's
// level, timer, pages and intro camera come in through the links its mode gives it.
#pragma once

#include "data/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

#include <functional>

namespace zd {
class AIController;
class AudioSource;
} // namespace zd

namespace ZantorGames {

class GameScript;

class PursuitSetUp : public zd::Component {
public:
    struct Links {
        std::function<void(zd::vec3)> carPlaced;       ///< the pursuit's last position
        std::function<int()> currentLevel;             ///< for the police cars' names
        std::function<void()> showCountdown;           ///< the start count-down page
        std::function<void()> showLevelPassed;         ///< the level-passed pop-up
        std::function<float()> timerTime;              ///< the level's time left
        std::function<void(zd::GameObject& firstPolice, zd::vec3 destination)> initIntroCamera;
        std::function<int()> maxLevel;
    };
    Links links;

    /// Police cars one set spawns: the first set while the level timer does not run yet.
    static int policeCarsPerSet(Enums::PursuitType type, bool timerRunning);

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
};

} // namespace ZantorGames
