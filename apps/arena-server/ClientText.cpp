/*
 * Checks and rewrites client text one decoded UTF-8 character at a time, keeping no state between
 * calls. One decoder and one control-character test serve two policies: a room name is refused as
 * a whole at its first bad character, with the byte offset in the error, while log text gets an
 * escape in that place and goes on. The lookup key is folded from a name that has already passed
 * the first path.
 */
#include "ClientText.h"

#include <fmt/format.h>

#include <optional>

namespace zd::server {
namespace {

/// Decodes one UTF-8 character at `pos` (advancing it), or nothing for a malformed sequence
/// (overlong forms, surrogates and values past U+10FFFF included).
std::optional<char32_t> nextChar(std::string_view s, std::size_t& pos) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char b = byte(pos);
    std::size_t extra;
    char32_t c;
    if (b < 0x80) {
        ++pos;
        return b;
    } else if ((b & 0xE0) == 0xC0) {
        extra = 1, c = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2, c = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3, c = b & 0x07;
    } else {
        return std::nullopt;
    }
    // `pos + extra` is the index of the last byte needed: a three-byte character starting at index
    // 4 needs a size of at least 7.
    if (pos + extra >= s.size()) return std::nullopt;
    for (std::size_t i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) return std::nullopt;
        c = (c << 6) | (byte(pos + i) & 0x3F);
    }
    // Indexed by the number of continuation bytes. C0 80 decodes to 0, below the 0x80 a two-byte
    // form must reach, so it is refused.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
    pos += 1 + extra;
    return c;
}

bool isControl(char32_t c) {
    // C0, DEL and C1 controls, line and paragraph separators, and the direction overrides
    // that can make a name read differently from what it is.
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

} // namespace

Result<std::string> cleanRoomName(std::string_view raw) {
    std::size_t chars = 0;
    for (std::size_t pos = 0; pos < raw.size();) {
        std::size_t at = pos;
        auto c = nextChar(raw, pos);
        if (!c) return Error{fmt::format("the room name is not valid UTF-8 (byte {})", at)};
        if (isControl(*c)) return Error{fmt::format("the room name holds a control character (byte {})", at)};
        ++chars;
    }
    std::size_t first = raw.find_first_not_of(' ');
    if (first == std::string_view::npos) return std::string();
    std::string_view trimmed = raw.substr(first, raw.find_last_not_of(' ') - first + 1);
    // A space is one byte and one character, so trimmed bytes come straight off the character
    // count: two spaces, "ab" and one space give 5 - (2 + 1) = 2.
    chars -= first + (raw.size() - first - trimmed.size());
    if (chars > kMaxRoomNameChars)
        return Error{fmt::format("the room name has {} characters, over the limit of {}", chars, kMaxRoomNameChars)};
    return std::string(trimmed);
}

std::string roomKey(std::string_view cleanName) {
    std::string key(cleanName);
    // Bytes of multi-byte characters are 0x80 or above, so folding cannot damage them.
    for (char& ch : key)
        if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    return key;
}

std::string escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t at = pos;
        auto c = nextChar(text, pos);
        if (!c) {
            out += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[at]));
            // Skips a single byte, so a good character after a broken one survives: C3 41 becomes
            // \xc3 followed by A.
            pos = at + 1;
        } else if (*c == '\\' || *c == '\'' || *c == '"') {
            out += '\\';
            out += static_cast<char>(*c);
        } else if (isControl(*c)) {
            out += *c < 0x100 ? fmt::format("\\x{:02x}", static_cast<unsigned>(*c))
                               : fmt::format("\\u{:04x}", static_cast<unsigned>(*c));
        } else {
            out.append(text.substr(at, pos - at));
        }
    }
    return out;
}

} // namespace zd::server
