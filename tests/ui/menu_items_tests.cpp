/*
 * Tests on-screen controls that register touches and change size while held, and menu sections
 * that update the garage's title and camera when shown. The control tests build a canvas in a live
 * engine and send presses through the event system or straight to the item, then read the result
 * from InputManager. That registry is shared static state, so it is cleared around each of those
 * tests. The section test switches a game object on and off, first without a garage manager and
 * then with one.
 */
#include "flow/MainMenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "pages/ClickableItem.h"
#include "pages/InputManager.h"
#include "ui/mainmenu/MenuItemScript.h"

#include <gtest/gtest.h>


using namespace ZantorGames;

namespace {

class ClickableItemTest : public ::testing::Test {
protected:
    // The engine member is built before this body runs, so the canvas is created inside a live
    // engine.
    ClickableItemTest() {
        canvas = zd::ui::createCanvas();
        InputManager::clear();
    }
    ~ClickableItemTest() override { InputManager::clear(); }

    // Builds a 100 x 60 holdable control and steps one frame so that it has started before a test
    // presses it.
    ClickableItem* control(const char* name, float sizeChange) {
        auto* image = zd::ui::createImage(name, &canvas->gameObject(), zd::vec2(0.5f), zd::vec2(0), zd::vec2(100, 60));
        image->gameObject().addComponent<zd::Selectable>(); // a press selects it, as on a button
        auto* item = image->gameObject().addComponent<ClickableItem>();
        item->sizeChange = sizeChange;
        item->type = ClickableItem::Type::Holdable;
        engine.step(); // start
        return item;
    }

    zd::Engine engine;
    zd::Canvas* canvas;
};

TEST_F(ClickableItemTest, HeldControlIsRegisteredAndGrows) {
    auto* gas = control("Gas", 1.5f);
    ASSERT_TRUE(zd::EventSystem::current()->press("Gas").ok());
    EXPECT_TRUE(gas->pressed);
    EXPECT_TRUE(gas->active);
    // Both sides grow by the factor: 100 x 1.5 = 150 and 60 x 1.5 = 90. Release must restore the
    // exact starting size.
    EXPECT_EQ(gas->rectTransform->size(), zd::vec2(150, 90));
    const ClickInfo* held = InputManager::getTouchData("Gas");
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->type, ClickableItem::Type::Holdable);
    EXPECT_EQ(held->pointerId, zd::EventSystem::kScriptPointer);

    ASSERT_TRUE(zd::EventSystem::current()->release("Gas").ok());
    EXPECT_FALSE(gas->pressed);
    EXPECT_EQ(gas->rectTransform->size(), zd::vec2(100, 60));
    EXPECT_FALSE(InputManager::getTouchBool("Gas"));
}

TEST_F(ClickableItemTest, SizeChangeOfOneKeepsTheSize) {
    auto* brake = control("Brake", 1);
    ASSERT_TRUE(zd::EventSystem::current()->press("Brake").ok());
    EXPECT_EQ(brake->rectTransform->size(), zd::vec2(100, 60));
}

TEST_F(ClickableItemTest, PressWithoutSelectionRegistersNothingButReleaseStillClears) {
    auto* item = control("StartGame", 1.2f);
    InputManager::registerTouch("StartGame"); // left from an earlier press
    // Calling the handler directly bypasses the event system's selection, so the item is pressed
    // but not active. The entry made here is what getTouchBool still finds after the press, and
    // onPointerUp removes it although this press never added it.
    zd::PointerEventData e;
    item->onPointerDown(e);
    EXPECT_TRUE(item->pressed);
    EXPECT_FALSE(item->active);
    EXPECT_TRUE(InputManager::getTouchBool("StartGame"));
    item->onPointerUp(e);
    EXPECT_FALSE(InputManager::getTouchBool("StartGame"));
}

TEST(MenuItemScript, SetsTheGarageTitleAndCameraWhenShown) {
    zd::Engine engine;
    auto* section = zd::GameObject::create("PaintSection");
    // Kept inactive while its fields are filled in, so that the first showing already has the
    // title and camera anchor.
    section->setActive(false);
    auto* item = section->addComponent<MenuItemScript>();
    item->menuName = "Paint";
    auto* anchor = zd::GameObject::create("PaintCamera");
    item->cameraHolder = anchor;
    std::vector<zd::GameObject*> flights;
    auto camera = MenuItemScript::moveGarageCamera().answer([&](zd::GameObject& a) { flights.push_back(&a); });

    section->setActive(true); // no garage registry: nothing to set
    // Hidden again so that the later activation counts as a new showing, this time with a manager
    // present.
    section->setActive(false);
    EXPECT_TRUE(flights.empty());

    auto* manager = zd::GameObject::create("MainMenuManager")->addComponent<MainMenuManager>();
    manager->menuName = zd::GameObject::create("menuName")->addComponent<zd::Text>();
    manager->menuImage = zd::GameObject::create("menuImage")->addComponent<zd::Image>();
    section->setActive(true);
    EXPECT_EQ(manager->menuName->text, "Paint");
    // Exactly one camera move is expected, to this section's anchor; the showing without a manager
    // must have added none.
    EXPECT_EQ(flights, std::vector<zd::GameObject*>{anchor});
}

} // namespace
