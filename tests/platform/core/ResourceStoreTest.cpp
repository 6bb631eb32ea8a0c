/*
 * Checks the store that builds object trees from registered templates and loads shared assets by
 * path. A template's builder runs afresh for each instantiate call, and its components wake only
 * after the builder has configured them. An asset's loader runs on first use, and the result is
 * shared from a cache until it is unloaded. The fixture registers one of each and counts the runs,
 * which is how the tests tell a cached result from a new one.
 */
#include "CoreFixture.h"

#include "platform/core/Log.h"

namespace zd::test {
namespace {

/// Remembers what its settings were when it woke up.
class Tuned : public Component {
public:
    float topSpeed = 0;
    // Starts at -1 so that a component that never woke differs from one that woke with a speed of
    // 0.
    float topSpeedAtAwake = -1;
    bool wheelPresentAtAwake = false;
    void awake() override {
        topSpeedAtAwake = topSpeed;
        wheelPresentAtAwake = transform().find("Wheel") != nullptr;
    }
};

struct SpeedData {
    float top = 0;
};

class ResourceStoreTest : public CoreTest {
protected:
    // The builder and the loader are only stored here; both counters stay at zero until a test
    // asks for the template or the asset.
    void SetUp() override {
        engine.resources().registerTemplate("Vehicles/Test", [this] {
            ++builds;
            GameObject* root = GameObject::create("TestCar");
            auto* tuned = root->addComponent<Tuned>();
            tuned->topSpeed = 42; // configured after addComponent, before awake
            GameObject::create("Wheel", root);
            return root;
        });
        engine.resources().registerAsset<SpeedData>("CarsData/Test", [this] {
            ++loads;
            return std::make_shared<SpeedData>(SpeedData{180});
        });
    }
    int builds = 0;
    int loads = 0;
};

TEST_F(ResourceStoreTest, InstantiatesTemplatesConfiguredBeforeAwake) {
    GameObject* parent = GameObject::create("Garage");
    parent->transform().setLocalPosition({100, 0, 0});

    GameObject* a = instantiate("Vehicles/Test", {1, 2, 3}, eulerDegrees(0, 90, 0));
    // The parent stands at x = 100, so a position wrongly taken as local would put this car at x =
    // 100 instead of 0.
    GameObject* b = instantiate("Vehicles/Test", {0, 0, 5}, kIdentity, parent);

    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(builds, 2);
    auto* tuned = a->getComponent<Tuned>();
    EXPECT_TRUE(tuned->awoken());
    EXPECT_EQ(tuned->topSpeedAtAwake, 42);
    EXPECT_TRUE(tuned->wheelPresentAtAwake); // the whole tree existed before any awake
    EXPECT_EQ(a->transform().position(), vec3(1, 2, 3));
    // A yaw of 90 degrees turns forward to the right, which is positive x.
    EXPECT_NEAR(a->transform().forward().x, 1.0f, 1e-5f);
    EXPECT_EQ(b->transform().parent(), &parent->transform());
    EXPECT_NEAR(b->transform().position().x, 0.0f, 1e-5f); // the given position is in world space
    EXPECT_NEAR(b->transform().position().z, 5.0f, 1e-5f);
    EXPECT_EQ(GameObject::find("Garage/TestCar/Wheel"), &b->transform().find("Wheel")->gameObject());
}

// The outer builder calls instantiate while it is itself being run by instantiate, so the store
// has to cope with re-entry. Components at both levels must still see their settings when they
// wake.
TEST_F(ResourceStoreTest, TemplatesCanNestTemplates) {
    auto& store = engine.resources();
    store.registerTemplate("Wheels/Prefabs/Disk_7", [] {
        GameObject* wheel = GameObject::create("Disk_7");
        wheel->addComponent<Tuned>()->topSpeed = 7;
        return wheel;
    });
    store.registerTemplate("Vehicles/WithWheels", [] {
        GameObject* car = GameObject::create("Car");
        car->addComponent<Tuned>()->topSpeed = 1;
        for (float x : {-1.0f, 1.0f}) instantiate("Wheels/Prefabs/Disk_7", {x, 0, 0}, kIdentity, car);
        return car;
    });

    GameObject* car = instantiate("Vehicles/WithWheels", {0, 0, 10});

    ASSERT_EQ(car->transform().childCount(), 2);
    for (auto* tuned : car->getComponentsInChildren<Tuned>()) {
        EXPECT_TRUE(tuned->awoken());
        EXPECT_EQ(tuned->topSpeedAtAwake, tuned->topSpeed);
    }
    // The wheels were placed relative to the car before the car moved.
    EXPECT_NEAR(car->transform().getChild(1)->position().x, 1.0f, 1e-5f);
    // The wheel was placed at (1, 0, 0) while the car was at the origin. Moving the car to z = 10
    // carries the wheel along to (1, 0, 10).
    EXPECT_NEAR(car->transform().getChild(1)->position().z, 10.0f, 1e-5f);
}

// A missing template is reported by a null result and an error naming the path, so callers have to
// check the pointer.
TEST_F(ResourceStoreTest, UnknownTemplateIsAnErrorAndNull) {
    LogCapture log;
    EXPECT_EQ(instantiate("Vehicles/Nope"), nullptr);
    EXPECT_TRUE(log.contains("Vehicles/Nope", LogLevel::Error));
    EXPECT_TRUE(engine.resources().hasTemplate("Vehicles/Test"));
    EXPECT_FALSE(engine.resources().hasTemplate("Vehicles/Nope"));
}

TEST_F(ResourceStoreTest, CachesAssetsUntilUnused) {
    auto& store = engine.resources();
    auto first = store.load<SpeedData>("CarsData/Test");
    auto second = store.load<SpeedData>("CarsData/Test");
    ASSERT_NE(first, nullptr);
    // Both calls return the same object, not equal copies, so a change made through one would show
    // in the other.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->top, 180);
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(store.cachedAssetCount(), 1);

    EXPECT_EQ(store.unloadUnusedAssets(), 0); // still held here
    // Both pointers must go, because an asset counts as unused only when nobody outside the cache
    // holds it.
    first.reset();
    second.reset();
    EXPECT_EQ(store.unloadUnusedAssets(), 1);
    EXPECT_EQ(store.cachedAssetCount(), 0);

    EXPECT_NE(store.load<SpeedData>("CarsData/Test"), nullptr);
    // The cache was emptied, so this load had to run the loader a second time.
    EXPECT_EQ(loads, 2);
}

TEST_F(ResourceStoreTest, MissingOrMistypedAssetsAreNull) {
    LogCapture log;
    EXPECT_EQ(engine.resources().load<SpeedData>("CarsData/Missing"), nullptr);
    // The path exists but holds another type. The mismatch gives null and a warning, and it is
    // noticed before the loader runs, as the count of zero below shows.
    EXPECT_EQ(engine.resources().load<int>("CarsData/Test"), nullptr);
    EXPECT_TRUE(log.contains("CarsData/Test", LogLevel::Warning));
    EXPECT_EQ(loads, 0);
}

TEST_F(ResourceStoreTest, ListsPathsByPrefix) {
    auto& store = engine.resources();
    store.addAsset<SpeedData>("CarsData/Other", std::make_shared<SpeedData>());
    store.registerTemplate("Wheels/Prefabs/Disk_7", [] { return GameObject::create("Disk"); });
    // The list is in alphabetical order, not that of registration, and includes "CarsData/Test"
    // although it has not been loaded.
    EXPECT_EQ(store.assetPaths("CarsData/"), (std::vector<std::string>{"CarsData/Other", "CarsData/Test"}));
    EXPECT_EQ(store.templatePaths("Wheels/"), (std::vector<std::string>{"Wheels/Prefabs/Disk_7"}));
    EXPECT_EQ(store.templatePaths("Nothing/").size(), 0u);
}

} // namespace
} // namespace zd::test
