/*
 * Checks rays, overlap tests and terrain and mesh shapes against scenes whose answers can be
 * worked out by hand. The queries run without a simulation step after the scene is built, so they
 * must already see colliders that were just added. The Physics calls take no world argument, while
 * the calls on the fixture's world can also skip a body or include triggers. The last two tests
 * then drop a box to check that the same shapes hold a body up.
 */
#include "PhysicsFixture.h"

#include "platform/core/Layers.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"

namespace zd::test {
namespace {

class Queries : public PhysicsFixture {};

TEST_F(Queries, RaycastReportsPointNormalDistanceAndCollider) {
    auto* g = ground(0, 4000); // large slabs must still be exact to the millimetre
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({1, 10, 2}, {0, -1, 0}, hit, 100));
    EXPECT_NEAR(hit.point.y, 0, 1e-3f);
    EXPECT_NEAR(hit.distance, 10, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4f);
    EXPECT_EQ(hit.collider, g->getComponent<BoxCollider>());
    // The ground has a collider but no Rigidbody, so the hit names no body.
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_FALSE(Physics::raycast({1, 10, 2}, {0, -1, 0}, hit, 9.5f)); // out of reach
    EXPECT_FALSE(Physics::raycast({1, 10, 2}, {0, 1, 0}, hit, 100));  // pointing away
}

// Zone, hot spot and ground are stacked at falling heights under the same ray, so each filter
// setting makes a different one the first hit.
TEST_F(Queries, LayerMaskAndTriggersFilterHits) {
    ground();
    auto* spot = GameObject::create("HotSpot");
    spot->setLayer(Layers::HotSpot);
    spot->transform().setPosition({0, 3, 0});
    spot->addComponent<BoxCollider>();
    auto* zone = GameObject::create("Zone");
    zone->transform().setPosition({0, 6, 0});
    auto* zc = zone->addComponent<BoxCollider>();
    zc->isTrigger = true;
    RaycastHit hit;
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider->gameObject().name(), "HotSpot"); // the trigger is skipped
    // The mask has one bit per layer; inverting a single bit keeps all layers except that one.
    ASSERT_TRUE(Physics::raycast({0, 10, 0}, {0, -1, 0}, hit, 100, ~(1u << Layers::HotSpot)));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
    ASSERT_TRUE(world.raycast({0, 10, 0}, {0, -1, 0}, hit, 100, kAllLayers, nullptr, true));
    EXPECT_EQ(hit.collider->gameObject().name(), "Zone");
}

TEST_F(Queries, RaycastAllIsSortedByDistanceAndNamesChildColliders) {
    ground();
    auto* car = box({0, 2, 0}, 1);
    auto* roof = GameObject::create("Roof", car);
    roof->transform().setLocalPosition({0, 1.5f, 0});
    roof->addComponent<BoxCollider>()->size = {1, 0.2f, 1};
    car->getComponent<Rigidbody>()->setKinematic(true);
    auto hits = Physics::raycastAll({0, 10, 0}, {0, -1, 0}, 100);
    // The tops are at 3.6, 2.5 and 0, so from y = 10 the distances are 6.4, 7.5 and 10.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "Roof");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "Box");
    EXPECT_EQ(hits[2].collider->gameObject().name(), "Ground");
    // The collider belongs to the child, but the body reported is the parent's.
    EXPECT_EQ(hits[0].rigidbody, car->getComponent<Rigidbody>());
}

TEST_F(Queries, RaycastCanSkipOneBody) {
    ground();
    auto* b = box({0, 2, 0});
    RaycastHit hit;
    // The ray starts at the centre of the box, which would otherwise be in its way.
    ASSERT_TRUE(world.raycast({0, 2, 0}, {0, -1, 0}, hit, 10, kAllLayers, b->getComponent<Rigidbody>()));
    EXPECT_EQ(hit.collider->gameObject().name(), "Ground");
}

TEST_F(Queries, OverlapsFindWhatIsInside) {
    ground();
    box({0, 0.5f, 0})->setName("Near");
    box({10, 0.5f, 0})->setName("Far");
    auto names = [](const std::vector<Collider*>& cs) {
        std::vector<std::string> out;
        for (auto* c : cs) out.push_back(c->gameObject().name());
        // Sorted so that the comparison does not depend on the order in which the overlaps are
        // returned.
        std::sort(out.begin(), out.end());
        return out;
    };
    // The sphere reaches down to y = 0.3: below the near box's top at 1.0, but above the ground.
    EXPECT_EQ(names(Physics::overlapSphere({0, 1.5f, 0}, 1.2f)), std::vector<std::string>{"Near"});
    // The second argument holds half extents: x runs from -1 to 11 and y from -0.1 to 0.7, which
    // takes in both boxes and the ground.
    EXPECT_EQ(names(Physics::overlapBox({5, 0.3f, 0}, {6, 0.4f, 1})), (std::vector<std::string>{"Far", "Ground", "Near"}));
}

TEST_F(Queries, HeightFieldMatchesItsSamples) {
    auto* t = GameObject::create("Terrain");
    t->transform().setPosition({-10, 0, -10});
    auto* hf = t->addComponent<HeightFieldCollider>();
    hf->columns = 21;
    hf->rows = 11;
    hf->cellSize = 2;
    // Samples are stored row by row, x running fastest. Their heights form a flat slope, so the
    // result is the same whichever way a cell is split into triangles.
    for (int z = 0; z < hf->rows; ++z)
        for (int x = 0; x < hf->columns; ++x) hf->heights.push_back(0.25f * x + 1.0f * z);
    hf->refresh();
    struct Case {
        float x, z;
    };
    for (Case c : {Case{0, 0}, Case{7, 3}, Case{19.5f, 1}, Case{31, 17}}) {
        RaycastHit hit;
        ASSERT_TRUE(Physics::raycast({c.x - 10, 100, c.z - 10}, {0, -1, 0}, hit, 200)) << c.x << "," << c.z;
        EXPECT_NEAR(hit.point.y, hf->sampleHeight(c.x, c.z), 1e-3f) << c.x << "," << c.z;
        // Samples are 2 m apart, hence the halves: local (7, 3) gives 0.875 + 1.5 = 2.375.
        EXPECT_NEAR(hit.point.y, 0.25f * c.x / 2 + c.z / 2, 1e-3f);
    }
    // A box dropped on the slope comes to rest on it, not in it.
    auto* b = box({0, 20, 0});
    simulate(2);
    vec3 p = b->transform().position() - t->transform().position();
    // Lying flat on this slope, the box has its centre about 0.56 above the surface, measured
    // vertically; the bounds leave room on both sides.
    EXPECT_GT(p.y, hf->sampleHeight(p.x, p.z) + 0.3f);
    EXPECT_LT(p.y, hf->sampleHeight(p.x, p.z) + 1.0f);
}

TEST_F(Queries, MeshColliderIsSolidStaticGeometry) {
    auto* ramp = GameObject::create("Ramp");
    auto* mc = ramp->addComponent<MeshCollider>();
    mc->vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
    // Both triangles are wound so that the cross product of their edges, taken in index order,
    // points up, towards the falling box.
    mc->indices = {0, 2, 1, 0, 3, 2};
    mc->refresh();
    auto* b = box({0, 3, 0});
    simulate(2);
    EXPECT_NEAR(b->transform().position().y, 0.5f, 0.06f);
}

} // namespace
} // namespace zd::test
