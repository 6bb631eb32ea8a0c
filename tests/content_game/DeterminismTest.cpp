// A fixed 20 s drive in the desert, by keyboard, from a fixed seed, must end in the same
// state on every build: the arena's replicas and replays rely on it.
//
// What may change the pinned hash: a change of car tuning or templates, of the physics or
// vehicle code, of the desert world or of the order things are created in. When such a
// change is meant, the failure prints the new hash; put it in kPinnedHash with the change.
// A change that should not move anything (rendering, UI, allocations) must leave it alone.
// The figure holds for x86-64 builds of one compiler without fast-maths; another compiler
// or processor may round differently.
#include "GameSessionFixture.h"

#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"

#include <bit>
#include <cstring>

namespace ZantorGames::test {
namespace {

constexpr uint64_t kPinnedHash = 0x1e1a3395dc30b4fdull;

// FNV-1a over the exact bits, so a change in the last place shows.
class StateHash {
public:
    void add(float f) {
        const uint32_t bits = std::bit_cast<uint32_t>(f);
        for (int i = 0; i < 4; ++i) {
            _h ^= (bits >> (8 * i)) & 0xffu;
            _h *= 0x100000001b3ull;
        }
    }
    void add(zd::vec3 v) {
        add(v.x), add(v.y), add(v.z);
    }
    void add(zd::quat q) {
        add(q.w), add(q.x), add(q.y), add(q.z);
    }
    uint64_t value() const { return _h; }

private:
    uint64_t _h = 0xcbf29ce484222325ull;
};

struct KeyEvent {
    float at; ///< s since the display came up
    zd::Key key;
    bool down;
};

// Off the marker, a right bend, a straight, a left bend, hard braking, the handbrake.
constexpr KeyEvent kDrive[] = {
    {0.0f, zd::Key::W, true},      {6.0f, zd::Key::D, true},      {9.0f, zd::Key::D, false},
    {13.0f, zd::Key::A, true},     {15.0f, zd::Key::A, false},    {15.0f, zd::Key::W, false},
    {15.0f, zd::Key::S, true},     {18.0f, zd::Key::S, false},    {18.0f, zd::Key::Space, true},
    {20.0f, zd::Key::Space, false},
};

TEST_F(GameSessionFixture, ScriptedDriveEndsInThePinnedState) {
    zd::Random::seed(20);
    startSession();
    zd::Input::system().setPolling(zd::InputSystem::Polling::Never);
    ASSERT_NE(car(), nullptr);
    zd::vec3 last = car()->transform().position();
    float travelled = 0;
    auto step = [&] {
        s.engine.step();
        travelled += glm::distance(last, car()->transform().position());
        last = car()->transform().position();
    };

    int frame = 0;
    for (const KeyEvent& e : kDrive) {
        for (; frame < int(e.at * 60); ++frame) step();
        zd::Input::injectKey(e.key, e.down);
    }
    step();
    EXPECT_GT(travelled, 50.0f) << "the car hardly moved, so the hash would pin a standing car";

    StateHash hash;
    const auto bodies = s.engine.findObjectsOfType<zd::Rigidbody>();
    ASSERT_FALSE(bodies.empty());
    for (const zd::Rigidbody* body : bodies) {
        hash.add(body->transform().position());
        hash.add(body->transform().rotation());
        hash.add(body->velocity());
        hash.add(body->angularVelocity());
    }
    hash.add(car()->speed);
    hash.add(car()->engineRPM);
    EXPECT_EQ(hash.value(), kPinnedHash)
        << std::hex << std::showbase << "the drive now ends in state " << hash.value() << " (" << std::dec
        << bodies.size() << " bodies, car driven " << travelled << " m, now at " << car()->speed
        << " km/h); if a tuning or physics change meant this, pin the new value in kPinnedHash";
}

} // namespace
} // namespace ZantorGames::test
