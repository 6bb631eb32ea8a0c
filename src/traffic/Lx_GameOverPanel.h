// The results screen of a traffic run: shown once, a second after the wreck, with
// the run's figures and what they pay; pays the money into the profile and the
// package's currency, and leads back to the garage or into the same run again.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Registration.h"
#include "platform/core/Routine.h"
#include "traffic/TrafficPayout.h"

#include <functional>

namespace zd {
class Text;
class TrafficPlayer;
} // namespace zd

namespace ZantorGames {

class Lx_GameOverPanel : public zd::Component {
public:
    zd::Ref<zd::GameObject> content;
    zd::Ref<zd::Text> totalScore, totalDistance, totalNearMiss, totalOverspeed, totalOppositeDirection;
    zd::Ref<zd::Text> totalDistanceMoney, totalNearMissMoney, totalOverspeedMoney, totalOppositeDirectionMoney;
    zd::Ref<zd::Text> totalMoney;

    int totalDistanceMoneyMP() const;
    int totalNearMissMoneyMP() const;
    int totalOverspeedMoneyMP() const;
    int totalOppositeDirectionMP() const;

    void onEnable() override;
    void onDisable() override;

    zd::Routine DisplayResults(TrafficRunValues run);
    void MainMenu();
    void playAgain();
    zd::Routine wait(std::function<void()> callback, float delay);

private:
    void leave(std::function<void()> exit);
    zd::Registration _wreckLink;
};

} // namespace ZantorGames
