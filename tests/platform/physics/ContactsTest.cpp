/*
 * Drops, launches and destroys boxes and checks which contact and trigger callbacks arrive, on
 * which object and in what order. A component attached to an object turns its callbacks into
 * strings, and the test reads them once the simulation has run. It has to be attached before the
 * frames whose events it should catch. Repeated stay callbacks are folded together, which lets
 * some tests compare the whole list instead of searching it.
 */
#include "PhysicsFixture.h"

#include "platform/core/Layers.h"
#include "platform/physics/Collision.h"

#include <string>
#include <vector>

namespace zd::test {
namespace {

// Writes every contact callback it receives as "kind:otherName".
class Recorder : public Component {
public:
    std::vector<std::string> events;
    float maxImpulse = 0;
    float maxRelativeSpeed = 0;
    size_t contactPoints = 0;
    vec3 lastNormal{0};

    // The two maxima build up over all enters, while the point count and the normal describe the
    // latest one. An enter without contact points sets the count to zero but leaves the old
    // normal.
    void onCollisionEnter(const Collision& c) override {
        events.push_back("enter:" + otherName(c));
        maxImpulse = std::max(maxImpulse, glm::length(c.impulse));
        maxRelativeSpeed = std::max(maxRelativeSpeed, glm::length(c.relativeVelocity));
        contactPoints = c.contacts.size();
        if (!c.contacts.empty()) lastNormal = c.contacts.front().normal;
    }
    void onCollisionStay(const Collision& c) override {
        // A long rest on one object adds a single entry. With two partners reporting in turn, the
        // last entry differs each time, so both names keep being added.
        if (events.empty() || events.back() != "stay:" + otherName(c)) events.push_back("stay:" + otherName(c));
        // Updated even when the entry is folded away, since a landing can spread its impulse over
        // the stay callbacks.
        maxImpulse = std::max(maxImpulse, glm::length(c.impulse));
    }
    void onCollisionExit(const Collision& c) override { events.push_back("exit:" + otherName(c)); }
    void onTriggerEnter(Collider& c) override { events.push_back("tenter:" + c.gameObject().name()); }
    void onTriggerStay(Collider& c) override {
        if (events.empty() || events.back() != "tstay:" + c.gameObject().name()) events.push_back("tstay:" + c.gameObject().name());
    }
    void onTriggerExit(Collider& c) override { events.push_back("texit:" + c.gameObject().name()); }

