// Drives each of the five cars, as the game builds them, over the fixed test tracks
// and prints one table: sprint, top speed, stopping with and without anti-lock,
// cornering grip, climbing on sand and grass, the steepest climb, and crossing a
// 20 cm step and a rail crossing at 70 km/h.
//   bench_feel [CAR...]     (default: all five)
#include "content/cars/CarTemplates.h"
#include "data/DataAssets.h"
#include "data/Enums.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemoryPreferenceStore.h"
#include "platform/store/Prefs.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/proving/Manoeuvres.h"

#include <cstdio>
#include <string>
#include <vector>

using namespace zd;
using namespace ZantorGames;

namespace {

// Formats one crossing for a table cell, for example "ok r12 p8" for an upright car with a maximum
// roll of 12 and pitch of 8.
std::string crossingText(const proving::Crossing& c) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s r%.0f p%.0f", c.upright ? "ok" : "ROLLED", c.maxRoll, c.maxPitch);
    return buf;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> cars;
    for (int i = 1; i < argc; ++i) cars.emplace_back(argv[i]);
    if (cars.empty())
        for (int c = 0; c < enumCount<Enums::Cars>(); ++c) cars.emplace_back(nameOf(Enums::Cars(c)));

    // Locals are destroyed in reverse order, so the engine goes first, then the scoped
    // preferences, then the store they refer to. Keep this order.
    MemoryPreferenceStore store;
    ScopedPrefs prefs(store);
    Engine engine;
    PhysicsWorld::install(engine);
    // The car templates are registered only once the player data has started, since || stops at
    // the first failure.
    if (!startPlayerData(engine.resources(), ZD_ASSET_DIR) || !content::registerCarTemplates(engine.resources(), ZD_ASSET_DIR)) {
        std::fprintf(stderr, "bench_feel: the car content under %s did not load\n", ZD_ASSET_DIR);
        return 1;
    }

    // The column widths here repeat those of the row format below; change both together.
    std::printf("%-6s %7s %6s %7s %7s %6s %7s %7s %6s %-16s %-16s\n", "car", "0-100s", "top", "stopABS", "stopLck", "lat-g",
                "sand15", "grass25", "climb", "step20@70", "rails@70");
    for (const std::string& name : cars) {
        const std::string path = "Vehicles/" + name;
        // An unknown name ends the run with code 1, after the rows of the cars before it have been
        // printed.
        if (!engine.resources().hasTemplate(path)) {
            std::fprintf(stderr, "bench_feel: no car named %s\n", name.c_str());
            return 1;
        }
        // The manoeuvres get their cars through this callback. The 0.75 lift is turned by the
        // rotation, so it points along the car's own up axis: on a slope the car starts clear of
        // the surface at a right angle to it, not straight above. The result is null when the
        // template gives no object.
        proving::Manoeuvres runs(engine, [&](vec3 at, quat rotation) {
            GameObject* car = engine.resources().instantiate(path, at + rotation * vec3(0, 0.75f, 0), rotation);
            return car ? car->getComponent<CarController>() : nullptr;
        });
        const float sprint = runs.zeroToHundred();
        const float top = runs.topSpeed();
        // The same stop is run twice, with anti-lock on and then off, to fill the stopABS and
        // stopLck columns.
        const float stopAbs = runs.stoppingDistance(true);
        const float stopLocked = runs.stoppingDistance(false);
        const float grip = runs.lateralGrip();
        const float sand = runs.speedUpSlope(proving::kSand, 15);
        const float grass = runs.speedUpSlope(proving::kGrass, 25);
        const float climb = runs.steepestClimb();
        const auto step = runs.overStep(70);
        const auto rails = runs.overRails(70);
        std::printf("%-6s %7.2f %6.0f %7.1f %7.1f %6.2f %7.0f %7.0f %6.0f %-16s %-16s\n", name.c_str(), sprint, top, stopAbs, stopLocked,
                    grip, sand, grass, climb, crossingText(step).c_str(), crossingText(rails).c_str());
        // Pushes out each row as soon as it is done, so progress shows even when the output goes
        // to a pipe or a file.
        std::fflush(stdout);
    }
    return 0;
}
