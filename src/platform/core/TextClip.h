// Error messages quote what the user gave; a megabyte of it must not become a
// megabyte of log. Quoted input is cut to a readable length.
#pragma once

#include <string>
#include <string_view>

namespace zd {

/// `text` when short, else its first `max` characters followed by "...".
inline std::string clipped(std::string_view text, size_t max = 80) {
    if (text.size() <= max) return std::string(text);
    return std::string(text.substr(0, max)) + "...";
}

} // namespace zd
