#include "CoreFixture.h"

namespace zd::test {
namespace {

class ObjectTest : public CoreTest {};

TEST_F(ObjectTest, RefsKnowWhenTheirTargetIsGone) {
    GameObject* car = GameObject::create("car");
    auto* host = car->addComponent<Host>();
    Ref<GameObject> carRef(car), copy = carRef;
    Ref<Host> hostRef(host);
    Ref<GameObject> empty;
    EXPECT_FALSE(empty);
    EXPECT_TRUE(copy == carRef);
    EXPECT_TRUE(carRef == car);
    EXPECT_EQ(hostRef->instanceId(), host->instanceId());

    const uint64_t oldId = car->instanceId();
    GameObject::destroy(car);
    engine.step();
    EXPECT_FALSE(carRef);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(hostRef);
    EXPECT_EQ(carRef.get(), nullptr);
    EXPECT_EQ(Object::byId(oldId), nullptr);

    // Ids are never reused, so a new object at the same address is not the old one.
    GameObject* next = GameObject::create("next");
    EXPECT_GT(next->instanceId(), oldId);
    EXPECT_FALSE(carRef);
}

} // namespace
} // namespace zd::test
