/*
 * These tests check the transform hierarchy: how local values combine into world values, what
 * reparenting keeps, and how children are found and ordered. Most placement tests share one parent
 * that is moved, turned and scaled at once, so a wrong order of these operations gives a visibly
 * different position. Expected positions follow from scaling the local position, rotating it, then
 * adding the parent's position. Tests that change parents also check the scene's root count or the
 * child lists, since both sides of the link have to agree.
 */
#include "CoreFixture.h"

#include "platform/core/Log.h"

namespace zd::test {
namespace {

// Compares by component with a small tolerance, because rotations by 90 degrees do not give exact
// zeros in floating point.
void expectNear(vec3 actual, vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class TransformTest : public CoreTest {
protected:
    // Parent at x=10, turned 90 degrees right and doubled in size.
    GameObject* makeParent() {
        GameObject* p = GameObject::create("parent");
        p->transform().setLocalPosition({10, 0, 0});
        p->transform().setLocalRotation(eulerDegrees(0, 90, 0));
        p->transform().setLocalScale(vec3(2));
        return p;
    }
};

TEST_F(TransformTest, NestedParentsComposeRotationScaleAndPosition) {
    GameObject* parent = makeParent();
    GameObject* child = GameObject::create("child", parent);
    child->transform().setLocalPosition({0, 0, 1});
    child->transform().setLocalRotation(eulerDegrees(0, 90, 0));
    GameObject* grandchild = GameObject::create("grandchild", child);
    grandchild->transform().setLocalPosition({0, 0, 1});

    // A positive yaw turns forward (+Z) toward right (+X).
    expectNear(parent->transform().forward(), axis::right);
    // Local (0, 0, 1) is doubled to (0, 0, 2), turned to (2, 0, 0) and moved by 10 along x.
    expectNear(child->transform().position(), {12, 0, 0});
    // The two yaws add up to 180 degrees, so the grandchild's doubled offset points along -Z from
    // its parent at (12, 0, 0).
    expectNear(grandchild->transform().position(), {12, 0, -2});
    expectNear(grandchild->transform().forward(), -axis::forward);
    expectNear(grandchild->transform().lossyScale(), vec3(2));

    // World writes land back in local space, and the matrices agree with them.
    grandchild->transform().setPosition({0, 4, 0});
    expectNear(grandchild->transform().position(), {0, 4, 0});
    // Feeds the stored local position back through the parent's matrix, which must reproduce the
    // world position that was written.
    expectNear(child->transform().transformPoint(grandchild->transform().localPosition()), {0, 4, 0});
    expectNear(grandchild->transform().inverseTransformPoint({0, 4, 0}), vec3(0));
    // A world rotation of identity has to cancel the 180 degrees inherited from the parents.
    grandchild->transform().setRotation(kIdentity);
    expectNear(grandchild->transform().forward(), axis::forward);
}

struct ReparentCase {
    const char* name;
    bool worldPositionStays;
    // World placement expected after reparenting an object that stood unrotated at (5, 0, 0). If
    // it is kept, nothing changes. If not, the 5 becomes a local value: doubled to 10 along x,
    // turned to -10 along z, then moved by 10 along x, giving (10, 0, -10).
    vec3 worldPosition;
    vec3 worldForward;
    vec3 worldScale;
};

class SetParentTest : public TransformTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(SetParentTest, KeepsOrDropsWorldPlacement) {
    const ReparentCase& c = GetParam();
    GameObject* parent = makeParent();
    GameObject* obj = GameObject::create("obj");
    obj->transform().setLocalPosition({5, 0, 0});

    obj->transform().setParent(&parent->transform(), c.worldPositionStays);

    EXPECT_EQ(obj->transform().parent(), &parent->transform());
    expectNear(obj->transform().position(), c.worldPosition);
    expectNear(obj->transform().forward(), c.worldForward);
    expectNear(obj->transform().lossyScale(), c.worldScale);
    // The object left the scene's root list when it got a parent, so just the parent remains
    // there.
    EXPECT_EQ(engine.scenes().activeScene()->rootCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Core, SetParentTest,
                         ::testing::Values(ReparentCase{"keep", true, {5, 0, 0}, axis::forward, vec3(1)},
                                           ReparentCase{"drop", false, {10, 0, -10}, axis::right, vec3(2)}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransformTest, UnparentingKeepsWorldPlacementAndBecomesRoot) {
    GameObject* parent = makeParent();
    GameObject* obj = GameObject::create("obj", parent);
    obj->transform().setLocalPosition({0, 0, 1});

    // Without a second argument the world placement is kept, so the object takes over the parent's
    // scale of 2 and its position at x = 12.
    obj->transform().setParent(nullptr);

    EXPECT_EQ(obj->transform().parent(), nullptr);
    EXPECT_EQ(parent->transform().childCount(), 0);
    expectNear(obj->transform().position(), {12, 0, 0});
    expectNear(obj->transform().lossyScale(), vec3(2));
    // The object has to join the scene's roots again, next to its former parent.
    EXPECT_EQ(engine.scenes().activeScene()->rootCount(), 2);
}

TEST_F(TransformTest, FindsByNameAndPath) {
    GameObject* root = GameObject::create("Car");
    GameObject* body = GameObject::create("Body", root);
    GameObject* wheel = GameObject::create("Wheel", body);

    EXPECT_EQ(root->transform().find("Body"), &body->transform());
    EXPECT_EQ(root->transform().find("Body/Wheel"), &wheel->transform());
    EXPECT_EQ(root->transform().find("Wheel"), nullptr); // only direct children by name
    EXPECT_EQ(root->transform().find("Body/Missing"), nullptr);
    EXPECT_EQ(root->transform().find(""), nullptr);
    EXPECT_EQ(GameObject::find("Car/Body/Wheel"), wheel);
    // A plain name given to the global search matches at any depth, unlike the search on a
    // transform.
    EXPECT_EQ(GameObject::find("Wheel"), wheel);
    // Each part of a path must be a direct child of the part before it, so leaving out Body finds
    // nothing.
    EXPECT_EQ(GameObject::find("Car/Wheel"), nullptr);
}

TEST_F(TransformTest, KeepsSiblingOrder) {
    GameObject* root = GameObject::create("root");
    GameObject* a = GameObject::create("a", root);
    GameObject* b = GameObject::create("b", root);
    GameObject* c = GameObject::create("c", root);
    // Joins the children's names in index order, so that one string comparison checks the whole
    // order.
    auto order = [&] {
        std::string s;
        for (int i = 0; i < root->transform().childCount(); ++i) s += root->transform().getChild(i)->gameObject().name();
        return s;
    };
    EXPECT_EQ(order(), "abc");
    EXPECT_EQ(b->transform().siblingIndex(), 1);

    c->transform().setAsFirstSibling();
    EXPECT_EQ(order(), "cab");
    c->transform().setAsLastSibling();
    EXPECT_EQ(order(), "abc");
    // The index is the place after the move: taking a out leaves bc, and inserting it at 1 gives
    // bac.
    a->transform().setSiblingIndex(1);
    EXPECT_EQ(order(), "bac");
    // An index past the end is clamped to the last place.
    a->transform().setSiblingIndex(99);
    EXPECT_EQ(order(), "bca");
    // Three children have the indices 0 to 2; one past them gives null.
    EXPECT_EQ(root->transform().getChild(3), nullptr);

    // Roots are ordered in their scene.
    GameObject* other = GameObject::create("other");
    EXPECT_EQ(root->transform().siblingIndex(), 0);
    EXPECT_EQ(other->transform().siblingIndex(), 1);
}

// Either request would close the hierarchy into a loop, and a walk up the parents would not end.
TEST_F(TransformTest, RefusesParentingUnderOwnDescendant) {
    GameObject* root = GameObject::create("root");
    GameObject* child = GameObject::create("child", root);
    GameObject* grandchild = GameObject::create("grandchild", child);
    LogCapture log;

    root->transform().setParent(&grandchild->transform());
    // An object counts as its own descendant here, so this second request is refused with an error
    // too.
    root->transform().setParent(&root->transform());

    EXPECT_TRUE(log.contains("own descendant", LogLevel::Error));
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    // A refused request must leave both ends as they were: no parent on the root and no child on
    // the grandchild.
    EXPECT_EQ(root->transform().parent(), nullptr);
    EXPECT_EQ(grandchild->transform().parent(), &child->transform());
    EXPECT_EQ(grandchild->transform().childCount(), 0);
}

} // namespace
} // namespace zd::test
