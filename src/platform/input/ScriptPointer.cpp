#include "platform/input/ScriptPointer.h"

#include "platform/input/Input.h"


namespace zd {
namespace {

// Progress of the pointer command now running. Each step is one frame: an injected
// event reaches Input at the next frame and the UI acts on it in that frame's update,
// so a command is done one frame after its last event.
struct PointerState {
    ScriptPointer::Locator locate;
    const ScriptCommand* command = nullptr;
    int frame = 0;
    vec2 at{0};
    std::optional<vec2> held; ///< where a `press` left the pointer down

    /// Starts the count when a command first comes in.
    void track(const ScriptCommand& c) {
        if (command == &c) return;
        command = &c;
        frame = 0;
    }
};

ScriptStep locate(PointerState& s, const ScriptCommand& c) {
    auto p = s.locate(c.name);
    // Not on screen yet (a page still opening); the runner's timeout ends the wait.
    if (!p) return ScriptStep::pending("nothing named '" + c.name + "' is on screen");
    s.at = *p;
    return ScriptStep::done();
}

// Puts the pointer down on the named object; Done once it is down.
ScriptStep putDown(PointerState& s, const ScriptCommand& c) {
    if (s.held) return ScriptStep::fail("the pointer is already pressed; release it first");
    ScriptStep found = locate(s, c);
    if (found.kind != ScriptStep::Kind::Done) return found;
    Input::injectMouseMove(s.at);
    Input::injectMouseButton(0, true, s.at);
    return found;
}

ScriptStep tap(PointerState& s, const ScriptCommand& c) {
    s.track(c);
    switch (s.frame) {
    case 0:
        if (ScriptStep r = putDown(s, c); r.kind != ScriptStep::Kind::Done) return r;
        break;
    case 1: Input::injectMouseButton(0, false, s.at); break;
    case 2: break;
    default: return ScriptStep::done();
    }
    ++s.frame;
    return ScriptStep::pending();
}

ScriptStep press(PointerState& s, const ScriptCommand& c) {
    s.track(c);
    if (s.frame == 0) {
        if (ScriptStep r = putDown(s, c); r.kind != ScriptStep::Kind::Done) return r;
        s.held = s.at;
        ++s.frame;
        return ScriptStep::pending();
    }
    return ScriptStep::done();
}

ScriptStep release(PointerState& s, const ScriptCommand& c) {
    s.track(c);
    if (s.frame == 0) {
        // Released over the named object, which may differ from where it was pressed.
        ScriptStep found = locate(s, c);
        if (found.kind != ScriptStep::Kind::Done) return found;
        if (!s.held) Input::injectMouseButton(0, true, s.at); // a release needs a press
        Input::injectMouseMove(s.at);
        Input::injectMouseButton(0, false, s.at);
        s.held.reset();
        ++s.frame;
        return ScriptStep::pending();
    }
    return ScriptStep::done();
}

ScriptStep drag(PointerState& s, const ScriptCommand& c) {
    s.track(c);
    const int steps = ScriptPointer::kDragSteps;
    if (s.frame == 0) {
        if (ScriptStep r = putDown(s, c); r.kind != ScriptStep::Kind::Done) return r;
    } else if (s.frame <= steps) {
        const float k = static_cast<float>(s.frame) / steps;
        Input::injectMouseMove(s.at + vec2(c.dx, c.dy) * k);
    } else if (s.frame == steps + 1) {
        Input::injectMouseButton(0, false, s.at + vec2(c.dx, c.dy));
    } else if (s.frame > steps + 2) {
        return ScriptStep::done();
    }
    ++s.frame;
    return ScriptStep::pending();
}

} // namespace

void ScriptPointer::install(ScriptRunner& runner, Locator locateFn) {
    auto state = std::make_shared<PointerState>();
    state->locate = std::move(locateFn);
    using Step = ScriptStep (*)(PointerState&, const ScriptCommand&);
    auto handler = [state](Step step) {
        return [state, step](const ScriptCommand& c) {
            ScriptStep r = step(*state, c);
            if (r.kind != ScriptStep::Kind::Pending) state->command = nullptr; // the next one starts afresh
            return r;
        };
    };
    runner.setHandler(ScriptVerb::Tap, handler(tap));
    runner.setHandler(ScriptVerb::Press, handler(press));
    runner.setHandler(ScriptVerb::Release, handler(release));
    runner.setHandler(ScriptVerb::Drag, handler(drag));
}

} // namespace zd
