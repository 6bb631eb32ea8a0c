// A place to try the car: rolling ground with a few obstacles and a ramp, one car with
// the chase camera, keyboard/gamepad input and the touch buttons. `--scene DrivingSample`.
#pragma once

namespace zd {

class SceneManager;

void buildDrivingSampleScene();
/// Registers the scene under "DrivingSample".
void registerDrivingSampleScene(SceneManager& scenes);

} // namespace zd
