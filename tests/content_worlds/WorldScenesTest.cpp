// The world scenes built headless: the markers other subsystems look for, ground a
// car can stand on, slippery ice, a closed arena, batching-friendly props, a build
// spread over frames, and hooks that reach the markers.
#include "WorldFixture.h"

#include "content/worlds/WorldDescription.h"
#include "content/worlds/WorldHooks.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/HeightFieldCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <set>

namespace ZantorGames::testing {
namespace {

using zd::GameObject;
using zd::vec3;

/// Ground a car is put on: a ray from above lands on the terrain within `tolerance` and it is nearly level.
void expectDrivableUnder(vec3 at, float tolerance, const std::string& what) {
    zd::RaycastHit hit;
    // The ray starts 30 m above the marker and is 100 m long, so it reaches 70 m below it. A miss
    // leaves only this helper, and the calling test carries on with its next marker.
    ASSERT_TRUE(zd::Physics::raycast(at + vec3(0, 30, 0), vec3(0, -1, 0), hit, 100)) << what << ": nothing below";
    EXPECT_NEAR(hit.point.y, at.y, tolerance) << what;
    // For a unit normal, 0.93 is the cosine of about 21.6 degrees, the steepest slope accepted.
    EXPECT_GT(hit.normal.y, 0.93f) << what << ": too steep";
    // The first thing hit must be terrain, so a prop or roof above the marker fails here even when
    // its height would pass.
    EXPECT_EQ(hit.collider->gameObject().layer(), zd::Layers::Terrain) << what << " stands on " << hit.collider->name();
}

// Gives -1 when no object has the tag, so a failure message tells a missing holder from an empty
// one, which gives 0.
int childrenOf(const char* tag) {
    GameObject* o = GameObject::findWithTag(tag);
    return o ? o->transform().childCount() : -1;
}

// WorldFixture is not itself a test class, so it is joined with the parameter base here. Every
// test gets its own engine, and nothing is loaded until the test calls load.
class OpenWorld : public WorldFixture, public ::testing::TestWithParam<const char*> {};

TEST_P(OpenWorld, HasTheMarkersOfEverySessionOnDrivableGround) {
    load(GetParam());
    auto starts = zd::GameObject::findGameObjectsWithTag("StartPosition");
    ASSERT_EQ(starts.size(), 1u);
    expectDrivableUnder(starts[0]->transform().position(), 0.25f, "start marker");

    EXPECT_GE(childrenOf("PolicePositions"), 4);
    EXPECT_GE(childrenOf("RepairHolder"), 5);
    EXPECT_GE(childrenOf("CameraStartPosition"), 1);
    EXPECT_NE(GameObject::findWithTag("Platforms"), nullptr);
    EXPECT_GE(GameObject::findGameObjectsWithTag("RepairPoint").size(), 1u);
    EXPECT_GE(GameObject::findGameObjectsWithTag("ContractPosition").size(), 2u);
    // Police markers hang one metre above the ground, so that metre is taken off before the height
    // is compared.
    for (auto* t : GameObject::findWithTag("PolicePositions")->transform().children())
        expectDrivableUnder(t->position() - vec3(0, 1, 0), 0.3f, t->gameObject().name());
    for (auto* r : GameObject::findGameObjectsWithTag("RepairPoint"))
        expectDrivableUnder(r->transform().position(), 0.5f, r->name());
    // A contract place must be a trigger: a solid collider would stop the car instead of letting
    // it drive in.
    for (auto* c : GameObject::findGameObjectsWithTag("ContractPosition"))
        EXPECT_TRUE(c->getComponent<zd::Collider>() && c->getComponent<zd::Collider>()->isTrigger) << c->name();

    // Several square kilometres of ground.
    auto* field = engine.findObjectOfType<zd::HeightFieldCollider>();
    ASSERT_NE(field, nullptr);
    // The field stores height points, and n points span n - 1 cells: 501 columns of 4 m cells make
    // 2000 m. That side squared is exactly the 4e6 square metres asked for below.
    const float side = float(field->columns - 1) * field->cellSize;
    EXPECT_GE(side * side, 4e6f);
}

// The arena is left out because its start markers carry another tag and it has a test of its own.
INSTANTIATE_TEST_SUITE_P(Worlds, OpenWorld,
                         ::testing::Values("Desert", "Ruins", "WinterLand", "Military", "RailwayStation", "Mountains"),
                         [](const auto& info) { return std::string(info.param); });

class EveryWorld : public WorldFixture, public ::testing::TestWithParam<const char*> {};

TEST_P(EveryWorld, PropsShareMeshesAndMaterials) {
    load(GetParam());
    auto renderers = engine.findObjectsOfType<zd::MeshRenderer>();
    std::set<std::pair<const zd::Mesh*, const zd::Material*>> kinds;
    size_t props = 0;
    // Ground chunks and road strips are one of a kind; everything standing on them must batch.
    for (auto* r : renderers)
        if (r->gameObject().layer() != zd::Layers::Terrain) {
            // Pairs are told apart by address, so two equal meshes built separately count as two.
            // The number of pairs therefore shows whether props really share their resources.
            kinds.insert({r->mesh.get(), r->material.get()});
            ++props;
        }
    EXPECT_GT(props, 100u) << "a sparse world";
    // Checked together with the count above: more than 100 renderers must come down to at most 60
    // mesh and material pairs.
    EXPECT_LE(kinds.size(), 60u) << props << " prop renderers";
    EXPECT_FALSE(log.contains("World", zd::LogLevel::Error));
}

TEST_P(EveryWorld, SameFileBuildsTheSameGround) {
    std::vector<float> first;
    for (int run = 0; run < 2; ++run) {
        // Each run builds in a fresh engine, while the inherited one stays without a world. The
        // field is searched in f.engine for that reason, and its heights are copied because the
        // fixture dies at the end of the pass.
        WorldFixture f;
        f.load(GetParam());
        auto* field = f.engine.findObjectOfType<zd::HeightFieldCollider>();
        ASSERT_NE(field, nullptr);
        // The heights must match exactly, with no tolerance, so any randomness not fixed by the
        // file's seed shows up.
        if (run == 0) first = field->heights;
        else EXPECT_EQ(first, field->heights);
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, EveryWorld,
                         ::testing::Values("Desert", "Ruins", "WinterLand", "Military", "RailwayStation", "Mountains",
                                           "Arena"),
                         [](const auto& info) { return std::string(info.param); });

class WorldScenes : public WorldFixture, public ::testing::Test {};

TEST_F(WorldScenes, IcePatchesAreFarSlipperierThanTheSnow) {
    load("WinterLand");
    auto* snow = engine.findObjectOfType<zd::HeightFieldCollider>();
    ASSERT_NE(snow, nullptr);
    GameObject* ice = GameObject::find("Ice");
    ASSERT_NE(ice, nullptr);
    ASSERT_GE(ice->transform().childCount(), 3);
    for (auto* patch : ice->transform().children()) {
        zd::RaycastHit hit;
        // Starts 10 m above the patch and runs 30 m down, so the ice and the snow beneath it are
        // both within reach and the nearer one is reported.
        ASSERT_TRUE(zd::Physics::raycast(patch->position() + vec3(0, 10, 0), vec3(0, -1, 0), hit, 30));
        // The wheels read the friction of what their ray hits: it must be the ice, not the snow below.
        EXPECT_EQ(&hit.collider->gameObject(), &patch->gameObject());
        EXPECT_LT(hit.collider->material.friction, 0.15f);
        // The ratio is checked as well as the limit: ice at 0.1 needs snow above 0.3.
        EXPECT_GT(snow->material.friction, 3 * hit.collider->material.friction);
    }
}

TEST_F(WorldScenes, ArenaIsClosedByBarriersAndHasPadsAndRobotSpawns) {
    load("Arena");
    zd::RaycastHit down;
    ASSERT_TRUE(zd::Physics::raycast(vec3(0, 100, 0), vec3(0, -1, 0), down, 200));
    // The rays start 1.5 m above whatever lies at the centre, found by the downward ray, so the
    // arena need not be at height zero.
    const vec3 centre = down.point + vec3(0, 1.5f, 0);
    // Goes round the full circle in steps of 360 / 90 = 4 degrees. k = 0 looks along +z, and k =
    // 45 gives half a turn and looks along -z.
    for (int k = 0; k < 90; ++k) {
        const float a = 6.2831853f * float(k) / 90;
        zd::RaycastHit hit;
        const vec3 dir(std::sin(a), 0, std::cos(a));
        // Ramps may stand in the way; the first barrier along the ray is what matters.
        bool barrier = false;
        // All hits within 400 m are searched, whatever their order, so a ramp in front does not
        // hide the barrier behind it.
        for (auto& h : zd::Physics::raycastAll(centre, dir, 400))
            if (h.collider->gameObject().compareTag("barrier")) barrier = true;
        EXPECT_TRUE(barrier) << "gap at " << k * 4 << " degrees";
    }
    auto starts = GameObject::findGameObjectsWithTag("ArenaStartPosition");
    ASSERT_GE(starts.size(), 4u);
    for (auto* s : starts) {
        ASSERT_GE(s->transform().childCount(), 1) << s->name();
        // The pad is expected as the first child of the start marker, so a child added before it
        // would be taken for the pad.
        GameObject& pad = s->transform().getChild(0)->gameObject();
        EXPECT_NE(pad.getComponent<zd::BoxCollider>(), nullptr) << "a pad must hold the car";
        zd::RaycastHit hit;
        ASSERT_TRUE(zd::Physics::raycast(s->transform().position() + vec3(0, 5, 0), vec3(0, -1, 0), hit, 20));
        // The first surface below the marker must be that very pad, not the arena floor or
        // something lying on top.
        EXPECT_EQ(&hit.collider->gameObject(), &pad) << s->name();
    }
    EXPECT_GE(GameObject::findGameObjectsWithTag("RobotSpawn").size(), 2u);
}

TEST_F(WorldScenes, AsynchronousLoadShowsProgressOverSeveralFrames) {
    auto op = engine.scenes().loadSceneAsync("Ruins");
    std::vector<float> progress;
    // The limit of 30 frames ends the loop when a load never finishes, and the assertion after it
    // then reports the failure.
    for (int frame = 0; frame < 30 && !op->isDone(); ++frame) {
        engine.step();
        progress.push_back(op->progress());
    }
    ASSERT_TRUE(op->isDone());
    EXPECT_GE(progress.size(), 4u) << "the build ran in one go";
    // Equal neighbours are allowed: 0.2, 0.2, 0.5 passes, while any fall in progress fails.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(WorldScenes, HooksReceiveTheirMarkersWithData) {
    std::vector<WorldMarker> starts, contracts;
    std::vector<std::vector<ContractOfferDesc>> contractData;
    {
        // The callbacks write to the lists declared outside this block, which outlive the hooks.
        // Both hooks must be added before the load and their handles kept until it has run.
        auto startHook = WorldHooks::add("StartPosition", [&](const std::vector<WorldMarker>& m) { starts = m; });
        auto contractHook = WorldHooks::add("ContractPosition", [&](const std::vector<WorldMarker>& m) {
            contracts = m;
            // A marker without offers still adds an empty list, which keeps contractData in step
            // with contracts and fails the check below. Contracts is replaced and contractData
            // appended to, so they line up only if the hook runs once.
            for (auto& c : m) contractData.push_back(c.offers ? *c.offers : std::vector<ContractOfferDesc>());
        });
        load("Military");
    }
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_TRUE(starts[0].object->compareTag("StartPosition"));
    ASSERT_GE(contracts.size(), 2u);
    // A destination is an index into the same marker list. With three markers, the offers at
    // marker 1 may lead to 0 or 2 only.
    for (size_t own = 0; own < contractData.size(); ++own) {
        ASSERT_FALSE(contractData[own].empty());
        for (auto& c : contractData[own]) {
            const int dest = c.destination;
            EXPECT_GE(dest, 0);
            EXPECT_LT(dest, int(contracts.size()));
            EXPECT_NE(dest, int(own)) << "a delivery to where it starts";
        }
    }
}

} // namespace
} // namespace ZantorGames::testing
