// Plays an input script over frames. `wait` counts unscaled seconds (it runs through
// a pause); `key` goes straight to Input; `expect-scene` waits for the active scene;
// the commands that need the UI or the game (tap, press, release, drag, expect-text,
// screenshot) call handlers the executable registers, so input knows nothing of either. A failure stops the script and is
// reported with its line; the executable exits 1 with it.
#pragma once

#include "platform/core/EngineSystem.h"
#include "platform/input/ScriptCommand.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace zd {

/// What a handler made of a command this frame.
struct ScriptStep {
    enum class Kind { Done, Pending, Failed };
    Kind kind = Kind::Done;
    std::string error;

    static ScriptStep done() { return {}; }
    /// Call again next frame (the object is not there yet, a tap is half way); `why`
    /// is the failure if it is still pending when the runner gives up.
    static ScriptStep pending(std::string why = {}) { return {Kind::Pending, std::move(why)}; }
    static ScriptStep fail(std::string why) { return {Kind::Failed, std::move(why)}; }
};

class ScriptRunner final : public EngineSystem {
public:
    using Handler = std::function<ScriptStep(const ScriptCommand&)>;
    using FinishedFn = std::function<void(bool ok, const std::string& failure)>;

    ScriptRunner() = default;
    explicit ScriptRunner(std::vector<ScriptCommand> commands) : _commands(std::move(commands)) {}

    void load(std::vector<ScriptCommand> commands);
    /// Replaces the built-in behaviour for `key`, `expect-scene` and `quit` too, when given.
    void setHandler(ScriptVerb verb, Handler handler) { _handlers[verb] = std::move(handler); }
    /// Called once, when the last command is done or one fails.
    void onFinished(FinishedFn fn) { _onFinished = std::move(fn); }
    /// A pending command fails after this many unscaled seconds.
    void setPendingTimeout(float seconds) { _pendingTimeout = seconds; }

    void earlyUpdate() override;

    bool finished() const { return _finished; }
    bool failed() const { return !_failure.empty(); }
    /// "line N: <command>: <reason>"
    const std::string& failure() const { return _failure; }
    /// Index of the command running now (== size when finished).
    size_t position() const { return _next; }

private:
    /// Runs commands until one has to wait for a later frame.
    void advance(float dt);
    ScriptStep run(const ScriptCommand& c);
    void finish(std::string failure);

    std::vector<ScriptCommand> _commands;
    std::map<ScriptVerb, Handler> _handlers;
    FinishedFn _onFinished;
    size_t _next = 0;
    bool _started = false; ///< the current command has begun (wait or pending)
    double _waitLeft = 0; ///< double: long waits must not drift by frames
    float _pendingFor = 0;
    float _pendingTimeout = 10;
    bool _finished = false;
    std::string _failure;
};

} // namespace zd
