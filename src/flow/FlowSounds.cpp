/*
 * Keeps each sound callback in a function-local static, empty until assigned, so callers test it
 * first.
 */
#include "flow/FlowSounds.h"

namespace ZantorGames {

std::function<void()>& FlowSounds::buttonClick2() {
    static std::function<void()> f;
    return f;
}

std::function<void(bool)>& FlowSounds::pauseBgSoundsLink() {
    static std::function<void(bool)> f;
    return f;
}

} // namespace ZantorGames
