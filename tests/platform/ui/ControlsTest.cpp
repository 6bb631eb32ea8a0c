// Behaviour of the controls: slider range and notification, toggle groups,
// text field editing, joystick output and scroll limits.
#include "UiFixture.h"

#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace zd::test {
namespace {

class ControlsTest : public UiFixture {
protected:
    Slider* slider() { return ui::createSlider("s", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(200, 30)); }
};

TEST_F(ControlsTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    Slider* s = slider();
    std::vector<float> seen;
    s->onValueChanged.addListener([&](float v) { seen.push_back(v); });
    s->setMaxValue(10);
    s->setValue(12);
    s->setValue(12); // unchanged after clamping: no second call
    s->setValue(-3);
    s->setWholeNumbers(true);
    s->setValue(4.6f);
    s->setValueWithoutNotify(7.2f);
    EXPECT_EQ(s->value(), 7);
    EXPECT_EQ(seen, (std::vector<float>{10, 0, 5}));
}

TEST_F(ControlsTest, SliderRangeChangeReclampsTheValue) {
    Slider* s = slider();
    s->setValueWithoutNotify(0.00001f);
    EXPECT_EQ(s->value(), 0.00001f);
    int calls = 0;
    s->onValueChanged.addListener([&](float) { ++calls; });
    s->setMinValue(0.0001f);
    EXPECT_EQ(s->value(), 0.0001f);
    EXPECT_EQ(calls, 1);
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
    Slider* s = slider(); // x 100..300
    events->pointerDown(0, {150, 115});
    EXPECT_NEAR(s->value(), 0.25f, 1e-4);
    events->pointerMove(0, {400, 115}); // beyond the end: clamped
    EXPECT_EQ(s->value(), 1.0f);
    EXPECT_EQ(s->fillRect->anchorMax.x, 1.0f);
    events->pointerMove(0, {200, 115});
    events->pointerUp(0, {200, 115});
    EXPECT_NEAR(s->value(), 0.5f, 1e-4);
    EXPECT_NEAR(s->handleRect->anchorMin.x, 0.5f, 1e-4);
}

TEST_F(ControlsTest, ToggleGroupKeepsOneOn) {
    auto* group = canvas->gameObject().addComponent<ToggleGroup>();
    Toggle* t[3];
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        t[i] = ui::createToggle("t" + std::to_string(i), &canvas->gameObject(), vec2(0), vec2(100, 100 + 50.0f * i), "x");
        t[i]->setGroup(group);
        t[i]->onValueChanged.addListener([&, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
    }
    t[0]->setIsOn(true);
    t[2]->setIsOn(true);
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "2+"}));
    t[2]->setIsOn(false); // the last one on stays on
    EXPECT_TRUE(t[2]->isOn());
    ASSERT_TRUE(events->tap("t2").ok());
    EXPECT_TRUE(t[2]->isOn());
    ASSERT_TRUE(events->tap("t1").ok());
    EXPECT_EQ(group->activeToggles(), (std::vector<Toggle*>{t[1]}));

    group->allowSwitchOff = true;
    log.clear();
    t[1]->setIsOn(false);
    EXPECT_FALSE(group->anyTogglesOn());
    t[0]->setIsOnWithoutNotify(true);
    EXPECT_EQ(log, (std::vector<std::string>{"1-"}));
    EXPECT_TRUE(t[0]->graphic->enabled()) << "the check mark shows the state";
    EXPECT_FALSE(t[1]->graphic->enabled());
}

TEST_F(ControlsTest, InputFieldEditsAndEndsOnDeselect) {
    InputField* f = ui::createInputField("playerName", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(300, 40), "Name");
    f->characterLimit = 6;
    std::vector<std::string> ended;
    f->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });
    ASSERT_TRUE(events->tap("playerName").ok());
    EXPECT_TRUE(f->isFocused());
    f->appendText("Zoë");
    f->appendText("rider");
    EXPECT_EQ(f->text(), "Zoërid");
    f->backspace();
    f->backspace();
    EXPECT_EQ(f->text(), "Zoër");
    EXPECT_EQ(f->textComponent->text, "Zoër");
    EXPECT_FALSE(f->placeholder->enabled());
    tapAt({1000, 600}); // elsewhere: the field loses the selection
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zoër"}));
}

