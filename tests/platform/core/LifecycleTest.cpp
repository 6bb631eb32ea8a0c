/*
 * Pins down the order in which components receive their callbacks and when objects really go away.
 * Most tests attach probes that write to the shared journal, step the engine and compare the
 * entries. Waking and enabling happen at once when an object becomes active, whereas start and the
 * per-frame calls wait for a step. Destruction is only requested by destroy and carried out at the
 * end of a frame, so tests must step before they expect a reference to be empty.
 */
#include "CoreFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace zd::test {
namespace {

class LifecycleTest : public CoreTest {};

// Within a frame the order is start, then fixedUpdate if a fixed step is due, then update and
// lateUpdate. At 60 frames per second the first frame reaches 0.0167 s, short of 0.02, and the
// second reaches 0.0333 s, which makes one fixed step due.
TEST_F(LifecycleTest, RunsCallbacksInOrder) {
    GameObject* obj = GameObject::create("obj");
    obj->addComponent<Probe>(journal, "p");
    EXPECT_THAT(journal, ElementsAre("p.awake", "p.onEnable"));
    journal.clear();

    engine.step(); // 1/60 s: no fixed step yet
    engine.step(); // 2/60 s: the first 0.02 s fixed step
    EXPECT_THAT(journal, ElementsAre("p.start", "p.update", "p.lateUpdate", "p.fixedUpdate", "p.update", "p.lateUpdate"));
    journal.clear();

    obj->setActive(false);
    engine.step();
    obj->setActive(true);
    EXPECT_THAT(journal, ElementsAre("p.onDisable", "p.onEnable")); // no second awake or start
    journal.clear();

    GameObject::destroy(obj);
    EXPECT_THAT(journal, IsEmpty());
    engine.step();
    // Only the last two entries are checked, because the frame that carries out the destruction
    // first logs its ordinary per-frame calls.
    EXPECT_EQ(journal.back(), "p.onDestroy");
    EXPECT_EQ(journal[journal.size() - 2], "p.onDisable");
}

// Covers both ways to be inactive, through a parent and through the object's own flag. Neither
// wakes the component, even over several frames.
TEST_F(LifecycleTest, DefersAwakeOfObjectsCreatedInactive) {
    GameObject* parent = GameObject::create("parent");
    parent->setActive(false);
    GameObject* child = GameObject::create("child", parent);
    child->addComponent<Probe>(journal, "c", false);
    GameObject* own = GameObject::create("own");
    own->setActive(false);
    auto* probe = own->addComponent<Probe>(journal, "o", false);
    engine.runFrames(3);
    EXPECT_THAT(journal, IsEmpty());
    EXPECT_FALSE(probe->awoken());
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());

    parent->setActive(true);
    own->setActive(true);
    engine.step();
    // Each activation wakes and enables its component before the next statement runs, so both "c"
    // entries precede the "o" ones. The starts come together in the step.
    EXPECT_THAT(journal, ElementsAre("c.awake", "c.onEnable", "o.awake", "o.onEnable", "c.start", "o.start"));
}

TEST_F(LifecycleTest, DisabledComponentWakesButDoesNotEnable) {
    GameObject* obj = GameObject::create("obj");
    obj->setActive(false);
    auto* probe = obj->addComponent<Probe>(journal, "p", false);
    // Disabled before the object is activated, so the component has not been enabled even once
    // when it wakes.
    probe->setEnabled(false);
    obj->setActive(true);
    engine.step();
    EXPECT_THAT(journal, ElementsAre("p.awake"));

    probe->setEnabled(true);
    engine.step();
    // Enabling does not repeat awake, and start, held back so far, runs in the following step.
    EXPECT_THAT(journal, ElementsAre("p.awake", "p.onEnable", "p.start"));
}

/// Adds a second component from its own awake.
class Spawner : public Component {
public:
    explicit Spawner(Journal& j) : _journal(j) {}
    void awake() override {
        _journal.push_back("spawner.awake");
        // Runs while the spawner's own addComponent call is still in progress, so the component
        // list grows in the middle of waking.
        gameObject().addComponent<Probe>(_journal, "added", false);
    }
    void start() override { _journal.push_back("spawner.start"); }

private:
    Journal& _journal;
};

TEST_F(LifecycleTest, ComponentsAddedInAwakeRunTheirLifecycle) {
    GameObject* obj = GameObject::create("obj");
    obj->addComponent<Spawner>(journal);
    EXPECT_EQ(obj->components().size(), 2u);
    engine.step();
    ASSERT_EQ(journal.size(), 5u);
    // The added probe wakes and enables inside the spawner's awake. The order of the two starts is
    // left open, hence the separate unordered comparison.
    EXPECT_THAT(Journal(journal.begin(), journal.begin() + 3), ElementsAre("spawner.awake", "added.awake", "added.onEnable"));
    EXPECT_THAT(Journal(journal.begin() + 3, journal.end()), UnorderedElementsAre("spawner.start", "added.start"));
}

