/*
 * Checks the tables that map keys and gamepad buttons to names and back, including aliases, letter
 * case and names that must be refused.
 */
#include "platform/input/GamepadButton.h"
#include "platform/input/Key.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(KeyNames, ScriptNamesParse) {
    // Several names may lead to one key, such as esc and escape, or enter and return.
    const std::pair<const char*, Key> cases[] = {
        {"w", Key::W},          {"W", Key::W},           {"space", Key::Space}, {"left", Key::Left},
        {"escape", Key::Escape}, {"esc", Key::Escape},   {"f11", Key::F11},     {"F1", Key::F1},
        {"f12", Key::F12},      {"0", Key::Digit0},      {"9", Key::Digit9},    {"return", Key::Return},
        {"enter", Key::Return}, {"leftshift", Key::LeftShift}, {"tab", Key::Tab},
    };
    for (auto& [name, key] : cases) {
        auto k = parseKey(name);
        ASSERT_TRUE(k.has_value()) << name;
        EXPECT_EQ(*k, key) << name;
    }
}

TEST(KeyNames, RejectsUnknown) {
    // These sit just outside the accepted names: f0 and f13 miss the range F1 to F12, and f1x has
    // a valid start but a leftover letter.
    for (const char* bad : {"", "f0", "f13", "f1x", "spacebar", "ww", "#"}) EXPECT_FALSE(parseKey(bad)) << bad;
}

TEST(KeyNames, EveryKeyRoundTripsThroughItsName) {
    // Starts at 1, so value 0 is not required to have a name that parses. A key added to the enum
    // without a matching name fails here.
    for (int i = 1; i < kKeyCount; ++i) {
        const Key k = static_cast<Key>(i);
        auto parsed = parseKey(keyName(k));
        ASSERT_TRUE(parsed.has_value()) << keyName(k);
        EXPECT_EQ(*parsed, k) << keyName(k);
    }
}

TEST(GamepadNames, RoundTripAndCase) {
    for (int i = 0; i < kGamepadButtonCount; ++i) {
        const auto b = static_cast<GamepadButton>(i);
        // An empty result compares unequal to a button, so a name that does not parse fails too.
        EXPECT_EQ(parseGamepadButton(gamepadButtonName(b)), b);
    }
    EXPECT_EQ(parseGamepadButton("start"), GamepadButton::Start);
    EXPECT_FALSE(parseGamepadButton("Trigger"));
}

} // namespace
} // namespace zd
