/*
 * Plays a loaded script, one or more commands a frame. earlyUpdate feeds the frame time to
 * advance, which counts waits down itself and hands other commands to run; run prefers an
 * installed handler to the built-in ones. Done moves on within the same frame, Pending tries the
 * same command again next frame until its limit passes, and Failed ends the script. _started tells
 * whether the current command began on an earlier pass, and finish is the single way out.
 */
#include "platform/input/ScriptRunner.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

#include <fmt/format.h>

namespace zd {

void ScriptRunner::load(std::vector<ScriptCommand> commands) {
    _commands = std::move(commands);
    _next = 0;
    _started = false;
    _finished = false;
    _failure.clear();
}

void ScriptRunner::earlyUpdate() {
    if (_finished) return;
    // Unscaled time, so slowing or pausing the game clock does not stretch waits and timeouts.
    advance(Engine::current().time().unscaledDeltaTime);
}

void ScriptRunner::advance(float dt) {
    // A command that began on an earlier frame gets this frame's time; one that begins now does not.
    bool carry = _started;
    while (!_finished) {
        if (_next >= _commands.size()) {
            finish({});
            return;
        }
        const ScriptCommand& c = _commands[_next];
        if (c.verb == ScriptVerb::Wait) {
            if (!_started) {
                _started = true;
                // The frame that starts a wait takes nothing off it: at 0.25 s a frame, a 1 s wait
                // ends on the fourth frame after.
                _waitLeft = c.seconds;
            } else if (carry) {
                _waitLeft -= dt;
            }
            // One frame's time goes to one command at most, even when several run in this call.
            carry = false;
            // Half a microsecond of slack: 60 frames of 1/60 s must finish a 1 s wait.
            if (_waitLeft > 5e-7) return;
        } else {
            if (_started && carry) _pendingFor += dt;
            else if (!_started) _pendingFor = 0;
            carry = false;
            // Run before the limit is checked, so a condition met on the very frame the time runs
            // out still passes.
            ScriptStep step = run(c);
            if (step.kind == ScriptStep::Kind::Failed) {
                finish(fmt::format("line {}: {} {}: {}", c.line, scriptVerbName(c.verb), c.name, step.error));
                return;
            }
            if (step.kind == ScriptStep::Kind::Pending) {
                // An await names its own limit: what it waits for may take a whole match.
                const float limit = c.verb == ScriptVerb::Await ? c.seconds : _pendingTimeout;
                // Needing _started gives a command at least a second try, however small the limit.
                if (_started && _pendingFor >= limit) {
                    finish(fmt::format("line {}: {} {}: {}timed out after {} s", c.line, scriptVerbName(c.verb),
                                       c.name, step.error.empty() ? "" : step.error + "; ", limit));
                    return;
                }
                _started = true;
                return;
            }
            // Commands after quit are dropped, and the script counts as passed.
            if (c.verb == ScriptVerb::Quit) {
                ++_next;
                finish({});
                return;
            }
        }
        ++_next;
        _started = false;
    }
}

ScriptStep ScriptRunner::run(const ScriptCommand& c) {
    // A handler replaces the built-in behaviour of its verb; an empty one is skipped.
    if (auto it = _handlers.find(c.verb); it != _handlers.end() && it->second) return it->second(c);
    switch (c.verb) {
    case ScriptVerb::Key:
        if (auto k = parseKey(c.name)) {
            Input::injectKey(*k, c.down);
            return ScriptStep::done();
        }
        return ScriptStep::fail("unknown key");
    case ScriptVerb::ExpectScene: {
        // Scenes load over several frames: wait for it, up to the timeout.
        const Scene* active = Engine::current().scenes().activeScene();
        if (active && active->name() == c.name) return ScriptStep::done();
        return ScriptStep::pending(fmt::format("the active scene is '{}'", active ? active->name() : "none"));
    }
    case ScriptVerb::Quit:
        Engine::current().quit();
        return ScriptStep::done();
    default:
        return ScriptStep::fail("nothing in this program handles the command");
    }
}

void ScriptRunner::finish(std::string failure) {
    // An empty failure means success. The state is set before the callback, and advance returns
    // right after finish, so the callback sees a finished runner.
    _finished = true;
    _failure = std::move(failure);
    if (!_failure.empty()) log::error("script: {}", _failure);
    if (_onFinished) _onFinished(_failure.empty(), _failure);
}

} // namespace zd