TEST_F(ControlsTest, JoystickOutputIsClampedToTheRimAndResetOnRelease) {
    Joystick* j = ui::createJoystick("stick", &canvas->gameObject(), vec2(0), vec2(100, 100), 200); // centre 200,200
    events->pointerDown(0, {250, 200});
    EXPECT_NEAR(j->horizontal(), 0.5f, 1e-4);
    EXPECT_NEAR(j->vertical(), 0.0f, 1e-4);
    events->pointerMove(0, {200, 500});
    EXPECT_NEAR(j->vertical(), 1.0f, 1e-4);
    EXPECT_NEAR(j->handle->anchoredPosition.y, 100.0f, 1e-3);
    events->pointerUp(0, {200, 500});
    EXPECT_EQ(j->direction(), vec2(0));
    EXPECT_EQ(j->handle->anchoredPosition, vec2(0));
}

TEST_F(ControlsTest, VerticalLayoutStacksActiveChildrenAndFitsThem) {
    GameObject* list = ui::createObject("list", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(300, 10));
    RectTransform::of(*list).pivot = vec2(0, 1); // grows downwards from its top at y = 100
    auto* stack = list->addComponent<VerticalLayoutGroup>();
    stack->paddingTop = 10;
    stack->paddingLeft = stack->paddingRight = 5;
    stack->spacing = 4;
    stack->paddingBottom = 6;
    stack->fitHeight = true;
    GameObject* rows[3];
    for (int i = 0; i < 3; ++i) rows[i] = ui::createObject("row", list, vec2(0), vec2(0), vec2(50, 30.0f + 10 * i));
    rows[1]->setActive(false);
    canvas->graphics(); // lays out
    UiRect a = RectTransform::of(*rows[0]).screenRect(), c = RectTransform::of(*rows[2]).screenRect();
    EXPECT_EQ(a.max().y, 100 - 10);
    EXPECT_EQ(a.min.x, 105);
    EXPECT_EQ(a.size.x, 290);
    EXPECT_EQ(c.max().y, 100 - 10 - 30 - 4);
    EXPECT_EQ(c.size.y, 50);
    EXPECT_EQ(RectTransform::of(*list).sizeDelta.y, 10 + 30 + 4 + 50 + 6);
}

TEST_F(ControlsTest, ScrollViewStaysWithinItsContent) {
    ScrollView* sv = ui::createScrollView("list", &canvas->gameObject(), vec2(0), vec2(100, 100), vec2(300, 212),
                                          vec2(288, 600)); // viewport 200 high: 400 to scroll
    EXPECT_EQ(sv->normalizedPosition().y, 1.0f);
    ASSERT_TRUE(events->drag("list", {0, 150}).ok());
    EXPECT_NEAR(sv->content->anchoredPosition.y, 150, 1e-3);
    ASSERT_TRUE(events->drag("list", {0, 400}).ok());
    EXPECT_NEAR(sv->content->anchoredPosition.y, 400, 1e-3);
    EXPECT_NEAR(sv->normalizedPosition().y, 0.0f, 1e-4);
    ASSERT_TRUE(events->drag("list", {0, -1000}).ok());
    EXPECT_NEAR(sv->content->anchoredPosition.y, 0, 1e-3);

    Input::injectMouseMove({200, 200}); // over the list
    Input::injectScroll({0, -2});       // wheel down: further down the list
    engine.step();
    EXPECT_NEAR(sv->content->anchoredPosition.y, 2 * sv->scrollSensitivity, 1e-3);
    Input::injectMouseMove({900, 600}); // elsewhere: the list stays
    Input::injectScroll({0, -2});
    engine.step();
    EXPECT_NEAR(sv->content->anchoredPosition.y, 2 * sv->scrollSensitivity, 1e-3);
}

} // namespace
} // namespace zd::test
