// UTF-8 helpers for text drawing and text fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zd::utf8 {

/// Code points of `s`; a broken sequence becomes U+FFFD.
std::vector<char32_t> decode(std::string_view s);
/// The same into `out` (replaced), which keeps its memory from call to call.
void decode(std::string_view s, std::u32string& out);
/// Removes the last whole character.
void popBack(std::string& s);
/// Number of characters.
size_t length(std::string_view s);
/// The first `count` characters.
std::string prefix(std::string_view s, size_t count);

} // namespace zd::utf8
