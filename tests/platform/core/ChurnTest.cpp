// A seeded storm of the things scripts do to each other mid-frame: routines started,
// nested and stopped, objects toggled, re-parented, destroyed and created, timed calls,
// scenes loaded and unloaded. Meant for the sanitizer build: it must not touch freed memory.
#include "CoreFixture.h"

#include "platform/core/Log.h"

#include <random>

namespace zd::test {
namespace {

// The one source of chance, seeded per test, so that a failing seed can be run again.
std::mt19937 gRng;
// n must be at least 1, since the range 0 to n - 1 is otherwise empty.
int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(gRng); }

// Null when there are no objects. It may also return the caller's own object, which is part of the
// storm.
GameObject* anyObject() {
    const auto& all = Engine::current().allObjects();
    return all.empty() ? nullptr : all[pick(static_cast<int>(all.size()))];
}

// Draws random actions against random objects, itself included. An action can set off callbacks on
// other components, which may act in turn, so calls to act() can nest.
class Chaos : public Component {
public:
    void update() override {
        if (pick(4) == 0) act();
    }
    // Scripts act (and misbehave) from every callback, not only update.
    void awake() override {
        if (pick(8) == 0) act();
    }
    void onEnable() override {
        if (pick(8) == 0) act();
    }
    void onDisable() override {
        if (pick(8) == 0) act();
    }
    void onDestroy() override {
        if (pick(8) == 0) act();
    }

    void act() {
        GameObject* target = anyObject();
        Chaos* other = target ? target->getComponent<Chaos>() : nullptr;
        // The number drawn must equal the number of cases, 0 to 17, or some would never run.
        switch (pick(18)) {
        case 0:
        // Replaces the handle without stopping the earlier routine, so case 17 can stop only the
        // newest.
        case 1: _last = startRoutine(wander(2)); break;
        case 2:
            if (other) other->stopAllRoutines();
            break;
        case 3:
            if (target) target->setActive(!target->activeSelf());
            break;
        case 4:
            if (target && pick(3) == 0) GameObject::destroy(target, pick(2) * 0.05f);
            break;
        case 5:
            // The limit keeps the crowd from growing without end; scene loads are not held to it.
            if (Engine::current().allObjects().size() < 60) spawn(pick(2) ? target : nullptr);
            break;
        case 6:
            // The new parent may be the target itself or one of its children, which the engine has
            // to refuse.
            if (target && anyObject()) target->transform().setParent(pick(3) ? &anyObject()->transform() : nullptr, pick(2));
            break;
        case 7:
            // Captures a bare this, so the call may run only while the component lives.
            invoke([this] { act(); }, 0.03f);
            break;
        case 8:
            // other can be the very component running this line.
            if (other) GameObject::destroy(other);
            break;
        case 9:
            if (other) other->setEnabled(!other->enabled());
            break;
        case 10:
            Engine::current().scenes().loadScene("Chaos", LoadSceneMode::Additive);
            break;
        case 11:
            Engine::current().scenes().unloadSceneAsync("Chaos");
            break;
        case 12:
            // A full load clears the crowd, so it is kept rare: 1 in 18 * 40 = 720 actions.
            if (pick(40) == 0) Engine::current().scenes().loadScene("Chaos");
            break;
        case 13:
            if (Engine::current().allObjects().size() < 60)
                instantiate("Chaos/Pair", vec3(0), kIdentity, pick(2) ? target : nullptr);
            break;
        case 14:
            if (pick(4) == 0) {
                gPending = Engine::current().scenes().loadSceneAsync("Chaos", LoadSceneMode::Additive);
                // Half of these loads are held back until a later draw of this case releases them.
                gPending->allowSceneActivation = pick(2);
            } else if (gPending) {
                gPending->allowSceneActivation = true;
            }
            break;
        case 15:
            if (target) GameObject::dontDestroyOnLoad(target);
            break;
        case 16:
            invokeRepeating([this] { act(); }, 0.02f, 0.05f);
            break;
        case 17:
            if (pick(2)) cancelInvokes();
            else stopRoutine(_last);
            break;
        }
    }

    // Waits and acts three times. Nesting goes at most two levels down from depth 2; at depth 0
    // the last case waits for nothing and acts at once.
    Routine wander(int depth) {
        // Lives in the coroutine frame, so it goes away when the routine finishes or when its
        // suspended frame is destroyed.
        FrameGuard guard;
        for (int i = 0; i < 3; ++i) {
            switch (pick(5)) {
            case 0: co_await nextFrame(); break;
            case 1: co_await seconds(0.05f); break;
            case 2: co_await nextFixedStep(); break;
            case 3: co_await until([] { return pick(3) == 0; }); break;
            case 4:
                if (depth > 0) co_await wander(depth - 1);
                break;
            }
            act();
        }
    }

    // Shared by all instances and static, so it outlives the engine until the test resets it.
    static inline std::shared_ptr<AsyncOperation> gPending;
    RoutineHandle _last;

    static void spawn(GameObject* parent) {
        GameObject* o = GameObject::create("chaos", parent);
        o->addComponent<Chaos>();
        // Half the objects carry two, so one can be destroyed or disabled beside a live twin.
        if (pick(2)) o->addComponent<Chaos>();
    }
};

class ChurnTest : public ::testing::TestWithParam<unsigned> {};

// The parameter is the seed. Each run steps 400 frames and checks the engine's state after each
// one.
TEST_P(ChurnTest, ScriptsMessingWithEachOtherNeverCorruptTheEngine) {
    gRng.seed(GetParam());
    FrameGuard::live = 0;
    LogCapture quietErrors; // refused re-parenting and unloads of absent scenes are expected
    log::setQuiet(true);
    {
        // Has a block of its own so that the engine, with any routines still suspended, is gone
        // before the frame count is checked.
        Engine engine;
        // Adds four objects per load, three at once and one in a later stage.
        engine.scenes().registerScene("Chaos", [](SceneBuild& build) {
            for (int i = 0; i < 3; ++i) Chaos::spawn(nullptr);
            build.stage([] { Chaos::spawn(nullptr); });
        });
        // Makes two objects, so a copy made at 59 can take the crowd to 61.
        engine.resources().registerTemplate("Chaos/Pair", [] {
            GameObject* root = GameObject::create("pair");
            root->addComponent<Chaos>();
            Chaos::spawn(root);
            return root;
        });
        for (int i = 0; i < 30; ++i) Chaos::spawn(nullptr);
        for (int frame = 0; frame < 400; ++frame) {
            engine.step();
            // Checked between steps, when no script is running to change the lists. An active
            // component needs both an active hierarchy and its own enabled flag.
            for (GameObject* o : engine.allObjects())
                for (auto& c : o->components())
                    if (c->isActiveAndEnabled()) {
                        ASSERT_TRUE(o->activeInHierarchy()) << "frame " << frame;
                        ASSERT_TRUE(c->enabled()) << "frame " << frame;
                    }
            // Would catch destroyed components piling up instead of being freed.
            ASSERT_LE(engine.liveComponentCount(), 200u);
            while (engine.allObjects().size() < 30) Chaos::spawn(nullptr); // scene loads wipe the crowd
        }
    }
    Chaos::gPending.reset();
    log::setQuiet(false);
    EXPECT_EQ(FrameGuard::live, 0); // every coroutine frame was freed
}

// The end is excluded, so seeds 1 to 40 run.
INSTANTIATE_TEST_SUITE_P(Core, ChurnTest, ::testing::Range(1u, 41u));

} // namespace
} // namespace zd::test
