/*
 * Drives the on-screen controls without a screen: buttons are pressed and the wheel is dragged in
 * code, and an engine step lets MobileControls carry their state into DriverInputs::mobile(). The
 * fixture builds a small control page by hand and wires it up. The lock, the registered gas button
 * and the injected acceleration are static state shared between tests, so whoever sets them has to
 * clear them again.
 */
#include "CarFixture.h"

#include "platform/input/Input.h"
#include "platform/vehicle/MobileButton.h"
#include "platform/vehicle/MobileControls.h"
#include "platform/vehicle/MobileSteeringWheel.h"

namespace zd::test {
namespace {

class TouchControls : public CarFixture {
protected:
    MobileControls* controls = nullptr;
    GameObject* lr = nullptr;
    GameObject* wheelGroup = nullptr;

    void SetUp() override {
        auto* hud = GameObject::create("ControlsPage");
        controls = hud->addComponent<MobileControls>();
        controls->gas = button(hud, "Gas");
        controls->brake = button(hud, "Brake");
        controls->handbrake = button(hud, "Handbrake");
        // Left and Right are children of this group, so switching the group off hides both at
        // once.
        lr = GameObject::create("LeftRight", hud);
        controls->leftRightGroup = lr;
        controls->left = button(lr, "Left");
        controls->right = button(lr, "Right");
        wheelGroup = GameObject::create("Wheel", hud);
        controls->wheelGroup = wheelGroup;
        controls->steeringWheel = wheelGroup->addComponent<MobileSteeringWheel>();
    }
    // Runs after a failed test too, so neither a lock nor a tilt carries over into the next one.
    void TearDown() override {
        MobileControls::unlock();
        Input::injectAcceleration(std::nullopt);
    }
    static MobileButton* button(GameObject* parent, const char* name) {
        return GameObject::create(name, parent)->addComponent<MobileButton>();
    }
};

TEST_F(TouchControls, ButtonsDriveAndReleaseToZero) {
    controls->gas->press();
    controls->right->press();
    engine.step();
    EXPECT_EQ(DriverInputs::mobile().throttle, 1);
    EXPECT_EQ(DriverInputs::mobile().steer, 1);
    controls->gas->release();
    engine.step();
    EXPECT_EQ(DriverInputs::mobile().throttle, 0);
    EXPECT_EQ(controls->gas->inputValue(), 0);
}

// The tilt stays injected throughout, so the button and wheel rows also prove that it is ignored
// there. Type 1 multiplies it by 2.5: 0.2 gives 0.5. The first row comes back at the end to check
// the way from the wheel to the buttons.
TEST_F(TouchControls, SteeringSchemeFollowsTheControlTypeEveryFrame) {
    Input::injectAcceleration(vec3(0.2f, 0, -1));
    struct Case {
        int type;
        float steer;
        bool lrShown, wheelShown;
    };
    for (Case c : {Case{0, -1, true, false}, Case{1, 0.2f * 2.5f, false, false}, Case{2, 0.5f, false, true}, Case{0, -1, true, false}}) {
        state.control = SteeringScheme(c.type);
        engine.step(); // the scheme switches and shows its group
        PointerEventData touch;
        if (c.type == 0) controls->left->press();
        if (c.type == 2) {
            controls->steeringWheel->onPointerDown(touch);
            controls->steeringWheel->drag(135 / controls->steeringWheel->degreesPerPixel); // half lock
        }
        engine.step();
        EXPECT_NEAR(DriverInputs::mobile().steer, c.steer, 1e-3f) << c.type;
        EXPECT_EQ(lr->activeSelf(), c.lrShown) << c.type;
        EXPECT_EQ(wheelGroup->activeSelf(), c.wheelShown) << c.type;
        // Let go on every pass, whichever was used, so that no touch reaches the next scheme.
        controls->left->release();
        controls->steeringWheel->onPointerUp(touch);
    }
}

TEST_F(TouchControls, RegisteredGasAndBrakeButtonsWin) {
    auto* pageGas = button(GameObject::create("OtherPage"), "PageGas");
    MobileControls::setGasButton(pageGas);
    controls->gas->press();
    engine.step();
    EXPECT_EQ(DriverInputs::mobile().throttle, 0); // the page's own button is up
    pageGas->press();
    engine.step();
    EXPECT_EQ(DriverInputs::mobile().throttle, 1);
    EXPECT_EQ(MobileControls::gasButton(), pageGas);
    // The registration is static and would otherwise outlive this test's page.
    MobileControls::setGasButton(nullptr);
}

// The gas button is held the whole time: the lock mutes it without releasing it, and after unlock
// it works again with no new press.
TEST_F(TouchControls, GlobalLockSilencesTheButtons) {
    ground();
    auto* c = car();
    controls->gas->press();
    MobileControls::lock();
    settle(1);
    EXPECT_EQ(DriverInputs::mobile().throttle, 0);
    EXPECT_LT(c->speed, 1);
    MobileControls::unlock();
    settle(1);
    EXPECT_GT(c->speed, 5);
}

TEST_F(TouchControls, SteeringWheelSpringsBackWhenLetGo) {
    auto* w = controls->steeringWheel.get();
    PointerEventData e;
    w->onPointerDown(e);
    e.delta.x = 100;
    w->onDrag(e);
    EXPECT_GT(w->steerInput(), 0.3f);
    w->onPointerUp(e);
    settle(1);
    // Compared exactly: the wheel has to arrive at the centre within the second, not just approach
    // it.
    EXPECT_EQ(w->angle(), 0);
}

} // namespace
} // namespace zd::test
