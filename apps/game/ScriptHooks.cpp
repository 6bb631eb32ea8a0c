#include "ScriptHooks.h"

#include "platform/core/Engine.h"
#include "platform/input/ScriptParser.h"
#include "platform/input/ScriptPointer.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

#include <memory>

namespace zd::app {
namespace {

constexpr float kExpectTextWait = 3.0f;

std::optional<vec2> locate(std::string_view name) {
    EventSystem* events = EventSystem::current();
    if (!events) return std::nullopt;
    auto centre = events->controlCenter(name);
    if (!centre) return std::nullopt;
    return *centre;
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
        return ScriptStep::fail(t ? "shows \"" + t->text + "\", expected \"" + c.text + "\""
                                  : "no text named \"" + c.name + "\"");
    });
    runner->setHandler(ScriptVerb::Screenshot, [&renderer](const ScriptCommand& c) {
        renderer.requestScreenshot(c.name);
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
