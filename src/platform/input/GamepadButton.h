// Gamepad buttons by the names the game binds to ("A", "Start", "LeftShoulder").
#pragma once

#include <optional>
#include <string_view>

namespace zd {

enum class GamepadButton : int {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DPadUp, DPadDown, DPadLeft, DPadRight,
    Count
};

enum class GamepadAxis : int { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kGamepadButtonCount = static_cast<int>(GamepadButton::Count);
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::Count);

/// Case-insensitive.
std::optional<GamepadButton> parseGamepadButton(std::string_view name);
std::string_view gamepadButtonName(GamepadButton b);

} // namespace zd
