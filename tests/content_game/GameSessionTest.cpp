/*
 * Plays whole sessions in the headless engine and checks what the player would notice: the car's
 * motion, the display's texts, the time scale, the visible pages and the stored profile. Most
 * tests start with startSession, act through display controls found by object name, let some
 * frames pass, then compare the live car with GameManager, GameScript or PlayerModel. Anything
 * that decides how a session starts, such as the game type, a registered mode or the character
 * templates, has to be set before startSession. The managers are shared state, so a test that
 * closes the inputs opens them again at its end.
 */
#include "GameSessionFixture.h"

#include "data/CarData.h"
#include "data/GameData.h"
#include "garage/VehicleScript.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "content/characters/CharacterTemplates.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleGameState.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "session/JoystickUI.h"
#include "pages/ClickableItem.h"
#include "session/PlayerVehicleScript.h"
#include "contracts/FreeRoamMode.h"
#include "data/GameData.h"
#include "platform/core/Engine.h"
#include "pursuit/PursuitStartTimerScript.h"
#include "session/SessionModes.h"
#include "session/SettingsPanelScript.h"

#include <cmath>

namespace ZantorGames::test {
namespace {

// Returns a marker with the object's name instead of failing, so a text comparison against a
// missing object prints which one was not found.
std::string textOf(const char* name) {
    auto* o = zd::GameObject::find(name);
    auto* t = o ? o->getComponent<zd::Text>() : nullptr;
    return t ? t->text : std::string("<missing ") + name + ">";
}

// Null means either that no such object was found or that it lacks the component; callers assert
// before using it, or rely on an earlier check.
template <typename T> T* control(const char* name) {
    auto* o = zd::GameObject::find(name);
    return o ? o->getComponent<T>() : nullptr;
}

TEST_F(GameSessionFixture, CarStartsOnTheMarkerAndWaitsForTheFirstPedal) {
    startSession();
    auto* marker = zd::GameObject::findWithTag("StartPosition");
    ASSERT_NE(marker, nullptr);
    ASSERT_NE(car(), nullptr);
    auto* script = GameScript::instance();
    ASSERT_NE(script->playerCar(), nullptr);
    const zd::vec3 start = marker->transform().position();
    const zd::vec3 placed = script->playerCar()->transform().position();
    // Compares x and z only: the car settles on its suspension, so its height may differ from the
    // marker's.
    EXPECT_LT(glm::distance(zd::vec2(start.x, start.z), zd::vec2(placed.x, placed.z)), 3.0f);

    runSeconds(2);
    // Two seconds without a pedal must leave the car uncontrolled; the small speed allowance
    // covers settling on the ground.
    EXPECT_FALSE(car()->canControl);
    EXPECT_LT(car()->speed, 2.0f);

    auto* gas = pedal("Gas");
    ASSERT_NE(gas, nullptr);
    gas->press();
    runSeconds(3);
    EXPECT_TRUE(car()->canControl);
    EXPECT_GT(car()->speed, 10.0f);
    // The display shows the speed as a whole number, so the car's value is rounded the same way
    // before comparing.
    EXPECT_EQ(textOf("speedometer"), fmt::format("{:.0f}", car()->speed));
    gas->release();
}

TEST_F(GameSessionFixture, KeyboardDrivesAndPauses) {
    startSession();
    // With polling off, the injected key states stay in force and the machine's real keyboard has
    // no say.
    zd::Input::system().setPolling(zd::InputSystem::Polling::Never);
    // Runs two frames after each change, so a press and its release fall in different frames and
    // both edges can be noticed.
    auto key = [this](zd::Key k, bool down) {
        zd::Input::injectKey(k, down);
        s.engine.runFrames(2);
    };
    key(zd::Key::W, true);
    runSeconds(3);
    EXPECT_TRUE(car()->canControl) << "the keyboard counts as a first pedal";
    EXPECT_GT(car()->speed, 10.0f);
    key(zd::Key::W, false);

    // Press and release together make one toggle: the first pair stops time, the second starts it
    // again.
    key(zd::Key::Escape, true);
    key(zd::Key::Escape, false);
    EXPECT_EQ(zd::Time::timeScale(), 0.0f);
    key(zd::Key::Escape, true);
    key(zd::Key::Escape, false);
    EXPECT_EQ(zd::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hudShown());
}

TEST_F(GameSessionFixture, ASecondCarInTheWorldDoesNotFollowThePlayersKeys) {
    startSession();
    zd::Input::system().setPolling(zd::InputSystem::Polling::Never);
    auto* start = GameScript::instance()->startPosition.get();
    ASSERT_NE(start, nullptr);
    zd::Transform* other = GameData::instance()->getCarModel(Enums::Cars::Dodge, start->transform());
    ASSERT_NE(other, nullptr);
    // Eight units to the side keeps the two cars from touching, and the half unit of height lets
    // the second one drop onto its wheels.
    other->setPosition(start->transform().position() + start->transform().right() * 8.0f + zd::vec3(0, 0.5f, 0));
    auto* second = other->gameObject().getComponentInChildren<zd::CarController>();
    ASSERT_NE(second, nullptr);
    runSeconds(1);
    // Taken after a second of settling, so the drop is not counted as driving.
    const zd::vec3 parked = other->position();
    zd::Input::injectKey(zd::Key::W, true);
    runSeconds(3);
    zd::Input::injectKey(zd::Key::W, false);
    EXPECT_GT(car()->speed, 10.0f);
    EXPECT_LT(glm::distance(other->position(), parked), 0.2f);
    // Having no driver is what tells this car apart from the player's, which receives the same key
    // and passes 10 in the same three seconds.
    EXPECT_EQ(second->driver(), nullptr);
}

/// A mode of a test's own, registered over the game's free roam for as long as the test runs.
struct RecordingMode : SessionMode {
    // The counters belong to the test, not to the mode: the session owns the mode and destroys it,
    // yet the counts must still be readable afterwards.
    int* begun;
    int* updates;
    int* ended;
    RecordingMode(int* b, int* u, int* e) : begun(b), updates(u), ended(e) {}
    void begin(GameScript& game) override {
        ++*begun;
        // Placing the car is the mode's job, so begin has to do it for the session to have a car
        // on the marker.
        game.startFromStartMarker();
    }
    void update(GameScript&) override { ++*updates; }
    void end(GameScript&) override { ++*ended; }
    bool pauseStopsTime() const override { return false; }
    // Differs on purpose from the Local type the mode is registered under: the display follows
    // this answer, which is why LevelRow appears although free roam normally lacks it.
    Enums::GameType displayType() const override { return Enums::GameType::Pursuit; }
};

TEST_F(GameSessionFixture, ANewModeIsRegisteredNotSwitchedOn) {
    // Declared outside the block that holds the registration, because the factory captures them by
    // reference and they are read again after it is gone.
    int begun = 0, updates = 0, ended = 0;
    {
        // The returned handle keeps the registration alive; leaving the inner block ends it, and
        // the second session then gets FreeRoamMode.
        auto mode = SessionModes::add(Enums::GameType::Local,
                                      [&] { return std::make_unique<RecordingMode>(&begun, &updates, &ended); });
        startSession();
        EXPECT_EQ(begun, 1);
        EXPECT_GT(updates, 0);
        EXPECT_NE(zd::GameObject::find("LevelRow"), nullptr) << "it shows the buttons it asked for";
        // The registry's active mode and the one the script holds must be the same object, not two
        // made by the factory.
        EXPECT_EQ(SessionModes::active(), GameScript::instance()->mode());
        EXPECT_NE(dynamic_cast<RecordingMode*>(SessionModes::active()), nullptr);
        tap("onPause");
        EXPECT_EQ(zd::Time::timeScale(), 1.0f) << "this mode's pause does not stop time";
        tap("onResume");
        (void)s.engine.scenes().loadScene("Garage");
        // A few frames let the old scene be torn down, which ends the mode exactly once and clears
        // the active one.
        s.engine.runFrames(5);
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(SessionModes::active(), nullptr);
    }
    // The registration is gone: the game's own free roam runs again.
    startSession();
    // Still 1 from the first session: the factory's mode was not started again.
    EXPECT_EQ(begun, 1);
    EXPECT_NE(dynamic_cast<FreeRoamMode*>(SessionModes::active()), nullptr);
}

TEST_F(GameSessionFixture, PauseStopsTimeAndResumeRestartsIt) {
    startSession();
    tap("onPause");
    EXPECT_EQ(zd::Time::timeScale(), 0.0f);
    auto* panel = control<SettingsPanelScript>("SettingsPanelScript");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    tap("onResume");
    EXPECT_EQ(zd::Time::timeScale(), 1.0f);
    EXPECT_TRUE(hudShown());
    // Back on the display the car waits for a pedal again.
    runSeconds(0.5f);
    // Resuming restores time but not control, so the car does not move off before the player
    // touches a pedal.
    EXPECT_FALSE(car()->canControl);
}

TEST_F(GameSessionFixture, SlowMotionTogglesAndSurvivesAPause) {
    startSession();
    tap("onSlowMotion");
    // Slow motion is a time scale of 0.2, so one real second gives a fifth of a second of game
    // time.
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 0.2f);
    tap("onSlowMotion");
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 1.0f);

