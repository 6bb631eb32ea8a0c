// The session of a traffic scene: makes the traffic run the active session mode
// (so the traffic driving rules hold for the player's car), places the car chosen
// in the garage on the start marker, hands it the player's input and ties it to the
// highway, the traffic, the camera and the scoring; answers the package's exits and
// the player's night light while the scene lives.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Registrations.h"

#include <memory>

namespace zd {
class CarController;
}

namespace ZantorGames {

class TrafficMode;

class TrafficRun : public zd::Component {
public:
    TrafficRun();
    ~TrafficRun() override;

    static TrafficRun* instance() { return _instance.get(); }

    zd::Ref<zd::GameObject> startPosition;

    zd::GameObject* playerCar() const { return _car.get(); }
    zd::CarController* controller() const { return _controller.get(); }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void placeCar();
    void addNightLight(zd::GameObject& car);

    std::unique_ptr<TrafficMode> _mode;
    std::vector<zd::Registration> _links;
    zd::Ref<zd::GameObject> _car;
    zd::Ref<zd::CarController> _controller;
    bool _released = false;
    static inline zd::Ref<TrafficRun> _instance;
};

} // namespace ZantorGames
