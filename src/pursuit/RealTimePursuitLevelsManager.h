// The live tracker of a pursuit: counts the level's time down, samples the distance
// driven, decides when a level is passed and when the car is wrecked, puts out the
// repair items from level 1 on and takes the world's repair point away.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Hook.h"
#include "platform/core/Object.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"

#include <string>

namespace ZantorGames {

class RealTimePursuitLevelsManager : public zd::Component {
public:
    static RealTimePursuitLevelsManager* Instance() { return _instance.get(); }

    zd::Event<> OnPassLevelAction;
    zd::Event<> onDeathAction;
    zd::Ref<zd::GameObject> refreshPoint;
    /// Resource path of the repair item template.
    std::string repairItem = "Pursuit/RepairItem";
    /// No repair items are out.
    bool canInitHealthItem = true;

    static constexpr int repairItemCount = 5;
    static constexpr float distanceEvery = 5;   ///< s between distance samples
    static constexpr float repairEvery = 60;    ///< s between repair-item tries

    void checkGame();
    void updatePassedDistance();
    void initRepairItem();
    static void repairCar(float repairCount);
    void die();

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    zd::Routine removeRepairPoint();
    zd::Routine spawnRepairItems(zd::Ref<zd::GameObject> holder);

    zd::Registration _passed, _death;
    static inline zd::Ref<RealTimePursuitLevelsManager> _instance;
};

} // namespace ZantorGames
