/*
 * Checks how the engine looks things up: layers by name and index, objects by name, path and tag,
 * and components by type, either across the whole engine or up and down one branch of the tree.
 * The tests build small trees in which an object can be active itself yet sit under an inactive
 * parent. Searches by name, path or tag pass over such objects, while the downward and engine-wide
 * component searches take a flag that includes them.
 */
#include "CoreFixture.h"

#include "platform/core/Layers.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

namespace zd::test {
namespace {

class FindTest : public CoreTest {
protected:
    // The object starts out active and is switched afterwards, so a component added to the result
    // of an inactive make does not wake yet.
    GameObject* make(const char* name, bool active, GameObject* parent = nullptr) {
        GameObject* o = GameObject::create(name, parent);
        o->setActive(active);
        return o;
    }
};

struct LayerCase {
    const char* name;
    int index;
};

// Runs once per table row and checks both directions, so a name and its index cannot drift apart.
class LayerNameTest : public ::testing::TestWithParam<LayerCase> {};

TEST_P(LayerNameTest, NameAndIndexMatch) {
    EXPECT_EQ(Layers::nameToLayer(GetParam().name), GetParam().index);
    EXPECT_EQ(Layers::layerToName(GetParam().index), GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Core, LayerNameTest,
                         ::testing::Values(LayerCase{"Default", Layers::Default}, LayerCase{"Tree", 8},
                                           LayerCase{"HotSpot", 9}, LayerCase{"Car", 10}, LayerCase{"Character", 11},
                                           LayerCase{"DisplayCircle", 12}, LayerCase{"Vcx", 13},
                                           LayerCase{"Terrain", 14}),
                         [](const auto& info) { return std::string(info.param.name); });

// An unknown name gives -1 and an index without a name gives an empty string, including 32 and -1,
// which lie outside the 32 bits of a mask.
TEST(Layers, UnknownNamesAndMasks) {
    EXPECT_EQ(Layers::nameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(Layers::nameToLayer(""), -1); // unnamed slots are not a match for ""
    EXPECT_EQ(Layers::layerToName(31), "");
    EXPECT_EQ(Layers::layerToName(32), "");
    EXPECT_EQ(Layers::layerToName(-1), "");
    // The unknown name adds no bit: Car is 10 and Terrain is 14, so the mask is 1024 + 16384 =
    // 17408.
    EXPECT_EQ(Layers::getMask({"Car", "Terrain", "NoSuchLayer"}), (1u << 10) | (1u << 14));
}

// A tag belongs to one object and is not inherited by children. A layer reaches the children only
// through the recursive setter; the plain one leaves the rest of the tree alone.
TEST_F(FindTest, TagsAndLayersOnObjects) {
    GameObject* car = GameObject::create("car");
    GameObject* wheel = GameObject::create("wheel", car);
    EXPECT_EQ(car->tag(), "Untagged");
    EXPECT_EQ(car->layer(), Layers::Default);

    car->setTag("Player");
    EXPECT_TRUE(car->compareTag("Player"));
    EXPECT_FALSE(wheel->compareTag("Player"));

    car->setLayerRecursively(Layers::Car);
    EXPECT_EQ(wheel->layer(), Layers::Car);
    wheel->setLayer(Layers::Terrain);
    EXPECT_EQ(car->layer(), Layers::Car);
    EXPECT_EQ(wheel->layer(), Layers::Terrain);
}

TEST_F(FindTest, FindsActiveObjectsByNameAndPath) {
    GameObject* first = make("Cop", true);
    make("Cop", true);
    GameObject* hidden = make("Hidden", false);
    GameObject* siren = make("Siren", true, first);
    make("Light", true, hidden);

    EXPECT_EQ(GameObject::find("Cop"), first); // the first in creation order
    EXPECT_EQ(GameObject::find("Cop/Siren"), siren);
    EXPECT_EQ(GameObject::find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::find("Light"), nullptr); // active itself, inactive in the hierarchy
    EXPECT_EQ(GameObject::find("Hidden/Light"), nullptr);
    EXPECT_EQ(GameObject::find("Nobody"), nullptr);

    // The path stops matching as soon as its last object is inactive, although the parent is still
    // found.
    siren->setActive(false);
    EXPECT_EQ(GameObject::find("Cop/Siren"), nullptr);
}

TEST_F(FindTest, FindsActiveObjectsByTag) {
    GameObject* a = make("a", true);
    GameObject* b = make("b", true);
    GameObject* c = make("c", false);
    for (auto* o : {a, b, c}) o->setTag("Cop");

    EXPECT_EQ(GameObject::findWithTag("Cop"), a);
    // ElementsAre also fixes the order, here that of creation; c carries the tag but is inactive.
    EXPECT_THAT(GameObject::findGameObjectsWithTag("Cop"), ElementsAre(a, b));
    EXPECT_EQ(GameObject::findWithTag("Player"), nullptr);
    EXPECT_TRUE(GameObject::findGameObjectsWithTag("Player").empty());
}

class Siren : public Component {};
// Derived type that shows a search for the base class also returns subclasses.
class LoudSiren : public Siren {};

TEST_F(FindTest, FindsComponentsByTypeActiveOnlyUnlessAsked) {
    auto* active = make("active", true)->addComponent<Siren>();
    auto* derived = make("derived", true)->addComponent<LoudSiren>();
    GameObject* off = make("off", false);
    auto* inactive = off->addComponent<Siren>();
    // This object's own flag is on, but its parent is off, so the default search must leave it
    // out.
    auto* underInactive = make("child", true, off)->addComponent<Siren>();

    EXPECT_EQ(engine.findObjectOfType<Siren>(), active);
    EXPECT_EQ(engine.findObjectOfType<LoudSiren>(), derived);
    EXPECT_EQ(engine.findObjectOfType<Host>(), nullptr);
    EXPECT_THAT(engine.findObjectsOfType<Siren>(), UnorderedElementsAre(active, derived));
    EXPECT_THAT(engine.findObjectsOfType<Siren>(true), UnorderedElementsAre(active, derived, inactive, underInactive));

    // With the first match switched off, the default search moves on to the derived one, while the
    // search that includes inactive objects still returns the first.
    active->gameObject().setActive(false);
    EXPECT_EQ(engine.findObjectOfType<Siren>(), derived);
    EXPECT_EQ(engine.findObjectOfType<Siren>(true), active);
}

TEST_F(FindTest, FindsComponentsInChildrenAndParents) {
    GameObject* root = make("root", true);
    GameObject* mid = make("mid", true, root);
    GameObject* off = make("off", false, mid);
    auto* deep = off->addComponent<Siren>();
    auto* onRoot = root->addComponent<Host>();

    EXPECT_EQ(root->getComponentInChildren<Siren>(), nullptr);
    EXPECT_EQ(root->getComponentInChildren<Siren>(true), deep);
    // The upward search works from an inactive object and climbs more than one level, from off
    // through mid to root.
    EXPECT_EQ(off->getComponentInParent<Host>(), onRoot);
    EXPECT_EQ(root->getComponentsInChildren<Siren>(true).size(), 1u);
}

} // namespace
} // namespace zd::test
