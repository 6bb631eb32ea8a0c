// The event system's rules: what is hit, who gets which event, what counts as a
// click, how drags begin and end, and what becomes the selected object.
#include "UiFixture.h"

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace zd::test {
namespace {

class EventSystemTest : public UiFixture {};

TEST_F(EventSystemTest, PressOnPlainImageHasNoSelectedObjectButStillDelivers) {
    auto* rec = box("item", {100, 100}, {100, 100})->gameObject().addComponent<Recorder>();
    events->pointerDown(0, {150, 150});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down"}));
    EXPECT_EQ(rec->selectedAtDown, nullptr);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
}

TEST_F(EventSystemTest, PressOnButtonSelectsItAndPressElsewhereClearsTheSelection) {
    Button* b = ui::createButton("onBuy", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(200, 60), "Buy");
    auto* rec = b->gameObject().addComponent<Recorder>();
    events->pointerDown(0, {150, 130}); // on the label: handlers are found upwards
    EXPECT_EQ(rec->selectedAtDown, &b->gameObject());
    EXPECT_EQ(events->currentSelectedGameObject(), &b->gameObject());
    events->pointerUp(0, {150, 130});
    EXPECT_EQ(events->currentSelectedGameObject(), &b->gameObject()); // stays after release

    tapAt({900, 600});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    b->setInteractable(false);
    events->pointerDown(0, {150, 130});
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a disabled control is not selected";
}

TEST_F(EventSystemTest, ReleaseElsewhereGivesUpButNoClick) {
    auto* rec = box("a", {100, 100}, {100, 100})->gameObject().addComponent<Recorder>();
    box("b", {400, 100}, {100, 100});
    auto has = [&](const char* e) { return std::count(rec->events.begin(), rec->events.end(), e); };
    events->pointerDown(0, {150, 150});
    events->pointerUp(0, {450, 150});
    EXPECT_EQ(has("up"), 1);
    EXPECT_EQ(has("click"), 0);

    rec->events.clear();
    events->pointerDown(0, {150, 150});
    events->pointerUp(0, {160, 140}); // moved, but released over the same object
    EXPECT_EQ(has("up"), 1);
    EXPECT_EQ(has("click"), 1);
}

TEST_F(EventSystemTest, DragBeginsPastThresholdAndReportsDeltas) {
    auto* rec = box("pad", {100, 100}, {400, 400})->gameObject().addComponent<Recorder>();
    events->pointerDown(0, {200, 200});
    events->pointerMove(0, {204, 200}); // under the 10 px threshold
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down"}));
    events->pointerMove(0, {215, 200});
    events->pointerMove(0, {215, 230});
    events->pointerUp(0, {215, 230});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "begin", "drag", "drag", "up", "click", "end"}));
    ASSERT_EQ(rec->dragDeltas.size(), 2u);
    EXPECT_EQ(rec->dragDeltas[0], vec2(11, 0)); // from the last position, not the press
    EXPECT_EQ(rec->dragDeltas[1], vec2(0, 30));
}

TEST_F(EventSystemTest, DragTakenByScrollViewCancelsTheButtonsClick) {
    ScrollView* sv = ui::createScrollView("list", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(300, 200),
                                          vec2(288, 600));
    Button* item = ui::createButton("item", &sv->content->gameObject(), vec2(0.5f, 1), vec2(0, -10), vec2(280, 40), "A");
    int clicks = 0;
    item->onClick.addListener([&] { ++clicks; });
    vec2 c = RectTransform::of(item->gameObject()).screenRect().center();
    events->pointerDown(0, c);
    events->pointerMove(0, c + vec2(0, 40));
    events->pointerUp(0, c + vec2(0, 40));
    EXPECT_EQ(clicks, 0);
    EXPECT_GT(sv->content->anchoredPosition.y, 0) << "the list scrolled";
    EXPECT_FALSE(item->isPressed());
}

