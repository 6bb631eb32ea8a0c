/*
 * Assembles a playable highway scene from components, with one builder serving both day and night.
 * The time of day sets the light, sky and fog, the road's colours, the gameplay setting and the
 * traffic's lamps. The start position object links the parts: it stands in as the traffic's player
 * at first and tells the run where to begin. Objects whose components need their fields on waking
 * are created inactive, filled, then activated.
 */
#include "content/traffic/TrafficScene.h"

#include "content/traffic/TrafficScreens.h"
#include "content/traffic/TrafficVehicles.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/traffic/Highway.h"
#include "platform/traffic/TrafficCamera.h"
#include "platform/traffic/TrafficFlow.h"
#include "platform/traffic/TrafficGameplay.h"
#include "platform/vehicle/DesktopCarInput.h"
#include "platform/vehicle/VehicleSceneManager.h"
#include "sounds/SoundEffects.h"
#include "traffic/TrafficRun.h"
#include "pages/InputManager.h"

namespace ZantorGames {

using zd::GameObject;
using zd::vec3;
using zd::vec4;

namespace {

void sky(bool night) {
    auto& look = zd::RenderSettings::current();
    // This resets the shared settings through the reference, so nothing from an earlier scene
    // carries over. Fields that a branch below does not set, such as the ambient light by day,
    // keep their defaults.
    look = zd::RenderSettings{};
    auto* sun = GameObject::create(night ? "Moon" : "Sun");
    sun->transform().setEulerAngles(night ? vec3(35, -60, 0) : vec3(50, 35, 0));
    auto* light = sun->addComponent<zd::Light>();
    light->type = zd::LightType::Directional;
    // Only the sun casts shadows; the moon's light is drawn without them.
    light->shadows = !night;
    if (night) {
        light->color = vec3(0.45f, 0.55f, 0.85f);
        light->intensity = 0.18f;
        look.ambientSky = vec3(0.08f, 0.1f, 0.18f);
        look.ambientGround = vec3(0.04f, 0.04f, 0.05f);
        look.ambientIntensity = 0.6f;
        look.skyTop = vec3(0.01f, 0.015f, 0.05f);
        look.skyHorizon = vec3(0.06f, 0.07f, 0.14f);
        look.skyGround = vec3(0.02f, 0.02f, 0.03f);
        look.fog = true;
        look.fogColor = vec3(0.04f, 0.05f, 0.1f);
        // Night fog begins and ends nearer than day fog, 60 to 420 against 150 to 650, so the road
        // fades out sooner in the dark.
        look.fogStart = 60;
        look.fogEnd = 420;
    } else {
        light->color = vec3(1, 0.97f, 0.9f);
        light->intensity = 1.25f;
        look.skyTop = vec3(0.16f, 0.42f, 0.86f);
        look.skyHorizon = vec3(0.7f, 0.84f, 0.96f);
        look.fog = true;
        look.fogColor = vec3(0.72f, 0.82f, 0.92f);
        look.fogStart = 150;
        look.fogEnd = 650;
    }
}

// By day the default colours are kept and only the night flag is written; night replaces the
// verge, foliage and building colours with darker ones.
zd::HighwayLook roadLook(bool night) {
    zd::HighwayLook look;
    look.night = night;
    if (night) {
        look.verge = vec4(0.12f, 0.16f, 0.1f, 1);
        look.foliage = vec4(0.08f, 0.14f, 0.08f, 1);
        look.building = vec4(0.25f, 0.24f, 0.26f, 1);
    }
    return look;
}

} // namespace

void buildTrafficScene(zd::DayOrNight time) {
    // Any value other than Night is built as day.
    const bool night = time == zd::DayOrNight::Night;
    SoundEffects::create();
    GameObject::create("InputManager")->addComponent<InputManager>();
    GameObject::create("VehicleSceneManager")->addComponent<zd::VehicleSceneManager>();
    GameObject::create("DesktopInput")->addComponent<zd::DesktopCarInput>();
    sky(night);

    auto* gameplay = GameObject::create("TrafficGameplay");
    gameplay->addComponent<zd::TrafficGameplay>()->dayOrNight = time;

    // The highway's looks are read when it wakes, so it is made inactive and filled first.
    auto* road = GameObject::create("Highway");
    road->setActive(false);
    road->addComponent<zd::Highway>()->look = roadLook(night);
    road->setActive(true);

    auto* traffic = GameObject::create("Traffic");
    auto* flow = traffic->addComponent<zd::TrafficFlow>();
    flow->kinds = trafficVehicleKinds();
    // Lamps follow the same flag as the sky and road, so the three cannot disagree within a scene.
    flow->lampsOn = night;

    auto* camera = GameObject::create("Main Camera");
    camera->setTag("MainCamera");
    auto* lens = camera->addComponent<zd::Camera>();
    lens->fieldOfView = 62;
    camera->addComponent<zd::TrafficCamera>();

    // The player starts in the middle lane of the own side, facing along the road.
    auto* start = GameObject::create("StartPosition");
    start->setTag("StartPosition");
    start->transform().setPosition({zd::HighwayLayout{zd::trafficSettings()}.laneX(1, 1), 0.05f, 0});

    // Until the car is in, the traffic keeps clear of the spot it will take.
    flow->player = start;
    // The screens are built before the run's session is activated, so they already exist when it
    // wakes.
    buildTrafficScreens();

    auto* session = GameObject::create("TrafficRun");
    // Held inactive while startPosition is assigned, for otherwise TrafficRun could wake with no
    // start position set.
    session->setActive(false);
    session->addComponent<TrafficRun>()->startPosition = start;
    session->setActive(true);
}

// The two scenes differ only in the value passed to the builder. Nothing is built here; the
// lambdas run when a scene is built.
void registerTrafficScenes(zd::Engine& engine) {
    engine.scenes().registerScene("NightTraffic", [](zd::SceneBuild&) { buildTrafficScene(zd::DayOrNight::Night); });
    engine.scenes().registerScene("SunnyTraffic", [](zd::SceneBuild&) { buildTrafficScene(zd::DayOrNight::Day); });
}

} // namespace ZantorGames
