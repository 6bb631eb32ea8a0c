// The disk and tyre chooser and its circular list: wrapping, the stored
// selection, the labels, and putting the choice on the registered car.
#include "garage/ChooseDisksAndTyres.h"
#include "garage/CustomizerFixture.h"
#include "garage/MyLinkedList.h"

#include "data/VehicleCustomizerData.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace ZantorGames::test {
namespace {

// Three records are enough to tell the directions apart: going back from 0 gives 2, and four steps
// forward from there give 0, 1, 2 and 0 again. Each move also restyles the items, so the one left
// behind is dimmed and shrunk to 0.8.
TEST(MyLinkedList, WrapsBothWaysAndRestylesTheSelection) {
    zd::Engine engine;
    MyLinkedList list;
    std::vector<zd::GameObject*> items;
    for (int i = 0; i < 3; ++i) {
        items.push_back(zd::GameObject::create("item" + std::to_string(i)));
        items.back()->addComponent<zd::Image>();
        list.AddLast({items.back(), Wheel{std::to_string(i), "", "", i}});
    }
    EXPECT_EQ(list.globalCurrent, list.head);
    EXPECT_EQ(list.movePrevious()->currentDiskTyreInfo.wheelIndex, 2);
    EXPECT_EQ(items[2]->getComponent<zd::Image>()->color, MyLinkedList::selectedTint);
    EXPECT_EQ(items[0]->getComponent<zd::Image>()->color, MyLinkedList::dimmedTint);
    EXPECT_FLOAT_EQ(items[0]->transform().localScale().x, 0.8f);
    EXPECT_EQ(list.moveNext()->currentDiskTyreInfo.wheelIndex, 0);
    EXPECT_EQ(list.moveNext()->currentDiskTyreInfo.wheelIndex, 1);
    EXPECT_EQ(list.moveNext()->currentDiskTyreInfo.wheelIndex, 2);
    EXPECT_EQ(list.moveNext()->currentDiskTyreInfo.wheelIndex, 0);
    // The lookup by index also moves the selection. In a circular list the record before the head
    // is the last one, here index 2.
    EXPECT_EQ(list.getLastChoosedData(2)->currentDiskTyreInfo.wheelIndex, 2);
    EXPECT_EQ(list.globalCurrent, list.head->prev);
}

// A lone record is its own neighbour in both directions. It is added without an item object, so
// moving also has to cope with having nothing to restyle.
TEST(MyLinkedList, SingleRecordStaysSelected) {
    MyLinkedList list;
    list.AddLast({{}, Wheel{"0", "", "", 0}});
    EXPECT_EQ(list.moveNext(), list.Head());
    EXPECT_EQ(list.movePrevious(), list.Head());
}

// The label is the zero-based index plus one, padded to two digits: 0 becomes 01, while 9 becomes
// 10 and needs no padding.
TEST(ChooseDisksAndTyresLabel, CountsFromOneWithTwoDigits) {
    EXPECT_EQ(ChooseDisksAndTyres::indexLabel(0), "01");
    EXPECT_EQ(ChooseDisksAndTyres::indexLabel(9), "10");
    EXPECT_EQ(ChooseDisksAndTyres::indexLabel(43), "44");
}

class ChooserTest : public CustomizerFixture {
protected:
    // Builds a small canvas with the objects a chooser works on and wires them to it. The selected
    // block is not assigned; the chooser fills in selectedItemContainer itself, and the scrolling
    // test asserts that it did.
    ChooseDisksAndTyres* makeChooser(DiskOrTyre kind) {
        auto* canvas = zd::ui::createCanvas();
        auto* block = zd::ui::createObject("selectedItem", &canvas->gameObject(), {0.5f, 0.5f}, {0, 0}, {200, 80});
        auto* label = zd::ui::createText("indexText", block, {0.5f, 0.5f}, {0, 0}, {80, 40}, "");
        auto* icon = zd::ui::createImage("wheelIcon", &canvas->gameObject(), {0.5f, 0.5f}, {0, 100}, {80, 80});
        auto* example = zd::ui::createImage("example", &canvas->gameObject(), {0.5f, 0.5f}, {0, 0}, {75, 75});
        auto* holder = zd::GameObject::create("chooser", &canvas->gameObject());
        // The holder is inactive while the component is added and its fields are set, so start-up
        // cannot run on half-filled references. Activating it below starts the chooser, and the
        // tests read its list and label straight after that without running a frame.
        holder->setActive(false);
        auto* chooser = holder->addComponent<ChooseDisksAndTyres>();
        chooser->diskOrTyre = kind;
        chooser->indexText = label;
        chooser->wheelIcon = icon;
        chooser->wheelsExample = &example->gameObject();
        chooser->center = &canvas->gameObject();
        holder->setActive(true);
        return chooser;
    }
};

TEST_F(ChooserTest, UpFromTheFirstDiskWrapsToTheLastAndPutsItOnTheCar) {
    zd::GameObject* car = makeCar();
    // The index is stored before the chooser is made, because the chooser takes its first
    // selection from the stored value.
    carData().setDiskIndex(0);
    auto* chooser = makeChooser(DiskOrTyre::Disk);
    EXPECT_EQ(chooser->list.count(), 44);
    EXPECT_EQ(chooser->indexText->text, "01");
    chooser->onUp();
    EXPECT_EQ(chooser->indexText->text, "44");
    EXPECT_EQ(carData().diskIndex(), 43);
    EXPECT_EQ(carData().selectedCarDiskPath(), "Wheels/Prefabs/Disk_43");
    // The stored values change at once, but the parts on the car are looked at only after a frame,
    // when the replacement has gone through.
    engine.runFrames(1);
    EXPECT_EQ(partName(*wheels(car).wheelParents[0].get(), "Disk"), "Disk_43");
    chooser->onDown();
    EXPECT_EQ(carData().diskIndex(), 0);
}

// Index 5 is the last tyre, shown as 06, so one step down lands on index 0 and stores the matching
// prefab path.
TEST_F(ChooserTest, DownFromTheLastTyreWrapsToTheFirst) {
    makeCar();
    carData().setTyreIndex(5);
    auto* chooser = makeChooser(DiskOrTyre::Tyre);
    EXPECT_EQ(chooser->indexText->text, "06");
    chooser->onDown();
    EXPECT_EQ(carData().tyreIndex(), 0);
    EXPECT_EQ(carData().selectedCarTyrePath(), "Wheels/Prefabs/Tyre_0");
}

TEST_F(ChooserTest, ListScrollsTheSelectionOntoTheCentreAndTheBlockBouncesOut) {
    makeCar();
    auto* chooser = makeChooser(DiskOrTyre::Disk);
    zd::RectTransform* block = chooser->selectedItemContainer.get();
    ASSERT_TRUE(block);
    const float rest = chooser->selectedItemContainerStartPos;
    // The block is 200 wide, so a quarter of it puts the far end of the bounce 50 units to the
    // right of its resting place.
    EXPECT_FLOAT_EQ(chooser->selectedItemContainerAnimPos, rest + block->size().x * 0.25f);
    // Reads currentTransform on every call, so after a move it measures the newly selected item
    // and not the old one.
    auto gap = [&] { return std::abs(chooser->currentTransform->transform().position().y - chooser->center->transform().position().y); };
    chooser->onUp(); // to the last item, far from the centre
    engine.runFrames(1);
    const float before = gap();
    EXPECT_GT(before, 3) << "the chosen item starts off the centre";
    engine.runFrames(2);
    EXPECT_GT(block->anchoredPosition.x, rest) << "pushed out";
    EXPECT_FLOAT_EQ(block->anchoredPosition.x, std::round(block->anchoredPosition.x)) << "moves in whole units";
    // Waits for the exact resting value, with a limit so that a block that never returns fails the
    // next check and does not hang the test.
    engine.runUntil([&] { return block->anchoredPosition.x == rest; }, 5);
    EXPECT_FLOAT_EQ(block->anchoredPosition.x, rest) << "and back";
    // The list eases towards the centre, so the gap only has to halve or drop below 3 units; an
    // exact landing is not required.
    EXPECT_LT(gap(), std::max(before * 0.5f, 3.0f)) << "the list follows the selection";
}

TEST_F(ChooserTest, WithoutARegisteredCarOnlyTheIndexIsStored) {
    // Clears the registered car explicitly, as no car is made here. With nothing to put the disk
    // on, a step moves the stored index by one but leaves the stored path alone.
    VehicleCustomizerData::instance()->currentVehicleWheelsCustomizer.reset();
    auto* chooser = makeChooser(DiskOrTyre::Disk);
    const std::string before = carData().selectedCarDiskPath();
    chooser->onDown();
    EXPECT_EQ(carData().diskIndex(), carData().defaultDiskIndex + 1);
    EXPECT_EQ(carData().selectedCarDiskPath(), before);
}

} // namespace
} // namespace ZantorGames::test
