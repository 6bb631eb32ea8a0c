// The showroom inside the built garage: the shown car, its purchase, the
// character's circle and the garage camera's states.
#include "showroom/GarageFixture.h"

#include "data/PlayerModel.h"
#include "garage/CameraClearance.h"
#include "garage/VehicleCustomizer.h"
#include "garage/characters/JoysticPlayer.h"
#include "garage/showroom/GaragePlayerScript.h"
#include "garage/showroom/ThirdPersonCamera.h"
#include "flow/MainMenuManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "ui/mainmenu/MainMenuPage.h"

namespace ZantorGames::test {
namespace {

class Showroom : public GarageFixture {};

TEST_F(Showroom, OneCarIsShownOnTheSpotStillAndSelected) {
    // The index is stored before the scene opens, because the garage reads it when it picks the
    // car to show.
    PlayerModel::instance().setSelectedCarIndexInMenu(3);
    open();
    int active = 0;
    // Counts the active cars over the whole list instead of looking at the chosen one, so a second
    // car left visible on the same spot is noticed too.
    for (auto& car : garage().cars) active += car.get() && car.get()->activeSelf();
    EXPECT_EQ(active, 1);
    auto* controller = garage().currentCarController();
    ASSERT_TRUE(controller);
    EXPECT_EQ(&controller->gameObject(), garage().cars[3].get());
    EXPECT_FALSE(controller->engineRunning);
    EXPECT_FALSE(controller->canControl);
    EXPECT_EQ(PlayerModel::instance().selectedCar(), Enums::Cars::Tesla);
    EXPECT_EQ(GameManager::Instance().vcx_CarController.get(), controller);
    EXPECT_EQ(camera().target.get(), garage().cars[3].get());
    // Opening the scene may send other events first, so only the last one is compared.
    EXPECT_EQ(s.takeEvents().back(), "select_car_" + garage().cars[3].get()->name());
}

TEST_F(Showroom, ARefusedPurchasePlaysTheFailSoundOnly) {
    // One short of the price of 5000. The second half of the test pays exactly 5000 and ends at
    // "$0", so having just enough is accepted.
    PlayerModel::instance().setMoney(4999);
    PlayerModel::instance().setSelectedCarIndexInMenu(1);
    open();
    // Without the ordinary click, a one-shot can only be the failure sound.
    sounds().buttonClick2 = nullptr;
    auto* main = page<MainMenuPage>();
    main->onBuyFunction();
    EXPECT_EQ(sounds().audioSource->oneShotCount(), 1);
    EXPECT_EQ(PlayerModel::instance().money(), 4999);
    EXPECT_FALSE(GameData::instance()->getCarData(Enums::Cars::Dodge)->isBought());
    EXPECT_TRUE(main->carLock.get()->activeSelf());

    PlayerModel::instance().setMoney(5000);
    // The count covers sounds still playing, so the first must run out before a zero can show that
    // the purchase played no failure sound.
    s.engine.runFrames(120); // the first one-shot ends
    main->onBuyFunction();
    EXPECT_EQ(sounds().audioSource->oneShotCount(), 0);
    EXPECT_FALSE(main->carLock.get()->activeSelf());
    EXPECT_TRUE(main->lockableButtons.get()->activeSelf());
    EXPECT_EQ(main->moneyText.get()->text, "$0");
}

TEST_F(Showroom, CarControlsFollowTheJoystickOnlyInsideTheCircle) {
    open();
    auto* person = garage().person.get();
    ASSERT_TRUE(person) << "the default character template is registered";
    auto* script = person->getComponent<GaragePlayerScript>();
    auto* controls = MainMenuManager::instance()->changeCarsUI.get();
    ASSERT_TRUE(script);
    ASSERT_TRUE(controls);

    // The delegates are called directly, standing in for a finger on the joystick. Pressing hides
    // the car controls, and releasing brings them back only while the character is in the circle.
    JoysticPlayer::onPointerDownDelegate();
    EXPECT_FALSE(controls->activeSelf());
    script->isInCircle = false;
    JoysticPlayer::onPointerUpDelegate();
    EXPECT_FALSE(controls->activeSelf());
    script->isInCircle = true;
    JoysticPlayer::onPointerUpDelegate();
    EXPECT_TRUE(controls->activeSelf());

    // Hiding the character takes both handlers away, so they stay empty until it is active again.
    person->setActive(false);
    EXPECT_FALSE(JoysticPlayer::onPointerUpDelegate);
    EXPECT_FALSE(JoysticPlayer::onPointerDownDelegate);

    // Back from the customisation pages, the same visit: the joystick reaches the controls again.
    person->setActive(true);
    ASSERT_TRUE(JoysticPlayer::onPointerDownDelegate);
    ASSERT_TRUE(JoysticPlayer::onPointerUpDelegate);
    JoysticPlayer::onPointerDownDelegate();
    EXPECT_FALSE(controls->activeSelf());
    JoysticPlayer::onPointerUpDelegate();
    EXPECT_TRUE(controls->activeSelf());
}

// The stored paint is on the shown car in the first frame that draws it, not a moment later.
TEST_F(Showroom, TheShownCarIsPaintedInItsFirstVisibleFrame) {
    // The paint is stored before the scene loads. The scene is then stepped frame by frame instead
    // of through open(), whose five frames could run past the first visible one.
    const zd::vec4 red{1, 0, 0, 1};
    GameData::instance()->getCarData(Enums::Cars::G63)->setCarSpecificColor(Enums::Colors::Body, red);
    (void)s.engine.scenes().loadScene("Garage");
    VehicleCustomizer* shown = nullptr;
    // Stops at the first frame in which the car is active together with its parents. The limit of
    // ten keeps a garage that shows no car from looping forever.
    for (int frame = 0; frame < 10 && !shown; ++frame) {
        s.engine.step();
        if (auto* garage = GarageController::instance())
            if (auto* car = garage->currentCustomizableVehicle(); car && car->gameObject().activeInHierarchy()) shown = car;
    }
    ASSERT_TRUE(shown) << "a car is shown within ten frames";
    EXPECT_EQ(shown->bodyColorRenderer->material->color, red);
}

TEST_F(Showroom, CustomizeHidesTheCharacterAndTheMainPageBringsItBack) {
    open();
    auto* main = page<MainMenuPage>();
    // The character is switched off, not destroyed, so the same object is there to be switched on
    // again.
    main->onCustomizePage();
    ASSERT_TRUE(garage().person.get());
    EXPECT_FALSE(garage().person.get()->activeSelf());
    main->show();
    EXPECT_TRUE(garage().person.get()->activeSelf());
}

TEST_F(Showroom, TheCameraFollowsTheCharacterWalkingAbout) {
    open();
    auto* person = garage().person.get();
    ASSERT_TRUE(person);
    zd::vec3 start = person->transform().position();
    auto* rig = camera().thirdPersonCamera.get();
    zd::vec3 rigStart = rig->transform().position();
    // The injected axis stays in force until it is cleared, so it is removed after the walk and
    // does not steer anything later.
    zd::Input::injectAxis("Vertical", 1);
    s.engine.runFrames(60);
    zd::Input::clearInjectedAxis("Vertical");
    // The dot product compares the rig's movement along the walked line with the walk itself.
    // After a walk of 2 metres it must exceed 0.5 * 4 = 2, which means the rig moved more than 1
    // metre in that direction.
    zd::vec3 walked = person->transform().position() - start;
    EXPECT_GT(glm::length(walked), 0.5f);
    // The rig keeps its distance behind: it moved about as far, the same way.
    EXPECT_GT(glm::dot(rig->transform().position() - rigStart, walked), 0.5f * glm::dot(walked, walked));
}

class GarageCamera : public GarageFixture {
protected:
    // Press, move and release each get a frame of their own, because the camera turns by the
    // movement between frames. The touch is named after the press and before the move, so the
    // orbit area already counts as held when the finger moves.
    void drag(zd::vec2 delta) {
        zd::vec2 at(640, 360);
        zd::Input::injectTouch(0, zd::TouchPhase::Began, at);
        s.engine.step();
        InputManager::registerTouch(CameraController::orbitTouchName); // as the held orbit area does
        zd::Input::injectTouch(0, zd::TouchPhase::Moved, at + delta);
        s.engine.step();
        zd::Input::injectTouch(0, zd::TouchPhase::Ended, at + delta);
        s.engine.step();
    }
};

TEST_F(GarageCamera, OrbitStopsAtItsVerticalLimitsButTurnsFreely) {
    open();
    struct Case { zd::vec2 delta; float y; };
    // The cases build on each other: the first drag stops at 15, and the second starts there and
    // stops at -35. Neither has a sideways part, so the horizontal angle is still untouched
    // afterwards.
    for (Case c : {Case{{0, 400}, 15}, Case{{0, -1000}, -35}}) {
        drag(c.delta);
        EXPECT_FLOAT_EQ(camera().input.y, c.y);
    }
    // Three full turns: the horizontal angle has no limit.
    float pixelsPerTurn = 360 / camera().speed / camera().fingerUnits({1, 0}).x;
    // The pixels for one turn come from the camera's own speed and finger scale, so the drag gives
    // 3 * 360 = 1080 degrees whatever those are set to.
    drag({3 * pixelsPerTurn, 0});
    EXPECT_NEAR(camera().input.x, 1080, 1e-2f);
    zd::GameObject* car = garage().cars[0].get();
    zd::vec3 toCar = car->transform().position() - camera().transform().position();
    // A centimetre: the show car may still be settling on its springs.
    EXPECT_GE(glm::length(toCar), camera().distance - 1e-2f);
    // Round the car, from above and from below: never inside what the car draws, with room
    // for the camera's near plane.
    int outside = 0;
    for (float turn = 0; turn < 360; turn += 30)
        for (float up : {-400.0f, 400.0f}) {
            // Each drag adds to the angle reached so far, so the camera visits scattered angles
            // instead of even steps of 30 degrees.
            drag({turn / 360 * pixelsPerTurn, up});
            const zd::vec3 out = camera().transform().position() - car->transform().position();
            // The length from the car's centre, in the camera's direction, at which its drawn
            // shape ends, with 0.3 of room added. The camera must be farther out than that.
            const float skin = CameraClearance::outside(*car, out, 0, 0.3f);
            EXPECT_GT(glm::length(out), skin) << "inside the car at " << camera().input.x << ", " << camera().input.y;
            outside += glm::length(out) > skin;
        }
    // Twelve turns at two heights make 24 views. The total also shows that the loop really visited
    // them all.
    EXPECT_EQ(outside, 24);
}

TEST_F(GarageCamera, TheMainPageEndsATransitionAtOnce) {
    open();
    garage().setCameraState(Enums::GarageCameraState::Wheel);
    // A few frames are enough to be on the way but not there. During the move the following camera
    // is off, so the two do not both place the view.
    s.engine.runFrames(3);
    EXPECT_TRUE(camera().transitionRunning());
    EXPECT_FALSE(camera().thirdPersonCamera.get()->enabled());
    page<MainMenuPage>()->show();
    EXPECT_FALSE(camera().goToTransform.get());
    // Checked before another frame runs: showing the page puts the camera at rest in the same call
    // instead of sending it back gradually.
    EXPECT_EQ(camera().transform().localPosition(), CameraController::restPosition);
    EXPECT_TRUE(camera().thirdPersonCamera.get()->enabled());
    s.engine.runFrames(2);
    EXPECT_FALSE(camera().transitionRunning());
}

TEST_F(GarageCamera, ATransitionArrivesAtTheViewpoint) {
    open();
    garage().setCameraState(Enums::GarageCameraState::BodyColor);
    // Ten seconds of frames, since the camera has to come within a millimetre of the viewpoint and
    // then end the transition by itself.
    s.engine.runFrames(600);
    // World positions are compared, because the camera and the holder need not share a parent.
    zd::vec3 d = camera().transform().position() - garage().bodyColorCameraHolder.get()->transform().position();
    EXPECT_LT(glm::length(d), 1e-3f);
    EXPECT_FALSE(camera().transitionRunning()) << glm::length(d);
}

} // namespace
} // namespace ZantorGames::test

