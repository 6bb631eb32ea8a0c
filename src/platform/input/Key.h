// Keyboard keys the game and scripts know by name ("w", "space", "left", "f11").
// Device codes are translated to these by the SDL back end; scripts parse the names.
#pragma once

#include <optional>
#include <string_view>

namespace zd {

enum class Key : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Left, Right, Up, Down,
    Space, Escape, Return, Tab, Backspace, Delete, Insert, Home, End, PageUp, PageDown,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Minus, Equals, Comma, Period, Slash,
    Count
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

/// Case-insensitive; accepts the names keyName gives plus a few aliases ("enter", "esc", "0").
std::optional<Key> parseKey(std::string_view name);
/// Lower-case name, the one scripts use ("a", "0", "space", "left", "f11"); "none" for None.
std::string_view keyName(Key key);

} // namespace zd
