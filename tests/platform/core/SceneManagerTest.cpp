/*
 * These tests check how scenes are registered, loaded, activated, unloaded and reloaded, and what
 * happens to the objects in them. The fixture registers small scenes whose builders create objects
 * with a Probe, which writes its lifecycle calls to the shared journal. A load or unload request
 * returns an operation and the work happens in later engine steps, so tests request, step and then
 * read the operation, the active scene and the filtered journal. Several tests clear the journal
 * after their setup, so that the expected list holds just the events under test.
 */
#include "CoreFixture.h"

#include "platform/core/Log.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace zd::test {
namespace {

class SceneManagerTest : public CoreTest {
protected:
    // Registration order fixes the build indices: Menu 0, Track 1, Garage 2, Staged 3. Tests below
    // rely on these numbers.
    void SetUp() override {
        // Each scene builds one root object named after it, with a probe.
        for (const char* name : {"Menu", "Track", "Garage"})
            scenes().registerScene(name, [this, name](SceneBuild&) {
                GameObject::create(std::string(name) + "Root")->addComponent<Probe>(journal, name, false);
            });
        // The builder makes the root itself and queues three more pieces of work, which the loader
        // runs in later frames. The index is captured by value because the loop is over by then.
        scenes().registerScene("Staged", [this](SceneBuild& build) {
            GameObject::create("StagedRoot");
            for (int i = 0; i < 3; ++i)
                build.stage([this, i] {
                    GameObject::create("Stage" + std::to_string(i))->addComponent<Probe>(journal, "stage", false);
                });
        });
    }
    SceneManager& scenes() { return engine.scenes(); }
    /// The journal without start calls, whose frame is not what these tests are about.
    Journal events() const {
        // Filters a copy, so the journal itself keeps the start calls.
        Journal out;
        for (auto& e : journal)
            if (!e.ends_with(".start")) out.push_back(e);
        return out;
    }
    std::string activeName() { return scenes().activeScene() ? scenes().activeScene()->name() : "<none>"; }
};

TEST_F(SceneManagerTest, RegistryGivesBuildIndices) {
    EXPECT_EQ(scenes().sceneCountInBuildSettings(), 4);
    EXPECT_EQ(scenes().buildIndexOf("Track"), 1);
    EXPECT_EQ(scenes().nameOfBuildIndex(2), "Garage");
    // An index past the four registered scenes yields an empty name, not an error value.
    EXPECT_EQ(scenes().nameOfBuildIndex(9), "");
    EXPECT_FALSE(scenes().hasScene("Nowhere"));
}

TEST_F(SceneManagerTest, SingleLoadReplacesEverySceneAtTheSceneStep) {
    GameObject* old = GameObject::create("Old");
    old->addComponent<Probe>(journal, "old", false);
    // Becomes null when the object is destroyed, which a raw pointer could not show.
    Ref<GameObject> oldRef(old);
    // Drops the awake and enable entries that creating the old object wrote.
    journal.clear();
    auto op = scenes().loadScene("Track");
    ASSERT_NE(op, nullptr);
    EXPECT_FALSE(op->isDone()); // not in the middle of the caller
    EXPECT_EQ(GameObject::find("TrackRoot"), nullptr);

    engine.step();

    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(activeName(), "Track");
    EXPECT_EQ(scenes().sceneCount(), 1);
    EXPECT_FALSE(oldRef);
    EXPECT_NE(GameObject::find("TrackRoot"), nullptr);
    // The order matters: the old scene is torn down completely before the first object of the new
    // one wakes.
    EXPECT_THAT(events(), ElementsAre("old.onDisable", "old.onDestroy", "Track.awake", "Track.onEnable"));
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsTheActiveScene) {
    scenes().loadScene("Menu");
    // Both requests are made before a step and are carried out in order within the same one, so
    // Menu is already in place when Track is added.
    scenes().loadScene("Track", LoadSceneMode::Additive);
    engine.step();

    EXPECT_EQ(activeName(), "Menu");
    EXPECT_EQ(scenes().sceneCount(), 2);
    EXPECT_NE(GameObject::find("MenuRoot"), nullptr);
    EXPECT_NE(GameObject::find("TrackRoot"), nullptr);
    EXPECT_EQ(GameObject::find("TrackRoot")->scene(), scenes().getSceneByName("Track"));

    // New objects go to the active scene, which can be changed to any loaded one.
    EXPECT_TRUE(scenes().setActiveScene(scenes().getSceneByName("Track")));
    EXPECT_EQ(GameObject::create("Spawned")->scene()->name(), "Track");
    // The persistent scene is refused as active scene, and the refusal leaves the former choice in
    // force.
    EXPECT_FALSE(scenes().setActiveScene(&scenes().persistentScene()));
    EXPECT_EQ(activeName(), "Track");
}

TEST_F(SceneManagerTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    scenes().loadScene("Menu");
    engine.step();
    journal.clear();

    auto op = scenes().loadSceneAsync("Track");
    // Has to be set before the next step, or the load would go on to activate the scene.
    op->allowSceneActivation = false;
    engine.runFrames(10);

    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_THAT(events(), IsEmpty()); // built but asleep
    // Objects of a withheld scene exist but cannot be found by name until activation, and the old
    // scene stays complete meanwhile.
    EXPECT_EQ(GameObject::find("TrackRoot"), nullptr);
    EXPECT_EQ(activeName(), "Menu");
    EXPECT_NE(GameObject::find("MenuRoot"), nullptr);

    op->allowSceneActivation = true;
    engine.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(activeName(), "Track");
    // Activation swaps the scenes in one step, with Menu torn down before Track wakes.
    EXPECT_THAT(events(), ElementsAre("Menu.onDisable", "Menu.onDestroy", "Track.awake", "Track.onEnable"));
}

// Covers objects that a builder makes from a template instead of creating them directly: they too
// must stay asleep while activation is withheld, and must belong to the loading scene.
TEST_F(SceneManagerTest, TemplatesInAWithheldSceneWaitForActivation) {
    engine.resources().registerTemplate("Vehicles/Prop", [this] {
        GameObject* prop = GameObject::create("Prop");
        prop->addComponent<Probe>(journal, "prop", false);
        return prop;
    });
    scenes().registerScene("WithProp", [](SceneBuild&) { instantiate("Vehicles/Prop", vec3(0)); });
    auto op = scenes().loadSceneAsync("WithProp");
    op->allowSceneActivation = false;
    engine.runFrames(3);
    EXPECT_THAT(events(), IsEmpty());

    op->allowSceneActivation = true;
    engine.step();
    EXPECT_THAT(events(), ElementsAre("prop.awake", "prop.onEnable"));
    EXPECT_EQ(GameObject::find("Prop")->scene()->name(), "WithProp");
}

TEST_F(SceneManagerTest, StagedBuilderMovesProgressOneStagePerFrame) {
    auto op = scenes().loadSceneAsync("Staged");
    std::vector<float> progress;
    // The cap of ten frames keeps a load that does not finish from hanging the test.
    while (!op->isDone() && progress.size() < 10) {
        engine.step();
        progress.push_back(op->progress());
    }
    // The build itself is one share of the 0.9, each stage one more.
    EXPECT_THAT(progress, ElementsAre(::testing::FloatEq(0.225f), ::testing::FloatEq(0.45f),
                                      ::testing::FloatEq(0.675f), ::testing::FloatEq(0.9f), ::testing::FloatEq(1.0f)));
    EXPECT_THAT(events(), ElementsAre("stage.awake", "stage.onEnable", "stage.awake", "stage.onEnable", "stage.awake",
                                     "stage.onEnable"));
    EXPECT_EQ(GameObject::find("Stage2")->scene()->name(), "Staged");
}

TEST_F(SceneManagerTest, CompletionCallbackAndRoutineSeeTheLoadFinish) {
    auto op = scenes().loadSceneAsync("Track");
    op->allowSceneActivation = false;
    GameObject* keeper = GameObject::create("Keeper");
    // The load replaces the scene the keeper was created in, and would destroy it together with
    // the waiting routine.
    GameObject::dontDestroyOnLoad(keeper);
    int callbacks = 0;
    op->onCompleted([&] { ++callbacks; });
    bool resumed = false;
    // Parameters are kept in the coroutine frame, while captures would live in the closure object,
    // which would then have to outlive the routine. The objects referred to must still outlive it.
    auto waiter = [](const AsyncOperation& op, bool& resumed) -> Routine {
        co_await done(op);
        // Looks up the new root at the moment of resuming, so the flag also proves that the scene
        // is already active when the wait ends.
        resumed = GameObject::find("TrackRoot") != nullptr;
    };
    keeper->addComponent<Host>()->startRoutine(waiter(*op, resumed));
    engine.runFrames(3);
    EXPECT_FALSE(resumed);
    op->allowSceneActivation = true;
    engine.runFrames(2);
    EXPECT_TRUE(resumed);
    // The callback registered before completion runs exactly once, although the engine made
    // another step afterwards.
    EXPECT_EQ(callbacks, 1);
    op->onCompleted([&] { ++callbacks; }); // too late to wait: runs at once
    EXPECT_EQ(callbacks, 2);
}

TEST_F(SceneManagerTest, UnloadDestroysTheScenesObjects) {
    scenes().loadScene("Menu");
    scenes().loadScene("Track", LoadSceneMode::Additive);
    engine.step();
    journal.clear();

    auto op = scenes().unloadSceneAsync("Track");
    engine.step();

    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(scenes().getSceneByName("Track"), nullptr);
    EXPECT_EQ(GameObject::find("TrackRoot"), nullptr);
    EXPECT_THAT(events(), ElementsAre("Track.onDisable", "Track.onDestroy"));

    // The only scene left stays; unloading the active one hands the role to another.
    LogCapture log;
    // Refused with a warning: after Track is gone, Menu is the last loaded scene.
    scenes().unloadSceneAsync("Menu");
    engine.step();
    EXPECT_TRUE(log.contains("only loaded scene", LogLevel::Warning));
    EXPECT_EQ(activeName(), "Menu");
    // Garage is requested first, so that Menu is no longer the last scene when its unload is
    // carried out.
    scenes().loadScene("Garage", LoadSceneMode::Additive);
    scenes().unloadSceneAsync("Menu");
    engine.runFrames(2);
    EXPECT_EQ(activeName(), "Garage");
    EXPECT_EQ(scenes().sceneCount(), 1);
}

TEST_F(SceneManagerTest, ReloadByBuildIndexBuildsAFreshScene) {
    scenes().loadScene("Track");
    engine.step();
    Ref<GameObject> first(GameObject::find("TrackRoot"));
    // Created in the active scene, though not by its builder, so the reload has to remove it as
    // well.
    Ref<GameObject> extra(GameObject::create("Extra"));

    scenes().loadScene(scenes().activeScene()->buildIndex());
    engine.step();

    // Both old objects are gone, so the TrackRoot found next must be a newly built one.
    EXPECT_FALSE(first);
    EXPECT_FALSE(extra);
    ASSERT_NE(GameObject::find("TrackRoot"), nullptr);
    EXPECT_EQ(activeName(), "Track");
    EXPECT_EQ(scenes().activeScene()->buildIndex(), 1);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadObjectsSurviveSingleLoads) {
    GameObject* keeper = GameObject::create("Keeper");
    GameObject* child = GameObject::create("KeeperChild", keeper);
    keeper->addComponent<Probe>(journal, "keeper", false);
    // Called on the child on purpose: the parent and its probe have to move along to the
    // persistent scene.
    GameObject::dontDestroyOnLoad(child); // the whole tree moves
    int count = 0;
    auto counter = [](int& count) -> Routine {
        for (;;) {
            ++count;
            co_await nextFrame();
        }
    };
    keeper->getComponent<Probe>()->startRoutine(counter(count));

    scenes().loadScene("Menu");
    engine.step();
    scenes().loadScene("Track");
    engine.step();

    EXPECT_EQ(GameObject::find("Keeper/KeeperChild"), child);
    EXPECT_EQ(keeper->scene(), &scenes().persistentScene());
    EXPECT_EQ(child->scene(), &scenes().persistentScene());
    // One run at the start and one in each of the two steps that loaded a scene.
    EXPECT_EQ(count, 3); // its routine was never interrupted
    // The keeper appears with its first awake and enable alone; moving it between scenes and the
    // two loads add no further calls.
    EXPECT_THAT(events(), ElementsAre("keeper.awake", "keeper.onEnable", "Menu.awake", "Menu.onEnable", "Menu.onDisable",
                                     "Menu.onDestroy", "Track.awake", "Track.onEnable"));
}

TEST_F(SceneManagerTest, UnknownScenesAreErrors) {
    LogCapture log;
    EXPECT_EQ(scenes().loadScene("Nowhere"), nullptr);
    // With four registered scenes, 42 is out of range and is treated like an unknown name.
    EXPECT_EQ(scenes().loadSceneAsync(42), nullptr);
    EXPECT_EQ(log.count(LogLevel::Error), 2u);
    // Unlike a failed load, an unknown unload still returns an operation. It completes, so code
    // waiting on it is not stuck, and the log gets a warning instead of an error.
    auto op = scenes().unloadSceneAsync("Nowhere");
    engine.step();
    EXPECT_TRUE(op->isDone());
    EXPECT_TRUE(log.contains("Nowhere", LogLevel::Warning));
}

// Uses no fixture because the engine has to be destroyed in the middle of the test.
TEST(SceneShutdown, EngineCanEndWhileALoadIsWithheld) {
    // Declared outside the block so that it outlives the engine and can still be read after the
    // shutdown.
    Journal journal;
    {
        Engine engine;
        engine.scenes().registerScene("Track", [&](SceneBuild&) {
            GameObject::create("TrackRoot")->addComponent<Probe>(journal, "Track", false);
        });
        auto op = engine.scenes().loadSceneAsync("Track");
        op->allowSceneActivation = false;
        engine.runFrames(3);
    }
    EXPECT_TRUE(journal.empty()); // never woke, so no onDestroy either
    EXPECT_FALSE(Engine::exists());
}

} // namespace
} // namespace zd::test
