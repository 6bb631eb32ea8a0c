/*
 * Connects script commands to the running UI. The handlers look up the current event system,
 * object or renderer when their command runs, so nothing is held between steps. done ends a step,
 * fail reports an error, and pending says that what the step needs has not appeared yet. Tap and
 * Press share byName; Drag repeats its checks because it passes an offset too.
 */
#include "platform/ui/UiScriptHandlers.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptRunner.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace zd {
namespace {

using Press = Result<void> (EventSystem::*)(std::string_view);

// A missing event system or control is pending, since it may still appear. Once the control is
// found, an error from the action fails the step at once.
ScriptStep byName(const ScriptCommand& c, Press action) {
    EventSystem* es = EventSystem::current();
    if (!es) return ScriptStep::pending("no event system in the scene");
    if (!es->findControl(c.name)) return ScriptStep::pending("no active control named " + c.name);
    auto r = (es->*action)(c.name);
    return r ? ScriptStep::done() : ScriptStep::fail(r.error());
}

/// The text shown by the named object: its Text, an InputField's text, or a Text below it.
const std::string* shownText(GameObject& obj) {
    // Tested first because a field made by createInputField also has its placeholder as a Text
    // below it, and the hint could be read instead of the content.
    if (auto* f = obj.getComponent<InputField>()) return &f->text();
    if (auto* t = obj.getComponent<Text>()) return &t->text;
    if (auto* t = obj.getComponentInChildren<Text>()) return &t->text;
    return nullptr;
}

} // namespace

void installUiScriptHandlers(ScriptRunner& runner) {
    runner.setHandler(ScriptVerb::Tap, [](const ScriptCommand& c) { return byName(c, &EventSystem::tap); });
    runner.setHandler(ScriptVerb::Press, [](const ScriptCommand& c) { return byName(c, &EventSystem::press); });
    runner.setHandler(ScriptVerb::Release, [](const ScriptCommand& c) {
        EventSystem* es = EventSystem::current();
        // Unlike Tap, Press and Drag, a missing event system fails here without waiting, and the
        // name is passed to release without a findControl check first.
        if (!es) return ScriptStep::fail("no event system in the scene");
        auto r = es->release(c.name);
        return r ? ScriptStep::done() : ScriptStep::fail(r.error());
    });
    runner.setHandler(ScriptVerb::Drag, [](const ScriptCommand& c) {
        EventSystem* es = EventSystem::current();
        if (!es) return ScriptStep::pending("no event system in the scene");
        if (!es->findControl(c.name)) return ScriptStep::pending("no active control named " + c.name);
        auto r = es->drag(c.name, vec2(c.dx, c.dy));
        return r ? ScriptStep::done() : ScriptStep::fail(r.error());
    });
    runner.setHandler(ScriptVerb::ExpectText, [](const ScriptCommand& c) {
        GameObject* obj = GameObject::find(c.name);
        const std::string* shown = obj ? shownText(*obj) : nullptr;
        if (!shown) return ScriptStep::pending("no active text named " + c.name);
        // The text may still be on its way (a page refreshes next frame): wait, then report what was shown.
        if (*shown != c.text) return ScriptStep::pending("shows '" + *shown + "', expected '" + c.text + "'");
        return ScriptStep::done();
    });
    runner.setHandler(ScriptVerb::Screenshot, [](const ScriptCommand& c) {
        Renderer* r = Renderer::current();
        if (!r) return ScriptStep::fail("no renderer");
        if (!r->hasPixels()) {
            log::warning("screenshot {} skipped: the headless renderer draws no pixels", c.name);
            // Counted as done, so a script that takes screenshots can still run through on the
            // headless renderer.
            return ScriptStep::done();
        }
        r->requestScreenshot(c.name);
        return ScriptStep::done();
    });
}

} // namespace zd