    tap("onSlowMotion");
    tap("onPause");
    tap("onResume");
    // Resuming sets the scale to 1 while the slowMotion flag stays true. The next tap therefore
    // only clears the flag and the scale remains 1; the tap after that sets the flag and brings
    // back 0.2.
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 1.0f);
    EXPECT_TRUE(GameScript::instance()->slowMotion);
    tap("onSlowMotion");
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 1.0f);
    tap("onSlowMotion");
    EXPECT_FLOAT_EQ(zd::Time::timeScale(), 0.2f);
}

TEST_F(GameSessionFixture, ResetButtonHidesForASecondOfGameTime) {
    startSession();
    auto* hud = GameUIController::instance();
    tap("onSlowMotion"); // game time runs at a fifth: one game second is five real ones
    tap("onRefresh");
    auto* button = hud->refreshButton.get();
    EXPECT_FALSE(button->activeSelf());
    // 4.5 real seconds are 0.9 of a game second, just short of the limit. One more real second
    // makes 1.1, and the button is back. Timed in real seconds it would have returned long before
    // the first check.
    runSeconds(4.5f);
    EXPECT_FALSE(button->activeSelf());
    runSeconds(1);
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(GameSessionFixture, LightsStepThroughThreeStates) {
    startSession();
    struct Step {
        bool low, high;
    };
    // The high beam comes on in addition to the low beam, not in its place, and the third tap
    // turns both off.
    const Step expected[] = {{true, false}, {true, true}, {false, false}};
    for (const auto& step : expected) {
        tap("onLightOnOff"); // the face that is showing
        EXPECT_EQ(car()->lowBeamHeadLightsOn, step.low);
        EXPECT_EQ(car()->highBeamHeadLightsOn, step.high);
    }
}

TEST_F(GameSessionFixture, SpeedUnitFollowsThePanel) {
    startSession();
    EXPECT_EQ(textOf("kmOrMiPerhour"), "Km/h");
    tap("onPause");
    auto* mile = control<zd::Toggle>("mileToggle");
    ASSERT_NE(mile, nullptr);
    // Setting the toggle runs its handler at once: the profile changes and the km toggle goes off,
    // with no frame needed in between.
    mile->setIsOn(true);
    EXPECT_EQ(PlayerModel::instance().kmMile(), Enums::SpeedType::MILE);
    EXPECT_FALSE(control<zd::Toggle>("kmToggle")->isOn());
    tap("onResume");
    EXPECT_EQ(textOf("kmOrMiPerhour"), "Ml/h");
    auto* gas = pedal("Gas");
    gas->press();
    runSeconds(3);
    s.engine.step();
    // The car's speed stays in km/h whatever the unit; only the display converts. A car at 100
    // shows 62.
    EXPECT_EQ(textOf("speedometer"), fmt::format("{:.0f}", car()->speed * 0.621371f));
    gas->release();

    tap("onPause");
    control<zd::Toggle>("kmToggle")->setIsOn(true);
    tap("onResume");
    EXPECT_EQ(textOf("kmOrMiPerhour"), "Km/h");
}

TEST_F(GameSessionFixture, EngineBalanceSliderSetsTheDriveLayout) {
    startSession();
    tap("onPause");
    auto* slider = control<zd::Slider>("engineBalanceSlider");
    ASSERT_NE(slider, nullptr);
    const std::pair<float, zd::WheelType> cases[] = {
        {1, zd::WheelType::AWD}, {2, zd::WheelType::FWD}, {0, zd::WheelType::RWD}};
    for (auto [value, layout] : cases) {
        slider->setValue(value);
        // The change must reach the running car immediately, while the panel is still open and
        // time is stopped.
        EXPECT_EQ(car()->wheelType, layout) << value;
        // The same value must also be kept in the current car's saved settings, not just applied
        // to the live controller.
        EXPECT_EQ(GameData::instance()->getCurrentCarData()->getCarSettingsSliderValue(Enums::Sliders::EngineBalance),
                  value);
    }
}

TEST_F(GameSessionFixture, ControlSchemeSwitchesTheControlPage) {
    startSession();
    EXPECT_NE(zd::GameObject::find("LRControls"), nullptr);
    // Starts from the LR page and goes round the other two before returning to it, so each step is
    // a real change of page.
    const std::pair<const char*, const char*> cases[] = {
        {"GyroscopeToggle", "GyroControls"}, {"WheelToggle", "WheelControls"}, {"LRToggle", "LRControls"}};
    for (int i = 0; i < 3; ++i) {
        tap("onPause");
        auto* toggle = control<zd::Toggle>(cases[i].first);
        ASSERT_NE(toggle, nullptr) << cases[i].first;
        toggle->setIsOn(true);
        // The page is looked up only after the panel closes and the display is showing again.
        tap("onResume");
        EXPECT_NE(zd::GameObject::find(cases[i].second), nullptr) << cases[i].second;
        // The two enums are separate types with the same numbering, hence the comparison as ints.
        EXPECT_EQ(int(zd::VehicleGameState::current().steeringScheme()), int(PlayerModel::instance().controlType()));
        // The stored values follow the order of the cases: 1 for gyroscope, 2 for wheel, then 3 %
        // 3 = 0 for LR.
        EXPECT_EQ(int(PlayerModel::instance().controlType()), (i + 1) % 3);
    }
}

TEST_F(GameSessionFixture, QualityButtonsTakeTheirPressFromTheRegistry) {
    startSession();
    tap("onPause");
    auto* high = control<ClickableItem>("HighQuality");
    ASSERT_NE(high, nullptr);
    // The press is delivered as a pointer event rather than through onClick, because this button
    // reports its touch through InputManager under its object name.
    zd::PointerEventData e;
    e.selectedObject = &high->gameObject();
    high->onPointerDown(e);
    // A frame between down and up gives code that polls the registry a chance to see the button
    // held.
    s.engine.step();
    high->onPointerUp(e);
    EXPECT_EQ(PlayerModel::instance().quality(), 3);
    // The release has to clear the entry, or the button would still read as pressed in later
    // frames.
    EXPECT_FALSE(InputManager::getTouchBool("HighQuality"));
}

TEST_F(GameSessionFixture, AssistSwitchReachesCarAndProfile) {
    startSession();
    tap("onPause");
    auto* abs = control<zd::Toggle>("absToggle");
    ASSERT_NE(abs, nullptr);
    // The panel must open showing the car's real setting; otherwise the flip below might not be a
    // change at all.
    EXPECT_EQ(abs->isOn(), car()->ABS);
    abs->setIsOn(!car()->ABS);
    // Compared with the toggle and not with a fixed value, so the test holds whichever way ABS
    // starts.
    EXPECT_EQ(car()->ABS, abs->isOn());
    EXPECT_EQ(PlayerModel::instance().abs(), abs->isOn());
}

TEST_F(GameSessionFixture, WalkingOutAndBack) {
    startSession();
    auto* game = GameScript::instance();
    tap("onWalk");
    auto* character = game->dynamicCharacter();
    ASSERT_NE(character, nullptr);
    EXPECT_TRUE(character->activeSelf());
    EXPECT_TRUE(GameManager::Instance().characterOutOfCar);
    EXPECT_FALSE(car()->canControl);
    EXPECT_TRUE(game->charCamera->activeSelf());
    auto* onFoot = control<JoystickUI>("JoystickUI");
    ASSERT_NE(onFoot, nullptr);
    EXPECT_TRUE(onFoot->isVisible());
    // The driver has to appear near the car, not at some default spot in the world.
    EXPECT_LT(glm::distance(character->transform().position(), game->playerCar()->transform().position()), 5.0f);

    tap("onBackToCar");
    // The figure is switched off, not destroyed, so the pointer taken earlier is still usable
    // here.
    EXPECT_FALSE(character->activeSelf());
    EXPECT_FALSE(game->charCamera->activeSelf());
    EXPECT_FALSE(GameManager::Instance().characterOutOfCar);
    EXPECT_TRUE(hudShown());
}

// With the character templates and without them (the stand-in), the walking axes move the figure.
class OnFootWalk : public GameSessionFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(OnFootWalk, TheStickMovesTheCharacter) {
    // Registered before startSession so that the templates are in place when the session comes to
    // need a character.
    if (GetParam()) zd::content::registerCharacterTemplates(s.engine.resources());
    startSession();
    tap("onWalk");
    auto* character = GameScript::instance()->dynamicCharacter();
    ASSERT_NE(character, nullptr);
    // Lets the figure settle on the ground, so that only walking separates the two positions.
    runSeconds(0.5f);
    const zd::vec3 before = character->transform().position();
    auto* stick = control<zd::Joystick>("Joystick");
    ASSERT_NE(stick, nullptr);
    zd::PointerEventData press;
    // Pressing at the centre means no deflection yet; the drag that follows moves 200 pixels along
    // y and gives the stick its direction.
    press.position = zd::RectTransform::of(stick->gameObject()).screenRect().center();
    stick->onPointerDown(press);
    press.position += zd::vec2(0, 200);
    stick->onDrag(press);
    // No further drag events are sent: the stick must hold its last deflection for these 24
    // frames.
    runSeconds(0.4f); // stays within reach of the car, so the driver can get back in
    stick->onPointerUp(press);
    const zd::vec3 after = character->transform().position();
    // Height is left out, so falling or stepping down does not pass for walking.
    EXPECT_GT(glm::distance(zd::vec2(before.x, before.z), zd::vec2(after.x, after.z)), 0.5f);
    tap("onBackToCar");
    EXPECT_EQ(zd::Input::getAxis("Vertical"), 0.0f) << "the stick lets go of the axes off the page";
}
INSTANTIATE_TEST_SUITE_P(Character, OnFootWalk, ::testing::Bool());

TEST_F(GameSessionFixture, NearestRepairPointLiftsAndReleasesTheCar) {
    startSession();
    auto points = zd::GameObject::findGameObjectsWithTag("RepairPoint");
    ASSERT_FALSE(points.empty());
    auto* carObject = GameScript::instance()->playerCar();
    // Saved before the jump, because the nearest point is judged from where the car stood.
    const zd::vec3 here = carObject->transform().position();
    zd::GameObject* nearest = points.front();
    for (auto* p : points)
        if (glm::distance(here, p->transform().position()) < glm::distance(here, nearest->transform().position()))
            nearest = p;

    GameScript::instance()->playerVehicle()->goToNearChechkpoint();
    // The car is put three units above the point. This is checked before any frame runs, so
    // gravity has not yet changed it.
    const zd::vec3 lifted = nearest->transform().position() + zd::vec3(0, 3, 0);
    EXPECT_LT(glm::distance(carObject->transform().position(), lifted), 0.01f);
    // The body is kinematic right after the move, so physics does not act on it; within 0.2 s it
    // must be dynamic again, with its wheels enabled.
    EXPECT_TRUE(car()->rigidbody()->isKinematic());
    runSeconds(0.2f);
    EXPECT_FALSE(car()->rigidbody()->isKinematic());
    for (auto* wheel : car()->wheels()) EXPECT_TRUE(wheel->enabled());
}

TEST_F(GameSessionFixture, PursuitPlacesAFrozenCarAndWaitsForTheCountdown) {
    // Set before startSession, since the session picks its mode from the game type when it starts.
    GameManager::Instance().gameType = Enums::GameType::Pursuit;
    startSession();
    auto* game = GameScript::instance();
    auto* countdown = zd::Engine::current().findObjectOfType<PursuitStartTimerScript>();
    ASSERT_NE(countdown, nullptr);
    EXPECT_TRUE(countdown->isVisible());
    ASSERT_NE(car(), nullptr);
    EXPECT_TRUE(game->playerCar()->activeSelf());
    // The car is present and active but cannot be driven: the countdown holds both its control and
    // the inputs.
    EXPECT_FALSE(car()->canControl);
    EXPECT_TRUE(GameManager::inputsClosed());
    EXPECT_NE(game->policeHolder.get(), nullptr);
    EXPECT_GE(game->policeHolder->transform().childCount(), 4);
    EXPECT_TRUE(game->pursuitManager->activeSelf());
    EXPECT_NE(zd::GameObject::find("LevelRow"), nullptr) << "the pursuit shows its level";
    // Leaves the inputs open for whatever runs next; TearDown makes no such call itself.
    GameManager::openInputs();
}

TEST_F(GameSessionFixture, FreeRoamDropsThePursuitObjects) {
    startSession();
    // The counterpart of the pursuit test, where the manager and LevelRow are expected to be
    // there.
    EXPECT_EQ(zd::GameObject::find("PursuitManager"), nullptr);
    EXPECT_EQ(zd::GameObject::find("PursuitCamera"), nullptr);
    EXPECT_EQ(zd::GameObject::find("LevelRow"), nullptr);
}

TEST_F(GameSessionFixture, FailedSessionFreezesTheCarAndLeavesOnce) {
    startSession();
    GameManager::Instance().doDeathAction();
    GameManager::Instance().doDeathAction(); // guarded: the sequence runs once
    // The car freezes within the call itself, while the display needs one frame to hide.
    EXPECT_TRUE(car()->rigidbody()->isKinematic());
    EXPECT_TRUE(GameManager::inputsClosed());
    s.engine.step();
    EXPECT_FALSE(hudShown());
    // After four seconds the game must still be outside the garage; only then does the wait for
    // the change of scene begin.
    runSeconds(4);
    ASSERT_NE(s.engine.scenes().activeScene(), nullptr);
    EXPECT_NE(s.engine.scenes().activeScene()->name(), "Garage") << "the failure shows for a while first";
    ASSERT_TRUE(s.engine.runUntil(
        [this] {
            auto* scene = s.engine.scenes().activeScene();
            return scene && scene->name() == "Garage";
        },
        30));
    // The failure closed the inputs, so they are opened again before the test ends.
    GameManager::openInputs();
}

TEST_F(GameSessionFixture, BackToGarageThroughThePanel) {
    startSession();
    tap("onPause");
    tap("onBackToGarage");
    ASSERT_TRUE(s.engine.runUntil(
        [this] {
            auto* scene = s.engine.scenes().activeScene();
            return scene && scene->name() == "Garage";
        },
        30));
    // The pause had set the scale to 0; leaving from the panel must put it back, or the garage
    // would stand still.
    EXPECT_EQ(zd::Time::timeScale(), 1.0f);
}

} // namespace
} // namespace ZantorGames::test