/// Adds a probe to another object from its first update.
class LateAdder : public Component {
public:
    LateAdder(Journal& j, GameObject& target) : _journal(j), _target(target) {}
    void update() override {
        // The flag limits this to one probe; without it every frame would add another.
        if (_done) return;
        _done = true;
        _target.addComponent<Probe>(_journal, "late");
    }

private:
    Journal& _journal;
    GameObject& _target;
    bool _done = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    GameObject* target = GameObject::create("target");
    GameObject::create("adder")->addComponent<LateAdder>(journal, *target);
    engine.step();
    EXPECT_THAT(journal, ElementsAre("late.awake", "late.onEnable")); // no update before its start
    journal.clear();
    engine.step();
    // The start comes before the fixed step that is due in this second frame, so no per-frame call
    // reaches a component that has not started.
    EXPECT_THAT(journal, ElementsAre("late.start", "late.fixedUpdate", "late.update", "late.lateUpdate"));
}

// The object's own flag stays on throughout; only its place in the tree changes. Each setParent
// sends the matching callback at once, without a step, and moving back to the root does not wake
// the component again.
TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    GameObject* shelf = GameObject::create("shelf");
    shelf->setActive(false);
    GameObject* obj = GameObject::create("obj");
    obj->addComponent<Probe>(journal, "p", false);
    journal.clear();

    obj->transform().setParent(&shelf->transform());
    EXPECT_FALSE(obj->activeInHierarchy());
    obj->transform().setParent(nullptr);
    EXPECT_TRUE(obj->activeInHierarchy());
    EXPECT_THAT(journal, ElementsAre("p.onDisable", "p.onEnable"));
}

/// Remembers the last pause notice.
class PauseWatcher : public Component {
public:
    int notices = 0;
    bool paused = false;
    void onApplicationPause(bool p) override {
        ++notices;
        paused = p;
    }
};

// The notice needs both an enabled component and an active object, so each of the two others fails
// one condition. The count of 2 on the active one stands for pausing and resuming.
TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponentsOnly) {
    auto* active = GameObject::create("active")->addComponent<PauseWatcher>();
    auto* disabled = GameObject::create("disabled")->addComponent<PauseWatcher>();
    disabled->setEnabled(false);
    GameObject* off = GameObject::create("off");
    auto* inactive = off->addComponent<PauseWatcher>();
    off->setActive(false);

    engine.applicationPause(true);
    EXPECT_TRUE(active->paused);
    engine.applicationPause(false);
    EXPECT_FALSE(active->paused);
    EXPECT_EQ(active->notices, 2);
    EXPECT_EQ(disabled->notices, 0);
    EXPECT_EQ(inactive->notices, 0);
}

/// Destroys its target in update and looks at it for the rest of the frame.
class Destroyer : public Component {
public:
    GameObject* target = nullptr;
    bool foundAfterDestroy = false;
    void update() override {
        if (!target) return;
        GameObject::destroy(target);
        // Until the frame ends a destroyed object can still be found by name; only the pending
        // flag tells it apart.
        foundAfterDestroy = GameObject::find("target") == target && target->destroyPending();
        // Cleared so that later frames neither destroy it again nor use a pointer to an object
        // that is gone.
        target = nullptr;
    }
};

TEST_F(LifecycleTest, DestroyWaitsForTheEndOfTheFrame) {
    auto* destroyer = GameObject::create("destroyer")->addComponent<Destroyer>();
    GameObject* target = GameObject::create("target");
    target->addComponent<Probe>(journal, "t");
    Ref<GameObject> ref(target);
    // One frame beforehand gets the probe's start out of the way, so the journal below holds just
    // the frame of the destruction.
    engine.step();
    journal.clear();

    destroyer->target = target;
    engine.step();

    EXPECT_TRUE(destroyer->foundAfterDestroy);
    // The target still had its update and lateUpdate in the frame it was destroyed.
    EXPECT_THAT(journal, ElementsAre("t.fixedUpdate", "t.update", "t.lateUpdate", "t.onDisable", "t.onDestroy"));
    EXPECT_FALSE(ref);
    EXPECT_EQ(GameObject::find("target"), nullptr);
}

