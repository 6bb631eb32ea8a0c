// The small movers and touch parts of the character scenes, on a bare engine.
#include "garage/characters/JoysticPlayer.h"
#include "garage/characters/DynamicJoystic.h"
#include "garage/characters/Rotation.h"
#include "garage/characters/TouchFixed.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace ZantorGames::test {
namespace {

class CharacterParts : public ::testing::Test {
protected:
    CharacterParts() {
        zd::Input::system().setScreenSize(1280, 720);
        zd::Screen::setSize(1280, 720);
    }
    zd::Engine engine;
};

// Six seconds cover three one-way trips of two seconds each: out, back and out again. The lowest
// and highest x therefore show both ends of the range, 3 and 3 + 4 = 7.
TEST_F(CharacterParts, RotationPingPongsFromItsStartByLength) {
    auto* o = zd::GameObject::create("mover");
    o->transform().setPosition(zd::vec3(3, 1, -2));
    auto* r = o->addComponent<Rotation>();
    // Both start far outside the range, so the first frame replaces them.
    float lowest = 1e9f, highest = -1e9f, atTwoSeconds = 0;
    for (int f = 0; f < 60 * 6; ++f) {
        engine.step();
        const auto p = o->transform().position();
        // Checked in each frame, so even a brief drift off the x axis fails.
        EXPECT_FLOAT_EQ(p.y, 1);
        EXPECT_FLOAT_EQ(p.z, -2);
        lowest = std::min(lowest, p.x);
        highest = std::max(highest, p.x);
        // Frames count from 0, so index 119 is the 120th step, two seconds in at 60 frames a
        // second.
        if (f == 119) atTwoSeconds = p.x;
    }
    EXPECT_NEAR(lowest, 3, 0.05f);
    EXPECT_NEAR(highest, 7, 0.05f);
    EXPECT_NEAR(atTwoSeconds, 7, 0.1f) << "one way takes two seconds";
    // The component keeps the place it started from, and the swing is measured from there and not
    // from the origin.
    EXPECT_EQ(r->startPos, zd::vec3(3, 1, -2));
}

TEST_F(CharacterParts, RotationMovesOnlyItsOwnAxis) {
    struct Case {
        Rotation::RotationAxes axes;
        int axis;
    };
    // Index 1 is y and index 2 is z. The default axis, x, is covered by the test above.
    for (Case c : {Case{Rotation::RotationAxes::Vertikal, 2}, Case{Rotation::RotationAxes::PosY, 1}}) {
        auto* o = zd::GameObject::create("mover");
        auto* r = o->addComponent<Rotation>();
        r->axes = c.axes;
        // Half a second is a quarter of the way out, so the moving axis cannot be back at zero
        // when it is compared.
        engine.runFrames(30);
        const auto p = o->transform().position();
        // The comparison with zero is exact: the chosen axis must have moved and the other two
        // must not have been touched at all.
        for (int a = 0; a < 3; ++a) EXPECT_EQ(p[a] != 0, a == c.axis) << "axis " << a;
    }
}

TEST_F(CharacterParts, TouchFixedReportsTheLastFramesMoveOnlyWhileHeld) {
    zd::ui::createCanvas();
    auto* area = zd::ui::createImage("touchArea", zd::GameObject::find("Canvas"), zd::vec2(0.5f), zd::vec2(0), zd::vec2(600));
    area->gameObject().addComponent<TouchFixed>();
    engine.step();
    // The press gets a frame of its own, so the next move is measured from a finger already down
    // at (640, 360).
    zd::Input::injectMouseMove(zd::vec2(640, 360));
    zd::Input::injectMouseButton(0, true, zd::vec2(640, 360));
    engine.step();
    zd::Input::injectMouseMove(zd::vec2(660, 350));
    engine.step();
    // From (640, 360) to (660, 350) is 20 across and -10 along y.
    EXPECT_EQ(TouchFixed::touchDist, zd::vec2(20, -10));
    engine.step();
    EXPECT_EQ(TouchFixed::touchDist, zd::vec2(0)) << "a still finger turns nothing";
    // The finger moves 40 pixels and lifts before the same step, so a distance kept from that last
    // move would show up below.
    zd::Input::injectMouseMove(zd::vec2(700, 350));
    zd::Input::injectMouseButton(0, false, zd::vec2(700, 350));
    engine.step();
    engine.step();
    EXPECT_EQ(TouchFixed::touchDist, zd::vec2(0)) << "the camera stops when the finger lifts";
}

TEST_F(CharacterParts, JoysticksAnnounceTheirOwnPressesAndFeedTheAxes) {
    auto* canvas = zd::ui::createCanvas();
    // The stick appears anywhere in its zone: the zone takes the finger, the ring follows it.
    auto* zone = zd::ui::createImage("walkZone", &canvas->gameObject(), zd::vec2(0.25f, 0.5f), zd::vec2(0), zd::vec2(500));
    auto* ring = zd::ui::createJoystick("ring", &zone->gameObject(), zd::vec2(0.5f), zd::vec2(0), 200);
    // The joystick component is switched off because the player component on the zone drives its
    // ring and handle instead.
    ring->setEnabled(false);
    auto* player = zone->gameObject().addComponent<JoysticPlayer>();
    player->background = &zd::RectTransform::of(ring->gameObject());
    player->handle = ring->handle;
    int downs = 0, ups = 0, twinDowns = 0;
    // The delegates are static, one set per class. The twin class gets a counter too, to prove
    // that a press on one kind of stick is not announced by the other.
    JoysticPlayer::onPointerDownDelegate = [&] { ++downs; };
    JoysticPlayer::onPointerUpDelegate = [&] { ++ups; };
    DynamicJoystic::onPointerDownDelegate = [&] { ++twinDowns; };
    engine.step();
    auto* events = zd::EventSystem::current();
    ASSERT_NE(events, nullptr);
    // Off the middle on purpose: the ring begins at the zone's centre, 60 pixels away in x, so it
    // only passes the check below if it really moved.
    const zd::vec2 centre = *events->controlCenter("walkZone") + zd::vec2(-60, -40);
    events->pointerDown(7, centre);
    // The finger is pulled along y only, which must push the Vertical axis up.
    events->pointerMove(7, centre + zd::vec2(0, 200));
    engine.runFrames(10);
    EXPECT_EQ(downs, 1);
    EXPECT_NEAR(zd::RectTransform::of(ring->gameObject()).screenRect().center().x, centre.x, 1) << "the ring moved to the press";
    EXPECT_GT(zd::Input::getAxis("Vertical"), 0.5f);
    events->pointerUp(7, centre + zd::vec2(0, 200));
    engine.runFrames(10);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(twinDowns, 0);
    EXPECT_FALSE(ring->gameObject().activeSelf()) << "the base ring hides on release";
    // Letting go has to bring the axis back to zero, or the character would walk on by itself.
    EXPECT_FLOAT_EQ(zd::Input::getAxis("Vertical"), 0);
    // The delegates outlive this test but refer to its local counters, so a later press would
    // write to variables that are gone.
    JoysticPlayer::onPointerDownDelegate = {};
    JoysticPlayer::onPointerUpDelegate = {};
    DynamicJoystic::onPointerDownDelegate = {};
}

} // namespace
} // namespace ZantorGames::test
