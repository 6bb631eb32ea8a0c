#include "ScriptHooks.h"

#include "platform/core/Engine.h"
#include "platform/core/TextClip.h"
#include "platform/input/ScriptParser.h"
#include "platform/input/ScriptPointer.h"
#include "platform/input/ScriptRunner.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <memory>

namespace zd::app {
namespace {

constexpr float kExpectTextWait = 3.0f;

/// Centre of what a player sees of a scene object: the middle of its meshes' world bounds.
std::optional<vec3> visibleCentre(GameObject& object) {
    vec3 lo(1e30f), hi(-1e30f);
    bool any = false;
    for (auto* r : object.getComponentsInChildren<MeshRenderer>()) {
        if (!r->mesh) continue;
        const Bounds& b = r->mesh->bounds();
        mat4 m = r->transform().localToWorldMatrix();
        for (int corner = 0; corner < 8; ++corner) {
            vec3 local((corner & 1) ? b.max.x : b.min.x, (corner & 2) ? b.max.y : b.min.y, (corner & 4) ? b.max.z : b.min.z);
            vec3 w = vec3(m * vec4(local, 1));
            lo = glm::min(lo, w);
            hi = glm::max(hi, w);
        }
        any = true;
    }
    if (!any) return object.transform().position();
    return (lo + hi) * 0.5f;
}

/// A UI control by name, else a scene object (a character, a hot spot) as the main camera shows it.
std::optional<vec2> locate(std::string_view name) {
    if (EventSystem* events = EventSystem::current())
        if (auto centre = events->controlCenter(name)) return *centre;
    Camera* camera = Camera::main();
    GameObject* object = GameObject::find(name);
    if (!camera || !object) return std::nullopt;
    auto centre = visibleCentre(*object);
    if (!centre) return std::nullopt;
    vec3 p = camera->worldToScreenPoint(*centre);
    if (p.z <= 0) return std::nullopt; // behind the camera
    return vec2(p.x, p.y);
}

/// The visible label of that name, else any active object of that name with a Text.
Text* findText(std::string_view name) {
    if (EventSystem* events = EventSystem::current())
        if (GameObject* control = events->findControl(name))
            if (auto* t = control->getComponentInChildren<Text>()) return t;
    for (GameObject* o : Engine::current().allObjects())
        if (o->activeInHierarchy() && o->name() == name)
            if (auto* t = o->getComponent<Text>()) return t;
    return nullptr;
}

} // namespace

Result<void> startScript(Engine& engine, Renderer& renderer, const std::string& path, bool quitWhenDone,
                         ScriptOutcome& outcome) {
    auto commands = loadScriptFile(path);
    if (!commands) return Error{commands.error()};
    ScriptRunner* runner = engine.addSystem(std::make_unique<ScriptRunner>(std::move(*commands)));
    ScriptPointer::install(*runner, locate);

    // Text may still be on its way (a page opening, a value counting up): wait a little for it.
    auto waitingSince = std::make_shared<std::pair<int, float>>(-1, 0.0f);
    runner->setHandler(ScriptVerb::ExpectText, [waitingSince](const ScriptCommand& c) {
        Text* t = findText(c.name);
        if (t && t->text == c.text) return ScriptStep::done();
        float now = Engine::current().time().unscaledTime;
        if (waitingSince->first != c.line) *waitingSince = {c.line, now};
        if (now - waitingSince->second < kExpectTextWait) return ScriptStep::pending();
        return ScriptStep::fail(t ? "shows \"" + clipped(t->text) + "\", expected \"" + clipped(c.text) + "\""
                                  : "no text named \"" + clipped(c.name) + "\"");
    });
    runner->setHandler(ScriptVerb::Screenshot, [&renderer](const ScriptCommand& c) {
        renderer.requestScreenshot(c.name);
        return ScriptStep::done();
    });
    // A whole match or a long load: its own limit, given on the line.
    runner->setHandler(ScriptVerb::Await, [](const ScriptCommand& c) {
        GameObject* obj = GameObject::find(c.name);
        if (!obj || !obj->activeInHierarchy()) return ScriptStep::pending("nothing shown named " + c.name);
        return ScriptStep::done();
    });
    // Tests put a body where the player would drive it: onto a marker, into a trigger.
    runner->setHandler(ScriptVerb::Place, [](const ScriptCommand& c) {
        GameObject* what = GameObject::find(c.name);
        if (!what) what = GameObject::findWithTag(c.name);
        GameObject* where = GameObject::find(c.text);
        if (!what || !where) return ScriptStep::fail("no object named \"" + (what ? c.text : c.name) + "\"");
        const vec3 at = where->transform().position() + vec3(0, 1, 0);
        if (auto* body = what->getComponent<Rigidbody>()) {
            body->setPose(at, what->transform().rotation());
            body->setVelocity(vec3(0));
            body->setAngularVelocity(vec3(0));
            if (auto* camera = CarCamera::player()) camera->snap();
        } else {
            what->transform().setPosition(at);
        }
        return ScriptStep::done();
    });
    runner->onFinished([&engine, &outcome, quitWhenDone](bool ok, const std::string& failure) {
        outcome.finished = true;
        outcome.failed = !ok;
        outcome.failure = failure;
        if (!ok || quitWhenDone) engine.quit();
    });
    return {};
}

} // namespace zd::app
