/*
 * Converts between key names and Key values. parseKey lower-cases its input, then tries single
 * letters and digits, the function keys and finally a scan of kNamed; keyName reads a table built
 * once from the same ranges and list, so the name of any real key parses back to that key. Both do
 * arithmetic on Key, so A to Z, Digit0 to Digit9 and F1 to F12 must each stay consecutive and in
 * order in the enum.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>
#include <string>

namespace zd {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Names of the keys that are not a single letter or digit, then aliases.
constexpr NamedKey kNamed[] = {
    {"left", Key::Left},           {"right", Key::Right},       {"up", Key::Up},
    {"down", Key::Down},           {"space", Key::Space},       {"escape", Key::Escape},
    {"return", Key::Return},       {"tab", Key::Tab},           {"backspace", Key::Backspace},
    {"delete", Key::Delete},       {"insert", Key::Insert},     {"home", Key::Home},
    {"end", Key::End},             {"pageup", Key::PageUp},     {"pagedown", Key::PageDown},
    {"leftshift", Key::LeftShift}, {"rightshift", Key::RightShift},
    {"leftctrl", Key::LeftControl}, {"rightctrl", Key::RightControl},
    {"leftalt", Key::LeftAlt},     {"rightalt", Key::RightAlt},
    {"minus", Key::Minus},         {"equals", Key::Equals},     {"comma", Key::Comma},
    {"period", Key::Period},       {"slash", Key::Slash},
    // aliases
    {"esc", Key::Escape},          {"enter", Key::Return},      {"shift", Key::LeftShift},
    {"ctrl", Key::LeftControl},    {"alt", Key::LeftAlt},       {"del", Key::Delete},
    {"lshift", Key::LeftShift},    {"rshift", Key::RightShift},
};

std::string lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, and plain char may be signed, hence
    // the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

} // namespace

std::optional<Key> parseKey(std::string_view name) {
    const std::string n = lower(name);
    if (n.size() == 1) {
        if (n[0] >= 'a' && n[0] <= 'z') return static_cast<Key>(static_cast<int>(Key::A) + (n[0] - 'a'));
        if (n[0] >= '0' && n[0] <= '9')
            return static_cast<Key>(static_cast<int>(Key::Digit0) + (n[0] - '0'));
    }
    // A name of this shape is settled here and never reaches kNamed, so a two or three character
    // name starting with f would be ignored there. "f11" builds 1, then 11, and gives F1 + 10;
    // "f0" and "f13" give nothing.
    if (n.size() >= 2 && n.size() <= 3 && n[0] == 'f') {
        int num = 0;
        for (size_t i = 1; i < n.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(n[i]))) return std::nullopt;
            num = num * 10 + (n[i] - '0');
        }
        if (num >= 1 && num <= 12) return static_cast<Key>(static_cast<int>(Key::F1) + num - 1);
        return std::nullopt;
    }
    for (const auto& k : kNamed)
        if (k.name == n) return k.key;
    return std::nullopt;
}

std::string_view keyName(Key key) {
    // Built on the first call and kept until the program ends, so the returned views stay valid.
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> a;
        a[0] = "none";
        for (int i = 0; i < 26; ++i) a[static_cast<int>(Key::A) + i] = std::string(1, char('a' + i));
        for (int i = 0; i < 10; ++i) a[static_cast<int>(Key::Digit0) + i] = std::string(1, char('0' + i));
        for (int i = 0; i < 12; ++i) a[static_cast<int>(Key::F1) + i] = "f" + std::to_string(i + 1);
        // First entry wins, so the canonical name comes before its aliases.
        for (const auto& k : kNamed)
            if (a[static_cast<int>(k.key)].empty()) a[static_cast<int>(k.key)] = std::string(k.name);
        return a;
    }();
    const int i = static_cast<int>(key);
    // Covers Key::Count and values cast from outside the enum, which would index past the table.
    if (i < 0 || i >= kKeyCount) return "none";
    return names[i];
}

} // namespace zd
