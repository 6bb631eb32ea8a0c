// Frame preparation without a GPU: batching of shared meshes and materials,
// culling, transparent order, the quality levels, cameras, and the null renderer.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screen.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

class FrameBuilderTest : public ::testing::Test {
protected:
    // Screen size and quality level are set through static calls, not on the engine, so they are
    // put back to known values before each test. Level 2 is the medium one.
    void SetUp() override {
        Screen::setSize(1280, 720);
        QualitySettings::setLevel(2);
        // The engine takes ownership; the pointer kept here is only borrowed and is used to read
        // frames and counters.
        renderer = engine.addSystem(std::make_unique<NullRenderer>());
        GameObject* c = GameObject::create("Main Camera");
        c->setTag("MainCamera");
        cam = c->addComponent<Camera>();
        c->transform().setPosition(vec3(0, 2, -10)); // looking along +Z
    }
    MeshRenderer* add(MeshPtr mesh, MaterialPtr mat, vec3 pos) {
        GameObject* o = GameObject::create("prop");
        o->transform().setPosition(pos);
        return o->addComponent<MeshRenderer>(std::move(mesh), std::move(mat));
    }
    Engine engine;
    NullRenderer* renderer = nullptr;
    Camera* cam = nullptr;
};

TEST_F(FrameBuilderTest, ThousandsOfPropsShareAFewBatches) {
    cam->transform().setPosition(vec3(0, 5, -80)); // every prop in view
    MeshPtr shapes[4] = {meshes::box(vec3(1)), meshes::sphere(0.5f), meshes::cylinder(0.3f, 1), meshes::capsule(0.3f, 1)};
    for (int i = 0; i < 2000; ++i) {
        // Equal materials batch even when each prop has its own copy.
        auto mat = Material::make(vec4(0.2f * float(i % 5), 0.5f, 0.5f, 1));
        add(shapes[i % 4], mat, vec3(float(i % 50) - 25, 0, float(i / 50) * 2));
    }
    engine.step();
    const ViewData& v = renderer->lastFrame().views.at(0);
    // Four shapes and five colours, chosen by i % 4 and i % 5, meet in all 20 combinations, each
    // shared by 100 props. The materials are separate objects, so batching has to compare their
    // contents, not their addresses.
    EXPECT_EQ(v.opaque.size(), 20u);
    EXPECT_EQ(renderer->stats().visibleObjects, 2000);
    EXPECT_LE(renderer->stats().drawCalls, 150);
}

// The camera stands at z = -10, so the props ahead of it are about 20, 210 and 510 m away. Medium
// quality shows the first two, and the highest level adds the third.
TEST_F(FrameBuilderTest, CullsBehindTheCameraAndBeyondTheDrawDistance) {
    auto mesh = meshes::box(vec3(1));
    auto mat = Material::make(vec4(1));
    add(mesh, mat, vec3(0, 0, 10));   // in view
    add(mesh, mat, vec3(0, 0, -30));  // behind
    add(mesh, mat, vec3(0, 0, 500));  // beyond Medium's 350 m
    add(mesh, mat, vec3(0, 0, 200));
    engine.step();
    EXPECT_EQ(renderer->stats().visibleObjects, 2);
    QualitySettings::setLevel(3); // 700 m
    // The counters describe the last frame drawn, so the new level shows only after another step.
    engine.step();
    EXPECT_EQ(renderer->stats().visibleObjects, 3);
}

TEST_F(FrameBuilderTest, GlassIsSortedFarToNearAndKeptOutOfShadows) {
    auto mesh = meshes::box(vec3(1));
    add(mesh, Material::glass(vec4(1, 0, 0, 0.3f)), vec3(0, 0, 5));
    add(mesh, Material::glass(vec4(0, 1, 0, 0.3f)), vec3(0, 0, 40));
    add(mesh, Material::make(vec4(1)), vec3(2, 0, 5));
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles(vec3(50, 0, 0));
    auto* l = sun->addComponent<Light>();
    l->type = LightType::Directional;
    l->shadows = true;
    engine.step();
    const FrameData& f = renderer->lastFrame();
    ASSERT_EQ(f.views[0].transparent.size(), 2u);
    // Green is the far pane at z = 40. It was added second, so its place at the front comes from
    // sorting and not from creation order.
    EXPECT_EQ(f.views[0].transparent[0].material.color.g, 1.0f);
    EXPECT_TRUE(f.sun.shadows);
    EXPECT_EQ(f.sun.shadowResolution, QualitySettings::settingsFor(2).shadowResolution);
    // Of the three boxes only the opaque one casts a shadow.
    ASSERT_EQ(f.sun.casters.size(), 1u);
    EXPECT_FALSE(f.sun.casters[0].material.isTransparent());
}

