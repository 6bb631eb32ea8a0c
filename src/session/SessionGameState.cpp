/*
 * Answers the vehicle package's questions afresh on each call from the current world, the active
 * session mode and the stored profile, keeping no state of its own. Between sessions there is no
 * active mode, and the answers fall back to normal input rules and false.
 */
#include "session/SessionGameState.h"

#include "data/PlayerModel.h"
#include "flow/WorldManager.h"
#include "session/SessionModes.h"

namespace ZantorGames {

bool SessionGameState::carsAreShowPieces() const {
    return WorldManager::instance().currentMainWorld() == Enums::MainWorlds::Garage;
}

zd::InputRules SessionGameState::inputRules() const {
    auto* mode = SessionModes::active();
    return mode ? mode->inputRules() : zd::InputRules::Normal;
}

bool SessionGameState::gameRegistersPlayerCar() const {
    auto* mode = SessionModes::active();
    return mode && mode->registersPlayerCarItself();
}

bool SessionGameState::followsNetwork(const zd::GameObject& car) const {
    auto* mode = SessionModes::active();
    return mode && mode->followsNetwork(car);
}

zd::SteeringScheme SessionGameState::steeringScheme() const {
    switch (PlayerModel::instance().controlType()) {
    case Enums::ControlType::LR: return zd::SteeringScheme::Buttons;
    case Enums::ControlType::Gyroscope: return zd::SteeringScheme::Tilt;
    case Enums::ControlType::Wheel: return zd::SteeringScheme::Wheel;
    }
    // Reached only when the stored value matches none of the cases above.
    return zd::SteeringScheme::Buttons;
}

void SessionGameState::install() {
    // Built on the first call and kept until the process ends, so the installed pointer stays
    // valid.
    static SessionGameState state;
    zd::VehicleGameState::install(&state);
}

} // namespace ZantorGames
