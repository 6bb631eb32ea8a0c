// Connects the input script's UI commands (tap, press, release, drag, expect-text,
// screenshot) to the event system and the renderer, so a script presses controls
// through the same hit test a finger goes through.
#pragma once

namespace zd {

class ScriptRunner;

/// A command whose control is not there yet waits (until the runner's timeout).
void installUiScriptHandlers(ScriptRunner& runner);

} // namespace zd
