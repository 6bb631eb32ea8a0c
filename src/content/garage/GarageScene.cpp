/*
 * Builds the garage scene by wiring separately built pieces together: the hall supplies the anchor
 * objects, and the camera, the showroom controller and the menu are attached to them. The order
 * matters, because the anchors must exist before the cars and camera, and the registry is filled
 * from both the finished menu and the loaded cars. The display spot and the current car's name
 * text are shared by the controller and the registry. Registration only stores the builder, which
 * runs when the scene is built.
 */
#include "content/garage/GarageScene.h"

#include "platform/core/Registrations.h"

#include "content/garage/GarageHall.h"
#include "content/garage/GarageMenu.h"
#include "data/Enums.h"
#include "flow/FlowLinks.h"
#include "content/garage/ChooserPanels.h"
#include "flow/GameManager.h"
#include "flow/MainMenuManager.h"
#include "garage/VehicleCustomizer.h"
#include "garage/showroom/CameraController.h"
#include "garage/showroom/GarageController.h"
#include "garage/showroom/ThirdPersonCamera.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Camera.h"
#include "pages/InputManager.h"
#include "sounds/SoundEffects.h"
#include "pages/PageEngineScript.h"
#include "ui/mainmenu/MainMenuPage.h"

#include <algorithm>

namespace zd::content {
namespace {

using namespace ZantorGames;

// The result has one entry per Enums::Cars value in enum order, so an index doubles as the enum
// value. A car without a template still takes its entry, as null, which keeps later indices in
// step; readers must check for null.
std::vector<Ref<GameObject>> showroomCars(const garage::HallAnchors& hall) {
    std::vector<Ref<GameObject>> cars;
    auto& resources = Engine::current().resources();
    const Transform& spot = hall.displaySpot->transform();
    for (int i = 0; i < enumCount<Enums::Cars>(); ++i) {
        std::string path = "Vehicles/" + std::string(nameOf(static_cast<Enums::Cars>(i)));
        GameObject* car = resources.hasTemplate(path) ? resources.instantiate(path, spot.position(), spot.rotation()) : nullptr;
        if (!car) log::error("Garage: no car template {}, its place in the showroom stays empty", path);
        else car->setActive(false);
        cars.emplace_back(car);
    }
    // The spot carries the car's root; lift it so the lowest-standing car's wheels just touch the stage.
    float lift = 0;
    // The deepest "bottom" marker wins: markers at local y -0.35 and -0.5 give a lift of 0.5. Cars
    // without a marker are skipped, and starting from 0 means a marker above the root cannot lower
    // the spot.
    for (auto& ref : cars)
        if (auto* car = ref.get())
            if (auto* bottom = car->transform().find("bottom")) lift = std::max(lift, -bottom->localPosition().y);
    vec3 p = hall.displaySpot->transform().position();
    hall.displaySpot->transform().setPosition({p.x, garage::kStageTop + lift + 0.02f, p.z});
    return cars;
}

void garageCamera(const garage::HallAnchors& hall) {
    auto* rig = GameObject::create("CameraRig");
    auto* follow = rig->addComponent<ThirdPersonCamera>();
    follow->target = hall.startPosition;
    // The target has to be set before this call, since the rig has nothing to follow until then.
    follow->snap();
    auto* camObj = GameObject::create("Main Camera", rig);
    camObj->setTag("MainCamera");
    camObj->addComponent<Camera>()->fieldOfView = 55;
    camObj->addComponent<AudioListener>();
    auto* cam = camObj->addComponent<CameraController>();
    cam->thirdPersonCamera = follow;
    cam->changeCameraToDefaultPosition();
}

// Needs garage.cars already filled and a menu whose mainPage is set, as its fields are read
// without a check. Null showroom entries are left out of the registry.
void fillRegistry(const garage::GarageMenu& menu, const garage::HallAnchors& hall, GarageController& garage) {
    auto* registry = GameObject::create("MainMenuManager")->addComponent<MainMenuManager>();
    registry->joystickCanvas = menu.joystick;
    registry->changeCarsUI = menu.changeCarsUI;
    registry->placeToInstantiate = hall.displaySpot;
    registry->carName = menu.mainPage->currentCarName;
    registry->carPrice = menu.mainPage->currentCarPrice;
    registry->moneyText = menu.mainPage->moneyText;
    registry->carLock = menu.mainPage->carLock;
    registry->cars.clear();
    for (auto& car : garage.cars)
        if (auto* c = car.get()) registry->cars.emplace_back(c->getComponent<VehicleCustomizer>());
    // Runs last because the panels receive the registry itself, by then holding its texts, spot
    // and cars.
    garage::buildChooserPanels(menu.canvas, &menu.mainPage->gameObject(), *registry);
}

} // namespace

void buildGarageScene() {
    // A pursuit started from the touch chooser may start again, with its level timer stopped.
    ZantorGames::GameManager::Instance().buttonPressed = false;
    ZantorGames::GameManager::Instance().pursuitLevelTimer = false;
    garage::HallAnchors hall = garage::buildHall();
    SoundEffects::create();
    garageCamera(hall);

    auto* garage = GameObject::create("GarageController")->addComponent<GarageController>();
    // Besides loading the cars, this call raises the display spot, the same object handed over as
    // placeToInstantiate below.
    garage->cars = showroomCars(hall);
    garage->placeToInstantiate = hall.displaySpot;
    garage->customizeDefaultCameraHolder = hall.customizeView;
    garage->wheelCameraHolder = hall.wheelView;
    garage->bodyColorCameraHolder = hall.bodyColorView;

    garage::GarageMenu menu = garage::buildGarageMenu();
    garage->currentCarName = menu.mainPage->currentCarName;
    fillRegistry(menu, hall, *garage);

    auto* links = garage->gameObject().addComponent<zd::Registrations>();
    // The registration is kept by a component on the controller's object, so it outlives this
    // function.
    links->keep(FlowLinks::showMainMenuPage().answer([](AbstractUIScript& page) { page.changePage<MainMenuPage>(); }));
}

void registerGarageScene(SceneManager& scenes) {
    scenes.registerScene(std::string(nameOf(Enums::MainWorlds::Garage)), [](SceneBuild&) { buildGarageScene(); });
}

} // namespace zd::content
