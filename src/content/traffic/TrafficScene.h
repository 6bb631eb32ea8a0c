// The two traffic scenes, NightTraffic and SunnyTraffic: the endless highway, its
// traffic, the run's handlers and camera, the session that places the player's car,
// and the canvas of the run's screens.
#pragma once

namespace zd {
class Engine;
enum class DayOrNight;
} // namespace zd

namespace ZantorGames {

void buildTrafficScene(zd::DayOrNight time);
/// Registers both scenes over the flow's shells; call after the flow's scenes.
void registerTrafficScenes(zd::Engine& engine);

} // namespace ZantorGames
