/*
 * Turns UTF-8 bytes into code points and cuts or counts text by whole characters. The vector
 * decode wraps the one that fills a u32string, which checks lead and continuation bytes; the other
 * functions just skip bytes of the form 10xxxxxx, so on broken text their counts can differ from
 * decode's.
 */
#include "platform/ui/Utf8.h"

namespace zd::utf8 {

std::vector<char32_t> decode(std::string_view s) {
    std::u32string out;
    decode(s, out);
    return {out.begin(), out.end()};
}

void decode(std::string_view s, std::u32string& out) {
    out.clear();
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= s.size()) { // not a lead byte, or cut short
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((cc & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Step one byte, not the whole sequence, so a good character after the break survives:
            // E2 41 gives U+FFFD, then 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(extra) + 1;
    }
}

void popBack(std::string& s) {
    if (s.empty()) return;
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
    s.erase(i);
}

size_t length(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return n;
}

std::string prefix(std::string_view s, size_t count) {
    size_t n = 0, i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            // Stopping at the next character's first byte keeps the last one whole: 3 of "grüße"
            // is 4 bytes.
            if (n == count) break;
            ++n;
        }
    }
    return std::string(s.substr(0, i));
}

} // namespace zd::utf8
