// Text that comes from clients: room names made comparable, and anything else made safe
// to put in the server's log and status lines.
#pragma once

#include "platform/core/Result.h"

#include <string>
#include <string_view>

namespace zd::server {

inline constexpr std::size_t kMaxRoomNameChars = 32;

/// The name as the room shows it: valid UTF-8, no control or direction characters,
/// trimmed of spaces, at most kMaxRoomNameChars characters. An error says what was wrong.
Result<std::string> cleanRoomName(std::string_view raw);
/// The key rooms are found by: the clean name without case (ASCII letters folded).
std::string roomKey(std::string_view cleanName);
/// A client's text for a log line: quotes, backslashes, control characters and bytes that
/// are not UTF-8 written as escapes, so one line in stays one line out.
std::string escaped(std::string_view text);

} // namespace zd::server
