// The script's finger: carries out tap, press, release and drag by driving the mouse
// (which is also touch 0) through Input, so scripted presses reach the same event
// system a real finger does. Where a named object is on screen is asked of a locator
// that the UI side supplies; input itself knows nothing of the UI.
#pragma once

#include "platform/core/Math.h"
#include "platform/input/ScriptRunner.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace zd {

class ScriptPointer {
public:
    /// Screen point (pixels, bottom-left origin) of the topmost visible object of that
    /// name, or nullopt while there is none (the command waits for it).
    using Locator = std::function<std::optional<vec2>(std::string_view name)>;

    /// Frames a drag takes from press to release.
    static constexpr int kDragSteps = 10;

    /// Registers tap, press, release and drag on the runner.
    static void install(ScriptRunner& runner, Locator locate);
};

} // namespace zd
