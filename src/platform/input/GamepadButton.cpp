/*
 * Converts between buttons and their names through one table indexed by the enum value.
 */
#include "platform/input/GamepadButton.h"

#include <array>
#include <cctype>

namespace zd {
namespace {

// The order must match GamepadButton. Too few names would still compile and leave empty entries at
// the end.
constexpr std::array<std::string_view, kGamepadButtonCount> kNames = {
    "A", "B", "X", "Y", "Back", "Guide", "Start", "LeftStick", "RightStick", "LeftShoulder",
    "RightShoulder", "DPadUp", "DPadDown", "DPadLeft", "DPadRight"};

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // tolower is undefined for negative values, hence the casts to unsigned char.
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::optional<GamepadButton> parseGamepadButton(std::string_view name) {
    for (int i = 0; i < kGamepadButtonCount; ++i)
        if (sameIgnoringCase(kNames[i], name)) return static_cast<GamepadButton>(i);
    return std::nullopt;
}

std::string_view gamepadButtonName(GamepadButton b) {
    const int i = static_cast<int>(b);
    // Count and values outside the enum give "None", which parseGamepadButton does not accept.
    return i >= 0 && i < kGamepadButtonCount ? kNames[i] : std::string_view("None");
}

} // namespace zd