    bool has(const std::string& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }

private:
    // The other object can be null when the contact ends because it was destroyed; "?" then stands
    // in for its name.
    static std::string otherName(const Collision& c) { return c.gameObject ? c.gameObject->name() : "?"; }
};

class Contacts : public PhysicsFixture {};

TEST_F(Contacts, LandingGivesEnterStayOnBothSidesWithImpulse) {
    auto* g = ground();
    auto* groundRec = g->addComponent<Recorder>();
    auto* b = box({0, 5, 0}, 10);
    auto* rec = b->addComponent<Recorder>();
    simulate(2);
    ASSERT_GE(rec->events.size(), 2u);
    EXPECT_EQ(rec->events[0], "enter:Ground");
    EXPECT_EQ(rec->events[1], "stay:Ground");
    EXPECT_EQ(groundRec->events.front(), "enter:Box");
    // Falling 4.5 m: about 9.4 m/s, so the landing impulse is near m·v = 94 N·s (spread over a few steps).
    EXPECT_NEAR(rec->maxRelativeSpeed, 9.4f, 0.6f);
    // The recorded value is the largest single callback, not the sum, so the bound lies far below
    // 94.
    EXPECT_GT(rec->maxImpulse, 20.0f);
    EXPECT_GE(rec->contactPoints, 1u);
    EXPECT_GT(rec->lastNormal.y, 0.9f); // on the box, the normal points up from the ground
}

TEST_F(Contacts, LeavingTheGroundGivesExit) {
    ground();
    auto* b = box({0, 0.5f, 0}, 1);
    auto* rec = b->addComponent<Recorder>();
    simulate(0.5f);
    // In the next half second the box rises about 12 · 0.5 - 9.81 · 0.25 / 2 ≈ 4.8 m, well clear
    // of the ground.
    b->getComponent<Rigidbody>()->addForce({0, 12, 0}, ForceMode::VelocityChange);
    simulate(0.5f);
    EXPECT_TRUE(rec->has("exit:Ground"));
}

TEST_F(Contacts, DestroyedPartnerEndsTheContact) {
    ground();
    auto* a = box({0, 0.5f, 0}, 1);
    auto* b = box({0, 1.5f, 0}, 1);
    // Both boxes are created with the name "Box"; the new name tells the upper one apart.
    b->setName("Top");
    auto* rec = a->addComponent<Recorder>();
    simulate(0.5f);
    ASSERT_TRUE(rec->has("enter:Top"));
    GameObject::destroy(b);
    simulate(0.2f);
    EXPECT_TRUE(rec->has("exit:?"));
}

TEST_F(Contacts, TriggerReportsOverlapWithoutPushing) {
    auto* zone = GameObject::create("Zone");
    auto* zc = zone->addComponent<BoxCollider>();
    zc->size = {4, 4, 4};
    zc->isTrigger = true;
    auto* zoneRec = zone->addComponent<Recorder>();
    auto* b = box({0, 6, 0}, 1);
    auto* rec = b->addComponent<Recorder>();
    // The zone spans y from -2 to 2 and nothing lies below it, so in 2 s the box enters, crosses
    // and leaves it.
    simulate(2);
    EXPECT_EQ(zoneRec->events, (std::vector<std::string>{"tenter:Box", "tstay:Box", "texit:Box"}));
    EXPECT_EQ(rec->events, (std::vector<std::string>{"tenter:Zone", "tstay:Zone", "texit:Zone"}));
    EXPECT_LT(b->transform().position().y, -2.0f); // fell straight through
}

// The recorder sits on the object with the Rigidbody and the trigger on its child, so the event
// has to reach the body's object rather than stop at the collider's own.
TEST_F(Contacts, TriggerOnAChildIsHeardByTheBodysObject) {
    ground();
    auto* car = box({0, 0.5f, 0}, 1);
    auto* rec = car->addComponent<Recorder>();
    auto* front = GameObject::create("Front", car);
    front->transform().setLocalPosition({0, 0, 1});
    auto* fc = front->addComponent<BoxCollider>();
    fc->isTrigger = true;
    auto* post = GameObject::create("Post");
    post->transform().setPosition({0, 0.5f, 4});
    post->addComponent<BoxCollider>();
    simulate(0.3f);
    EXPECT_TRUE(rec->events.empty() || !rec->has("tenter:Front")); // its own zone does not count
    car->getComponent<Rigidbody>()->setVelocity({0, 0, 10});
    simulate(1);
    EXPECT_TRUE(rec->has("tenter:Post"));
}

TEST_F(Contacts, IgnoredLayersPassThrough) {
    ground();
    auto* b = box({0, 3, 0}, 1);
    b->setLayer(Layers::Car);
    auto* g2 = GameObject::create("Shelf");
    g2->setLayer(Layers::Tree);
    g2->transform().setPosition({0, 1, 0});
    g2->addComponent<BoxCollider>()->size = {5, 0.2f, 5};
    world.ignoreLayerCollision(Layers::Car, Layers::Tree);
    // Asked with the layers swapped: ignoring a pair holds in both directions.
    EXPECT_TRUE(world.getIgnoreLayerCollision(Layers::Tree, Layers::Car));
    simulate(2);
    // The shelf's top is at 1.1, so a box stopped by it would rest at about 1.6 instead of 0.5.
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.05f); // through the shelf, onto the ground
}

TEST_F(Contacts, EventsArriveInTheSameOrderEveryRun) {
    // Several simultaneous landings: the delivery order must not depend on memory layout.
    auto order = [this] {
        std::vector<std::string> seen;
        class Log : public Component {
        public:
            std::vector<std::string>* out = nullptr;
            void onCollisionEnter(const Collision& c) override { out->push_back(name() + ">" + c.gameObject->name()); }
        };
        auto* g = ground(-20);
        std::vector<GameObject*> made{g};
        for (int i = 0; i < 6; ++i) {
            // Three drop heights for six boxes, so 0 and 3, 1 and 4, 2 and 5 fall equally far and
            // land together. Standing 2 m apart, they touch only the ground, which gives one enter
            // each.
            auto* b = box({float(i) * 2, -19.0f + 0.2f * (i % 3), 0});
            b->setName("B" + std::to_string(i));
            b->addComponent<Log>()->out = &seen;
            made.push_back(b);
        }
        simulate(1.5f);
        for (auto* o : made) GameObject::destroy(o);
        // Lets the destruction take effect before the list the components point to goes out of
        // scope, and before the next run builds the same scene.
        engine.step();
        return seen;
    };
    auto first = order();
    EXPECT_EQ(first.size(), 6u);
    EXPECT_EQ(order(), first);
}

} // namespace
} // namespace zd::test
