// The driving display as a desktop player and a phone player see it: the touch
// controls step aside for the keyboard and come back with a finger, every control
// and panel has its own place on screens from 4:3 to 21:9, and the minimap shows
// the world's roads around the car.
#include "GameSessionFixture.h"

#include "content/game/Minimap.h"
#include "content/worlds/RoadMap.h"
#include "platform/render/Screen.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/TouchControlsRule.h"

#include <string>
#include <vector>

namespace ZantorGames::test {
namespace {

using zd::GameObject;

// Checks the driving display by feeding keys, mouse and touches into the input system, stepping
// the engine and reading which objects are active. Further tests gather the display's visible
// parts to compare their rectangles at several screen sizes, and follow the minimap from world
// points to painted roads and dots. Injected input is seen when the engine next steps, so a step
// or a run of frames stands between an event and the check on it. The touch controls mode and the
// screen size are set through static calls, so tests that change them put them back.
bool shown(const char* name) {
    GameObject* o = GameObject::find(name);
    return o && o->activeInHierarchy();
}

class DrivingDisplay : public GameSessionFixture {};

TEST_F(DrivingDisplay, TouchControlsHideAfterAKeyAndReturnWithAFinger) {
    startSession();
    ASSERT_TRUE(shown("Gas")) << "a session starts with the touch controls up";
    ASSERT_TRUE(shown("onBrake"));
    zd::Input::injectKey(zd::Key::W, true);
    s.engine.step();
    zd::Input::injectKey(zd::Key::W, false);
    // Press and release get a step each, so that both are seen as separate events.
    s.engine.step();
    EXPECT_FALSE(shown("Gas"));
    EXPECT_FALSE(shown("Left"));
    EXPECT_FALSE(shown("onBrake")) << "the hand brake is a touch control too";
    EXPECT_TRUE(shown("speedometer")) << "the rest of the display stays";
    EXPECT_TRUE(shown("Minimap"));

    // The mouse stands in for a finger in the event system, but it is not a touch screen.
    zd::Input::injectMouseButton(0, true, {640, 360});
    s.engine.step();
    zd::Input::injectMouseButton(0, false, {640, 360});
    s.engine.step();
    // The click must leave the controls as the key left them. Only the injected touch below may
    // bring them back.
    EXPECT_FALSE(shown("Gas"));

    zd::Input::injectTouch(3, zd::TouchPhase::Began, {640, 360});
    s.engine.step();
    zd::Input::injectTouch(3, zd::TouchPhase::Ended, {640, 360});
    s.engine.step();
    EXPECT_TRUE(shown("Gas"));
    EXPECT_TRUE(shown("onBrake"));
}

TEST_F(DrivingDisplay, HidingThePedalsKeepsTheWaitForTheFirstPedal) {
    startSession();
    runSeconds(1);
    // A full second has passed without input, so this is a lasting wait and not just the first
    // frame of the session.
    ASSERT_FALSE(car()->canControl) << "the car waits for a first pedal";
    zd::Input::injectKey(zd::Key::W, true);
    runSeconds(0.5f);
    zd::Input::injectKey(zd::Key::W, false);
    EXPECT_FALSE(shown("Gas"));
    // The same key press has two effects, and hiding the pedals must not swallow the one that
    // hands over control.
    EXPECT_TRUE(car()->canControl) << "the key that hid the pedals counts as the first pedal";
}

TEST_F(DrivingDisplay, ThePausePanelKeepsThePedalsUpAndTheProfileRemembers) {
    startSession();
    tap("onPause");
    auto* pedals = zd::GameObject::find("touchControlsToggle")->getComponent<zd::Toggle>();
    ASSERT_NE(pedals, nullptr);
    EXPECT_FALSE(pedals->isOn());
    // Changing the toggle is enough to store the choice in the profile; no separate save or
    // confirmation is called.
    pedals->setIsOn(true);
    EXPECT_TRUE(PlayerModel::instance().touchControlsAlways());
    tap("onResume");
    zd::Input::injectKey(zd::Key::W, true);
    runSeconds(0.3f);
    zd::Input::injectKey(zd::Key::W, false);
    EXPECT_TRUE(shown("Gas")) << "the setting keeps them up while the keyboard drives";

    // The next session starts the same way.
    (void)s.engine.scenes().loadScene("Game");
    // The display has to be up again before the key goes in, or the check would say nothing about
    // the new session.
    ASSERT_TRUE(s.engine.runUntil([] { return hudShown(); }, 60));
    zd::Input::injectKey(zd::Key::W, true);
    runSeconds(0.3f);
    zd::Input::injectKey(zd::Key::W, false);
    EXPECT_TRUE(shown("Gas"));
    PlayerModel::instance().setTouchControlsAlways(false);
    // The mode is set through a static call and not through the session, so Auto is put back for
    // whatever runs next.
    zd::TouchControlsRule::setMode(zd::TouchControlsMode::Auto);
}

TEST_F(DrivingDisplay, TheSettingOverridesTheLastInput) {
    startSession();
    // Each mode is tried against the input that would give the opposite result under Auto: Never
    // in a fresh session, where the controls start up, and Always while a key is pressed.
    zd::TouchControlsRule::setMode(zd::TouchControlsMode::Never);
    s.engine.step();
    EXPECT_FALSE(shown("Gas"));
    zd::TouchControlsRule::setMode(zd::TouchControlsMode::Always);
    zd::Input::injectKey(zd::Key::W, true);
    s.engine.step();
    zd::Input::injectKey(zd::Key::W, false);
    EXPECT_TRUE(shown("Gas"));
    zd::TouchControlsRule::setMode(zd::TouchControlsMode::Auto);
}

/// What a player presses or reads: controls and the panels of the display.
std::vector<GameObject*> displayParts() {
    std::vector<GameObject*> out;
    GameObject* hud = GameObject::find("GameUIController");
    if (!hud) return out;
    static const std::vector<std::string> panels = {"Speedometer", "Status", "PursuitStatus", "Minimap"};
    // A lambda can't name itself, so it receives itself as the second argument in order to
    // recurse.
    auto visit = [&](GameObject* o, auto& self) -> void {
        // An inactive object ends its whole branch, since nothing below it can be on screen.
        if (!o->activeInHierarchy()) return;
        const bool control = o->getComponent<zd::Selectable>() || o->getComponent<zd::MobileButton>();
        const bool panel = std::find(panels.begin(), panels.end(), o->name()) != panels.end();
        if (control || panel) {
            out.push_back(o);
            return; // a panel's own buttons are inside it by design
        }
        for (auto* c : o->transform().children()) self(&c->gameObject(), self);
    };
    visit(hud, visit);
    return out;
}

bool overlap(const zd::UiRect& a, const zd::UiRect& b) {
    // Rectangles must share more than half a pixel on both axes to count, so neighbours that touch
    // or are rounded slightly don't. If a ends at 100, a b starting at 100 is clear of it (100 <
    // 99.5 is false), while one starting at 99 overlaps.
    return a.min.x < b.max().x - 0.5f && b.min.x < a.max().x - 0.5f && a.min.y < b.max().y - 0.5f &&
           b.min.y < a.max().y - 0.5f;
}

TEST_F(DrivingDisplay, NoControlCoversAnotherFromSquareToUltraWide) {
    const struct {
        int w, h;
    } screens[] = {{1024, 768}, {1280, 720}, {1920, 1080}, {2560, 1080}};
    startSession();
    int checked = 0;
    for (const auto& sc : screens) {
        // Input and rendering each hold a screen size. Both are changed together, and the step
        // after them lets the layout follow before any rectangle is read.
        zd::Input::system().setScreenSize(sc.w, sc.h);
        zd::Screen::setSize(sc.w, sc.h);
        s.engine.step();
        auto parts = displayParts();
        // A minimum count keeps the pair checks from passing on an empty or half-built display.
        ASSERT_GE(parts.size(), 12u) << sc.w << "x" << sc.h << ": the display is missing controls";
        for (size_t i = 0; i < parts.size(); ++i) {
            const zd::UiRect a = zd::RectTransform::of(*parts[i]).screenRect();
            EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max().x <= float(sc.w) && a.max().y <= float(sc.h))
                << parts[i]->name() << " leaves the " << sc.w << "x" << sc.h << " screen: " << a.min.x << "," << a.min.y << " " << a.max().x << "," << a.max().y;
            // Starting after i compares each pair once and never a part with itself.
            for (size_t j = i + 1; j < parts.size(); ++j) {
                const zd::UiRect b = zd::RectTransform::of(*parts[j]).screenRect();
                EXPECT_FALSE(overlap(a, b)) << parts[i]->name() << " and " << parts[j]->name() << " overlap at "
                                            << sc.w << "x" << sc.h;
            }
        }
        ++checked;
    }
    EXPECT_EQ(checked, 4);
    zd::Screen::setSize(1280, 720);
}

TEST_F(DrivingDisplay, MinimapShowsTheRoadsAroundTheCarNorthUp) {
    startSession();
    s.engine.runFrames(5);
    RoadMap* map = RoadMap::current();
    ASSERT_NE(map, nullptr) << "the world publishes no road map";
    ASSERT_FALSE(map->lines.empty());
    auto* minimap = GameObject::find("Minimap")->getComponent<Minimap>();
    ASSERT_NE(minimap, nullptr);
    auto* roads = minimap->roads.get();
    ASSERT_TRUE(roads && roads->sprite && roads->sprite->texture);

    // The car starts on a road: the picture under the map's centre is road, and the
    // view is a small window of the whole world.
    const zd::vec4 uv = roads->sprite->uvRect;
    // uvRect holds the corner in x and y and the extent in z and w, so this says that the view
    // spans less than half of the world picture's width.
    EXPECT_LT(uv.z, 0.5f);
    const zd::Texture2D& tex = *roads->sprite->texture;
    // The centre is the corner plus half the extent: a corner of 0.4 with an extent of 0.2 samples
    // at 0.5. Alpha tells road from empty ground, as the painting test below shows.
    const float a = tex.getPixelBilinear(uv.x + uv.z * 0.5f, uv.y + uv.w * 0.5f).a;
    EXPECT_GT(a, 0.5f) << "the car's spot on the map is not on a road";

    // North up: east is to the right, north is up.
    const zd::vec2 c(10, 10);
    // toMap gives an offset from the centre c, not a position: {60, 10} lies 50 east of {10, 10},
    // so only the sign of x matters here.
    EXPECT_GT(minimap->toMap({60, 10}, c).x, 0);
    EXPECT_GT(minimap->toMap({10, 60}, c).y, 0);
    // Pins the scale: half of metres in the world lands on half of side on the map. With metres at
    // 200 and side at 160, a point 100 east would sit at 80.
    EXPECT_NEAR(minimap->toMap({10 + minimap->metres * 0.5f, 10}, c).x, minimap->side * 0.5f, 1e-3f);
}

int shownDots(const Minimap& minimap) {
    int n = 0;
    // No holder counts as no dots, and dots that exist but are switched off are left out.
    if (auto* holder = minimap.dots.get())
        for (auto* dot : holder->transform().children()) n += dot->gameObject().activeInHierarchy() ? 1 : 0;
    return n;
}

TEST_F(DrivingDisplay, MinimapMarksAPointThatAppearsAndForgetsItWhenItGoes) {
    startSession();
    // Lets the map find the points the world already has, so that they fall into the first count
    // and not into the difference.
    s.engine.runFrames(40);
    auto* minimap = GameObject::find("Minimap")->getComponent<Minimap>();
    ASSERT_NE(minimap, nullptr);
    const int before = shownDots(*minimap);
    GameObject* point = GameObject::create("NewRepairPoint");
    point->setTag("RepairPoint");
    point->transform().setPosition(car()->transform().position() + zd::vec3(20, 0, 20));
    // New points are found by a sweep spread over sweepFrames frames, so the wait is one whole
    // sweep and two frames more.
    s.engine.runFrames(int(Minimap::sweepFrames) + 2);
    EXPECT_EQ(shownDots(*minimap), before + 1) << "a whole sweep went by without finding the new point";
    GameObject::destroy(point);
    // Two frames are enough here because losing a point must not wait for the next sweep.
    s.engine.runFrames(2);
    EXPECT_EQ(shownDots(*minimap), before) << "a point gone from the world still has its dot";
}

TEST_F(DrivingDisplay, TheLoadingPageSaysSoOnce) {
    (void)s.engine.scenes().loadScene("Game");
    // A single step keeps the loading page up; running on until the session starts would leave
    // nothing to count.
    s.engine.step();
    GameObject* loader = GameObject::find("Loader");
    ASSERT_NE(loader, nullptr);
    int loading = 0;
    auto visit = [&](GameObject* o, auto& self) -> void {
        if (!o->activeInHierarchy()) return;
        // Matches on the beginning of the text, so dots or a percentage after the word still
        // count.
        if (auto* t = o->getComponent<zd::Text>(); t && t->text.rfind("Loading", 0) == 0) ++loading;
        for (auto* c : o->transform().children()) self(&c->gameObject(), self);
    };
    visit(loader, visit);
    EXPECT_EQ(loading, 1) << "texts drawn over each other";
}

// Paints 200 world units onto 100 pixels, so a pixel covers 2 units. World {100, 100} on the paved
// road is pixel (50, 50), and {100, 40} on the track is pixel (50, 20). The track ends at y 60,
// which is pixel 30, so pixel 35 must be clear. No session or engine is needed.
TEST(MinimapPaint, RoadsAreOpaqueAndTheRestClear) {
    RoadMap map;
    map.origin = {0, 0};
    map.size = 200;
    map.lines.push_back({{{20, 100}, {180, 100}}, 10, true, false});
    map.lines.push_back({{{100, 20}, {100, 60}}, 6, false, false});
    auto tex = Minimap::paint(map, 100);
    ASSERT_EQ(tex->width(), 100);
    EXPECT_GT(tex->getPixel(50, 50).a, 0.9f) << "on the paved road";
    EXPECT_GT(tex->getPixel(50, 20).a, 0.9f) << "on the track";
    // Both pixels are nearly opaque, so the difference has to come from the colour.
    EXPECT_NE(tex->getPixel(50, 50), tex->getPixel(50, 20)) << "paved and track look alike";
    EXPECT_EQ(tex->getPixel(20, 80).a, 0.0f) << "away from the roads";
    EXPECT_EQ(tex->getPixel(50, 35).a, 0.0f) << "past the track's end";
}

} // namespace
} // namespace ZantorGames::test
