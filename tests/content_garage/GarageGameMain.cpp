// The game executable with the Garage scene registered, for the end-to-end
// tests until the game's start-up registers it itself. It is the game's own
// start-up, compiled with one seam: the sample-scene registration also
// registers the garage (see CMakeLists.txt).
#include "GameApp.h"
#include "Options.h"
#include "content/garage/GarageScene.h"
#include "platform/ui/sample/UiSampleScene.h"

namespace zd {
void registerUiSampleSceneAndGarage(SceneManager& scenes) {
    registerUiSampleScene(scenes);
    content::registerGarageScene(scenes);
}
} // namespace zd

int main(int argc, char** argv) {
    auto parsed = zd::app::parseOptions(argc, argv);
    if (!parsed.options) return parsed.exitCode;
    return zd::app::runGame(*parsed.options);
}
