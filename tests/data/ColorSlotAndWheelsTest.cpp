/*
 * Pins the storage keys of a single colour slot and the contents of the shared wheel catalogue.
 * The slot tests write through a slot and read the raw keys back from the fixture's store, since
 * the car name and the part's type name together form each key. The catalogue tests need no
 * fixture: they read one shared instance, so they must leave it unchanged.
 */
#include "DataFixture.h"
#include "TestCar.h"

#include "data/Wheels.h"

namespace ZantorGames::test {
namespace {

using ColorSlotTest = DataFixture;

TEST_F(ColorSlotTest, TypeNames) {
    ColorPickerHolder slot;
    const std::pair<int, const char*> rows[] = {
        {0, "bodyColor"}, {1, "glassColor"}, {2, "caliperColor"}, {3, "diskColor"}, {4, ""}, {-1, ""}};
    for (auto [type, name] : rows) {
        slot.colorType = static_cast<Enums::Colors>(type);
        EXPECT_EQ(slot.returnType(), name) << type;
    }
}

TEST_F(ColorSlotTest, DefaultsUntilChosenThenFourComponentKeys) {
    auto slot = testSlot("Dodge", Enums::Colors::Body, {0.9f, 0.1f, 0.2f, 1});
    // Until setColor has written the components, the slot answers with the default colour it was
    // given.
    EXPECT_EQ(slot->color(), vec4(0.9f, 0.1f, 0.2f, 1));
    EXPECT_EQ(slot->colorPickerPointerPosition(), vec2(0.25f, 0.75f));
    EXPECT_FLOAT_EQ(slot->colorPickerSliderPointerPosition(), 0.6f);

    slot->setColor({0.1f, 0.2f, 0.3f, 0.4f});
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_bodyColor_R"), 0.1f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_bodyColor_G"), 0.2f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_bodyColor_B"), 0.3f);
    EXPECT_FLOAT_EQ(store.getFloat("Dodge_bodyColor_A"), 0.4f);
    EXPECT_EQ(slot->color(), vec4(0.1f, 0.2f, 0.3f, 0.4f));
}

// Colour components use Dodge_bodyColor_R, with an underscore after the car name, but picker
// positions use DodgebodyColorpicker_X_ without one. Making the two forms alike would orphan saved
// positions.
TEST_F(ColorSlotTest, PickerKeysHaveNoSeparatorAfterTheCar) {
    auto slot = testSlot("Dodge", Enums::Colors::Body, vec4(1));
    slot->setColorPickerPointerPosition({0.3f, 0.7f});
    slot->setColorPickerSliderPointerPosition(0.2f);
    EXPECT_FLOAT_EQ(store.getFloat("DodgebodyColorpicker_X_"), 0.3f);
    EXPECT_FLOAT_EQ(store.getFloat("DodgebodyColorpicker_Y_"), 0.7f);
    EXPECT_FLOAT_EQ(store.getFloat("DodgebodyColorslider"), 0.2f);
    EXPECT_EQ(slot->colorPickerPointerPosition(), vec2(0.3f, 0.7f));
}

// An unknown part is still stored, with nothing where the type name goes: the colour key becomes
// X5__R with two underscores and the slider key X5slider. All unknown parts of a car therefore
// share the same entries.
TEST_F(ColorSlotTest, UnknownPartUsesAnEmptyTypeName) {
    auto slot = testSlot("X5", static_cast<Enums::Colors>(9), vec4(1));
    slot->setColor(vec4(0.5f));
    slot->setColorPickerSliderPointerPosition(0.4f);
    EXPECT_FLOAT_EQ(store.getFloat("X5__R"), 0.5f);
    EXPECT_FLOAT_EQ(store.getFloat("X5slider"), 0.4f);
}

TEST(WheelsCatalogue, FortyFourDisksAndSixTyres) {
    const Wheels& w = Wheels::Instance();
    // ASSERT ends the test on a wrong size, so front() and back() are never called on an empty
    // list.
    ASSERT_EQ(w.diskNames.size(), 44u);
    ASSERT_EQ(w.disks.size(), 44u);
    ASSERT_EQ(w.tyres.size(), 6u);
    EXPECT_EQ(w.diskNames.front(), "0");
    EXPECT_EQ(w.diskNames.back(), "43");
    EXPECT_EQ(w.tyreNames, (std::vector<std::string>{"Race", "Zantorstep", "Michelin", "Zantor", "noname", "noname1"}));

    const Wheel& seven = w.disks.at("7");
    EXPECT_EQ(seven.Name, "7");
    EXPECT_EQ(seven.wheelObjectPath, "Wheels/Prefabs/Disk_7");
    EXPECT_EQ(seven.iconPath, "Wheels/Sprites/Disk7");
    EXPECT_EQ(seven.wheelIndex, 7);

    // The index is the position in the name list, counted from 0, and it forms both paths: the
    // sixth name has index 5, hence Tyre_5 and Tyre5. Reordering the names would change which
    // model a saved index selects.
    const Wheel& last = w.tyres.at("noname1");
    EXPECT_EQ(last.wheelObjectPath, "Wheels/Prefabs/Tyre_5");
    EXPECT_EQ(last.iconPath, "Wheels/Sprites/Tyre5");
    EXPECT_EQ(last.wheelIndex, 5);
}

TEST(WheelsCatalogue, ListsAreCopiesAndOtherValuesGiveNone) {
    auto disks = Wheels::Instance().getDiskorWheel(DiskOrTyre::Disk);
    ASSERT_TRUE(disks.has_value());
    // Erasing from the returned map must not reach the catalogue, because every caller shares that
    // one instance.
    disks->erase("0");
    EXPECT_EQ(Wheels::Instance().disks.count("0"), 1u);
    EXPECT_EQ(Wheels::Instance().getDiskorWheel(DiskOrTyre::Tyre)->size(), 6u);
    EXPECT_FALSE(Wheels::Instance().getDiskorWheel(static_cast<DiskOrTyre>(2)).has_value());
}

} // namespace
} // namespace ZantorGames::test