TEST_F(EventSystemTest, TopmostWinsBySiblingOrderAndCanvasOrder) {
    auto* under = box("under", {100, 100}, {200, 200})->gameObject().addComponent<Recorder>();
    auto* over = box("over", {150, 150}, {200, 200})->gameObject().addComponent<Recorder>();
    EXPECT_EQ(events->raycast({200, 200}), &over->gameObject());
    EXPECT_EQ(events->raycast({120, 120}), &under->gameObject());
    over->transform().setAsFirstSibling();
    EXPECT_EQ(events->raycast({200, 200}), &under->gameObject());

    Canvas* popup = ui::createCanvas("Popup");
    popup->scaleMode = CanvasScaleMode::ConstantPixelSize;
    popup->sortingOrder = 5;
    auto* top = box("top", {0, 0}, {1280, 720}, &popup->gameObject());
    EXPECT_EQ(events->raycast({200, 200}), &top->gameObject());
    popup->sortingOrder = -1;
    EXPECT_EQ(events->raycast({200, 200}), &under->gameObject());
}

class PassThrough : public Component, public IRaycastFilter {
public:
    bool isRaycastLocationValid(vec2) const override { return false; }
};

TEST_F(EventSystemTest, HitsSkipFilteredInactiveAndNonTargetControls) {
    GameObject* below = &box("below", {100, 100}, {200, 200})->gameObject();
    Image* above = box("above", {100, 100}, {200, 200});
    vec2 p(200, 200);
    EXPECT_EQ(events->raycast(p), &above->gameObject());

    auto* filter = above->gameObject().addComponent<PassThrough>();
    EXPECT_EQ(events->raycast(p), below);
    filter->setEnabled(false);
    EXPECT_EQ(events->raycast(p), &above->gameObject());

    above->raycastTarget = false;
    EXPECT_EQ(events->raycast(p), below);
    above->raycastTarget = true;
    above->gameObject().setActive(false);
    EXPECT_EQ(events->raycast(p), below);
    canvas->gameObject().setActive(false);
    EXPECT_EQ(events->raycast(p), nullptr);
}

TEST_F(EventSystemTest, FilterOnAParentAppliesToItsChildren) {
    GameObject* panel = &box("panel", {0, 0}, {600, 600})->gameObject();
    box("child", {100, 100}, {100, 100}, panel);
    panel->addComponent<PassThrough>();
    EXPECT_EQ(events->raycast({150, 150}), nullptr);
}

TEST_F(EventSystemTest, CanvasGroupLetsThePointerThroughAndLocksItsControls) {
    GameObject* below = &box("below", {0, 0}, {600, 600})->gameObject();
    GameObject* overlay = &box("overlay", {0, 0}, {600, 600})->gameObject();
    Button* b = ui::createButton("inside", overlay, vec2(0), vec2(100, 100), vec2(200, 60), "x");
    auto* group = overlay->addComponent<CanvasGroup>();
    EXPECT_EQ(events->raycast({150, 130}), &b->gameObject());
    group->interactable = false;
    EXPECT_FALSE(b->isInteractable());
    group->blocksRaycasts = false;
    EXPECT_EQ(events->raycast({150, 130}), below);

    group->alpha = 0.5f;
    QuadList q;
    canvas->buildOverlay(q, Screen::size());
    EXPECT_EQ(q.quads.front().color.a, 1.0f); // "below" is not in the group
    EXPECT_EQ(q.quads[1].color.a, 0.5f);
}

TEST_F(EventSystemTest, ClippedContentIsNotHit) {
    ScrollView* sv = ui::createScrollView("list", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(300, 200),
                                          vec2(288, 600));
    box("far", {0, -400}, {280, 40}, &sv->content->gameObject()); // below the viewport
    EXPECT_EQ(events->raycast({150, 50}), nullptr);
}

