// Looks at the worlds: builds each one and writes two pictures, from behind the start
// marker and from high above, to the folder given. For checking the content by eye.
//   world_preview OUT_DIR [WORLD...]
#include "content/worlds/WorldScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

using namespace zd;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: world_preview OUT_DIR [WORLD...]\n");
        return 2;
    }
    const std::string out = argv[1];
    std::vector<std::string> names;
    for (int i = 2; i < argc; ++i) names.push_back(argv[i]);
    if (names.empty())
        for (auto n : ZantorGames::kWorldSceneNames) names.emplace_back(n);
    Engine engine;
    PhysicsWorld::install(engine);
    auto r = GlRenderer::create({.width = 1280, .height = 720, .hidden = true, .vsync = false});
    if (!r) {
        std::fprintf(stderr, "no OpenGL: %s\n", r.error().c_str());
        return 1;
    }
    GlRenderer* renderer = engine.addSystem(std::move(*r));
    QualitySettings::setLevel(3);
    ZantorGames::registerWorldScenes(engine.scenes());
    for (const auto& name : names) {
        engine.scenes().loadScene(name);
        engine.step();
        GameObject* start = GameObject::findWithTag("StartPosition");
        if (!start) start = GameObject::findWithTag("ArenaStartPosition");
        vec3 at = start ? start->transform().position() : vec3(0);
        vec3 fwd = start ? start->transform().forward() : axis::forward;
        GameObject* cam = GameObject::create("Main Camera");
        cam->setTag("MainCamera");
        auto* c = cam->addComponent<Camera>();
        c->farClip = 3000;
        struct View {
            const char* suffix;
            vec3 eye, target;
        };
        const View views[] = {
            {"start", at - fwd * 9.0f + vec3(0, 3.5f, 0), at + fwd * 30.0f},
            {"above", at - fwd * 200.0f + vec3(0, 380, 0), at + fwd * 250.0f},
        };
        // A third look at the world's first ice patch or ramp, where it has one.
        std::vector<View> all(std::begin(views), std::end(views));
        for (const char* group : {"Ice", "Platforms"}) {
            GameObject* g = GameObject::find(group);
            if (!g || g->transform().childCount() == 0) continue;
            const vec3 p = g->transform().getChild(0)->position();
            all.push_back({group, p + vec3(-30, 14, -30), p});
            break;
        }
        for (const auto& v : all) {
            cam->transform().setPosition(v.eye);
            cam->transform().lookAt(v.target);
            // From above the fog would hide everything; the picture is for the layout.
            RenderSettings::current().fog = std::string(v.suffix) != "above";
            engine.runFrames(2);
            const std::string file = out + "/" + name + "_" + v.suffix + ".png";
            if (auto saved = renderer->saveScreenshot(file); !saved) std::fprintf(stderr, "%s\n", saved.error().c_str());
            std::printf("%s  %s\n", file.c_str(), renderer->stats().line().c_str());
        }
    }
    return 0;
}