// The delay runs on scaled time: 0.9 s passes, the two seconds at scale 0 add nothing, and the
// last 0.2 s brings the total to 1.1, past the delay of 1.
TEST_F(LifecycleTest, DestroyWithDelayCountsGameTime) {
    GameObject* obj = GameObject::create("obj");
    Ref<GameObject> ref(obj);
    GameObject::destroy(obj, 1.0f);
    runSeconds(0.9);
    EXPECT_TRUE(ref);

    Time::setTimeScale(0);
    runSeconds(2);
    EXPECT_TRUE(ref);

    Time::setTimeScale(1);
    runSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
    GameObject* obj = GameObject::create("obj");
    auto* doomed = obj->addComponent<Probe>(journal, "doomed", false);
    obj->addComponent<Probe>(journal, "kept", false);
    engine.step();
    journal.clear();
    Ref<Probe> ref(doomed);

    GameObject::destroy(doomed);
    EXPECT_EQ(obj->getComponent<Probe>(), doomed); // still there and enabled until the frame ends
    EXPECT_TRUE(doomed->isActiveAndEnabled());
    EXPECT_THAT(journal, IsEmpty());
    engine.step();

    EXPECT_THAT(journal, ElementsAre("doomed.onDisable", "doomed.onDestroy"));
    EXPECT_FALSE(ref);
    ASSERT_EQ(obj->components().size(), 1u);
    EXPECT_TRUE(obj->getComponent<Probe>()->isActiveAndEnabled());
    // The count covers the whole engine, so it shows that the doomed component was really released
    // and not just taken off its object.
    EXPECT_EQ(engine.liveComponentCount(), 1u);
}

TEST_F(LifecycleTest, ChildrenAreDestroyedWithTheirParent) {
    GameObject* parent = GameObject::create("parent");
    GameObject* child = GameObject::create("child", parent);
    GameObject* grandchild = GameObject::create("grandchild", child);
    GameObject* bystander = GameObject::create("bystander");
    for (auto* o : {parent, child, grandchild, bystander}) o->addComponent<Probe>(journal, o->name(), false);
    Ref<GameObject> refs[] = {parent, child, grandchild};
    engine.step();
    journal.clear();

    GameObject::destroy(child);
    engine.step();

    // Parents go before children, and each object finishes both of its callbacks before the next
    // one begins.
    EXPECT_THAT(journal, ElementsAre("child.onDisable", "child.onDestroy", "grandchild.onDisable", "grandchild.onDestroy"));
    EXPECT_TRUE(refs[0]);
    EXPECT_FALSE(refs[1]);
    EXPECT_FALSE(refs[2]);
    // The surviving parent must drop its link to the dead child, or later walks through its
    // children would reach a freed object.
    EXPECT_EQ(parent->transform().childCount(), 0);

    GameObject::destroy(parent);
    engine.step();
    EXPECT_FALSE(refs[0]);
    EXPECT_EQ(engine.allObjects().size(), 1u);
    EXPECT_EQ(engine.allObjects()[0], bystander);
}

/// Misbehaves while being destroyed: leaves a child behind and starts a routine.
class LastWords : public Component {
public:
    // Static because the test reads it after the component has been destroyed; it therefore has to
    // be reset before use.
    static inline int routineSteps = 0;
    void onDestroy() override {
        GameObject::create("orphan", &gameObject());
        GameObject::create("stray"); // at the root of whatever scene is active
        startRoutine(keepGoing());
    }

private:
    // Never ends by itself, so an active count of zero can only mean that the engine stopped it.
    static Routine keepGoing() {
        for (;;) {
            ++routineSteps;
            co_await nextFrame();
        }
    }
};

TEST_F(LifecycleTest, WhatOnDestroyLeavesBehindDoesNotOutliveIt) {
    LastWords::routineSteps = 0;
    GameObject* obj = GameObject::create("obj");
    obj->addComponent<LastWords>();
    GameObject::destroy(obj);
    // The object dies at the end of the first frame. The two further frames would raise the step
    // count if the routine were still running.
    engine.runFrames(3);

    EXPECT_EQ(GameObject::find("orphan"), nullptr); // died with its parent
    EXPECT_NE(GameObject::find("stray"), nullptr);  // an ordinary new object
    EXPECT_EQ(LastWords::routineSteps, 1);          // ran to its first wait, then stopped
    EXPECT_EQ(engine.routines().activeCount(), 0u);
}

TEST_F(LifecycleTest, ObjectsMadeWhileASceneUnloadsGoWithIt) {
    engine.scenes().registerScene("Doomed", [](SceneBuild&) { GameObject::create("obj")->addComponent<LastWords>(); });
    engine.scenes().registerScene("Next", [](SceneBuild&) {});
    engine.scenes().loadScene("Doomed");
    // Loading is carried out by the step, not by loadScene itself, so each load needs one.
    engine.step();
    engine.scenes().loadScene("Next"); // the active scene unloads while LastWords makes a "stray" in it
    engine.step();

    EXPECT_EQ(GameObject::find("stray"), nullptr);
    // Catches any leftover of the old scene, whatever its name, and prints the name of the
    // offender.
    for (GameObject* o : engine.allObjects()) EXPECT_EQ(o->scene(), engine.scenes().activeScene()) << o->name();
}

} // namespace
} // namespace zd::test