namespace ZantorGames::test {
namespace {

// Taps the customisation spots through the mouse input, so the whole way from a screen point to a
// named touch is tested.
class HotSpots : public GarageFixture {
protected:
    // Projects the spot through the main camera and drops the depth. The result fits only the
    // current view, so ask for it after the scene is open and before the camera moves.
    zd::vec2 onScreen(const char* name) {
        zd::vec3 p = zd::Camera::main()->worldToScreenPoint(zd::GameObject::find(name)->transform().position());
        return {p.x, p.y};
    }
    // Press and release fall in separate frames, with the pointer moved in between, so a tap may
    // start on one spot and end on another.
    void tap(zd::vec2 down, zd::vec2 up) {
        zd::Input::injectMouseMove(down);
        zd::Input::injectMouseButton(0, true, down);
        s.engine.step();
        zd::Input::injectMouseMove(up);
        zd::Input::injectMouseButton(0, false, up);
        s.engine.step();
    }
};

TEST_F(HotSpots, ATapCountsOnlyWhenDownAndUpAreOnTheSameSpot) {
    open();
    zd::vec2 wheel = onScreen("Wheelcustomize"), paint = onScreen("Paintcustomize");
    // Pressed on the wheel spot and released on the paint spot, so neither may register and no
    // menu may be chosen.
    tap(wheel, paint);
    EXPECT_EQ(camera().customizeMenuName, "NONE");
    EXPECT_FALSE(InputManager::getTouchBool("Wheelcustomize"));
    EXPECT_FALSE(InputManager::getTouchBool("Paintcustomize"));
    EXPECT_FALSE(GameManager::Instance().blockRaycast);

    // The spot's own item takes the tap: the overlay now owns the touches.
    tap(wheel, wheel);
    // One more frame lets the garage act on the registered touch and open the overlay.
    s.engine.step();
    EXPECT_TRUE(GameManager::Instance().blockRaycast);
}

TEST_F(HotSpots, AnOverlayOwningTheTouchesSilencesThem) {
    open();
    // The flag is set before the press, so the whole tap happens while the overlay owns the
    // touches.
    GameManager::Instance().blockRaycast = true;
    zd::vec2 wheel = onScreen("Wheelcustomize");
    tap(wheel, wheel);
    EXPECT_FALSE(InputManager::getTouchBool("Wheelcustomize"));
}

} // namespace
} // namespace ZantorGames::test
