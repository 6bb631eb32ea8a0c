// One line of an input script (a scripted play-through for end-to-end tests):
// the verb, its arguments and the line it came from, for error messages.
#pragma once

#include <string>
#include <string_view>

namespace zd {

enum class ScriptVerb { Wait, Tap, Press, Release, Key, Drag, ExpectScene, ExpectText, Screenshot, Place, Await, Quit };

struct ScriptCommand {
    ScriptVerb verb = ScriptVerb::Wait;
    int line = 0;
    std::string name;    ///< object name (tap, press, release, drag, expect-*), scene, file or key
    std::string text;    ///< expected text of expect-text; the target of place
    float seconds = 0;   ///< wait; how long await may wait
    bool down = false;   ///< key
    float dx = 0, dy = 0; ///< drag, pixels
};

std::string_view scriptVerbName(ScriptVerb v);

} // namespace zd