// Batches point into one shared list of instances; each must draw exactly its own props,
// in the order they were made, also in the next frame after some props are gone.
TEST_F(FrameBuilderTest, EachBatchDrawsItsOwnInstancesInOrder) {
    MeshPtr shapes[2] = {meshes::box(vec3(1)), meshes::sphere(0.5f)};
    MaterialPtr materials[3] = {Material::make(vec4(1, 0, 0, 1)), Material::make(vec4(0, 0, 1, 1)),
                                Material::glass(vec4(0, 1, 0, 0.3f))};
    std::vector<GameObject*> props;
    for (int i = 0; i < 24; ++i)
        props.push_back(&add(shapes[i % 2], materials[(i / 2) % 3], vec3(float(i % 6) - 3, 0, float(i)))->gameObject());
    GameObject* sun = GameObject::create("Sun");
    sun->transform().setEulerAngles(vec3(50, 0, 0));
    auto* l = sun->addComponent<Light>();
    l->type = LightType::Directional;
    l->shadows = true;

    // Each batch's instances are its props' positions, creation order kept.
    auto expectBatches = [&](const std::vector<DrawBatch>& batches, size_t expectedBatches) {
        ASSERT_EQ(batches.size(), expectedBatches);
        size_t instances = 0;
        for (const DrawBatch& b : batches) {
            std::vector<vec3> want;
            for (GameObject* p : props) {
                auto* r = p->getComponent<MeshRenderer>();
                // Meshes are matched by address, materials by value, the same rule that lets equal
                // materials share a batch.
                if (r->mesh.get() == b.mesh && *r->material == b.material) want.push_back(p->transform().position());
            }
            ASSERT_EQ(b.models.size(), want.size());
            // The fourth column of a model matrix is its translation, here the prop's position.
            for (size_t k = 0; k < want.size(); ++k) EXPECT_EQ(vec3(b.models[k][3]), want[k]);
            instances += want.size();
        }
        // Guards against passing on batches that are all empty, where no position would have been
        // compared.
        EXPECT_GT(instances, 0u);
    };
    engine.step();
    // The checks after the later frames read through this same reference.
    const FrameData& f = renderer->lastFrame();
    expectBatches(f.views[0].opaque, 4);
    expectBatches(f.views[0].transparent, 2);
    expectBatches(f.sun.casters, 4);

    std::vector<GameObject*> left;
    for (size_t i = 0; i < props.size(); ++i) {
        // Removes props 0, 5, 10, 15 and 20, which fall into five different combinations. None
        // loses more than one of its four, so the batch counts stay the same while the instance
        // lists shift.
        if (i % 5 == 0) GameObject::destroy(props[i]);
        else left.push_back(props[i]);
    }
    // Done before the next frames run, because the old list still points to the destroyed objects
    // and the check follows each pointer.
    props = left;
    engine.runFrames(2); // gone at the end of the first
    expectBatches(f.views[0].opaque, 4);
    expectBatches(f.views[0].transparent, 2);
}

TEST_F(FrameBuilderTest, QualityLevelsAreClampedAndOrdered) {
    // Valid levels are 1 to 3; values outside are moved to the nearest end instead of being
    // refused.
    QualitySettings::setLevel(0);
    EXPECT_EQ(QualitySettings::level(), 1);
    QualitySettings::setLevel(7);
    EXPECT_EQ(QualitySettings::level(), 3);
    for (int q = 1; q < 3; ++q) {
        const QualityLevel &lo = QualitySettings::settingsFor(q), &hi = QualitySettings::settingsFor(q + 1);
        EXPECT_LT(lo.shadowResolution, hi.shadowResolution);
        EXPECT_LT(lo.renderScale, hi.renderScale);
        EXPECT_LT(lo.drawDistance, hi.drawDistance);
        EXPECT_LT(lo.particleScale, hi.particleScale);
    }
}

TEST_F(FrameBuilderTest, CameraMapsRightToTheRightOfTheScreen) {
    vec3 ahead = cam->transform().position() + vec3(0, 0, 10);
    vec3 centre = cam->worldToScreenPoint(ahead);
    // The middle of a 1280 by 720 screen. The z value is the distance ahead of the camera, and y
    // grows upwards.
    EXPECT_NEAR(centre.x, 640, 1e-2);
    EXPECT_NEAR(centre.y, 360, 1e-2);
    EXPECT_NEAR(centre.z, 10, 1e-3);
    EXPECT_GT(cam->worldToScreenPoint(ahead + axis::right).x, 640);
    EXPECT_GT(cam->worldToScreenPoint(ahead + axis::up).y, 360);
    // Goes from a pixel to a ray, picks a point along it and projects that back, so the two
    // conversions must be inverses of each other away from the centre too.
    Ray ray = cam->screenPointToRay({1000, 200});
    vec3 onRay = ray.origin + ray.direction * 25.0f;
    vec3 back = cam->worldToScreenPoint(onRay);
    EXPECT_NEAR(back.x, 1000, 0.05);
    EXPECT_NEAR(back.y, 200, 0.05);

    cam->rect = vec4(0.5f, 0, 0.5f, 1); // right half of the screen
    // The view starts at 640 and is 640 wide, so its middle lies at 640 + 320 = 960.
    EXPECT_NEAR(cam->worldToScreenPoint(ahead).x, 960, 1e-2);
}

TEST_F(FrameBuilderTest, NullRendererHasNoPixelsToSave) {
    engine.step();
    // The direct call reports failure in its result, while the request made below returns nothing
    // and shows its failure as a logged warning.
    auto r = renderer->saveScreenshot("/tmp/never.png");
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("headless"), std::string::npos);
    // Created before the request and the step, so that the warning is caught whichever of them
    // logs it.
    LogCapture cap;
    renderer->requestScreenshot("/tmp/never.png");
    engine.step();
    EXPECT_TRUE(cap.contains("not written", LogLevel::Warning));
}

} // namespace
} // namespace zd