TEST_F(EventSystemTest, ListenersAreRemovableAndReAddable) {
    Button* b = ui::createButton("onPlay", &canvas->gameObject(), vec2(0.5f), vec2(0), vec2(200, 60), "Play");
    int a = 0, c = 0;
    int idA = b->onClick.addListener([&] { ++a; });
    b->onClick.addListener([&] { ++c; });
    ASSERT_TRUE(events->tap("onPlay").ok());
    EXPECT_TRUE(b->onClick.removeListener(idA));
    EXPECT_FALSE(b->onClick.removeListener(idA));
    ASSERT_TRUE(events->tap("onPlay").ok());
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 2);
    b->onClick.removeAllListeners();
    b->onClick.addListener([&] { ++a; });
    ASSERT_TRUE(events->tap("onPlay").ok());
    EXPECT_EQ(a, 2);
    EXPECT_EQ(c, 2);
}

TEST_F(EventSystemTest, TapByNameUsesTheTopmostAndTheNormalHitTest) {
    Button* back = ui::createButton("Same", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(200, 60), "1");
    Button* front = ui::createButton("Same", &canvas->gameObject(), vec2(0), vec2(500, 100), vec2(200, 60), "2");
    int backClicks = 0, frontClicks = 0;
    back->onClick.addListener([&] { ++backClicks; });
    front->onClick.addListener([&] { ++frontClicks; });
    ASSERT_TRUE(events->tap("Same").ok());
    EXPECT_EQ(frontClicks, 1);
    EXPECT_EQ(backClicks, 0);

    front->gameObject().setActive(false);
    ASSERT_TRUE(events->tap("Same").ok());
    EXPECT_EQ(backClicks, 1);

    box("cover", {0, 0}, {1280, 720}); // a full-screen blocker over the button
    ASSERT_TRUE(events->tap("Same").ok());
    EXPECT_EQ(backClicks, 1) << "a covered control does not get the tap";

    EXPECT_FALSE(events->tap("Missing").ok());
}

TEST_F(EventSystemTest, PressAndReleaseByNameAndDragByName) {
    auto* rec = box("pad", {100, 100}, {300, 300})->gameObject().addComponent<Recorder>();
    ASSERT_TRUE(events->press("pad").ok());
    EXPECT_TRUE(events->isPointerDown(EventSystem::kScriptPointer));
    ASSERT_TRUE(events->release("pad").ok());
    EXPECT_EQ(rec->events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_FALSE(events->release("pad").ok()) << "nothing is pressed";

    rec->events.clear();
    ASSERT_TRUE(events->drag("pad", {60, -20}, 4).ok());
    vec2 sum(0);
    for (vec2 d : rec->dragDeltas) sum += d;
    EXPECT_EQ(rec->events.front(), "down");
    EXPECT_EQ(rec->events.back(), "end");
    EXPECT_EQ(sum, vec2(60, -20)); // the step that crosses the threshold is delivered too
}

TEST_F(EventSystemTest, FingersFromInputReachControlsOnceWithTwoEventSystems) {
    Button* b = ui::createButton("onPlay", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(200, 60), "Play");
    int clicks = 0;
    b->onClick.addListener([&] { ++clicks; });
    GameObject::create("SecondEventSystem")->addComponent<EventSystem>(); // as an additive scene brings one
    events->readInput = true;
    Input::injectTouch(3, TouchPhase::Began, {150, 130});
    engine.step();
    Input::injectTouch(3, TouchPhase::Ended, {150, 130});
    engine.step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, DestroyedPressedObjectIsSkippedOnRelease) {
    auto* rec = box("gone", {100, 100}, {100, 100})->gameObject().addComponent<Recorder>();
    events->pointerDown(0, {150, 150});
    GameObject::destroy(&rec->gameObject());
    engine.step();
    events->pointerUp(0, {150, 150}); // must not touch the dead object
    EXPECT_EQ(events->raycast({150, 150}), nullptr);
}

} // namespace
} // namespace zd::test
