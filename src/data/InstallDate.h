// Date-time text in the process locale (short date, long time), the form the
// profile keeps its install date in.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace ZantorGames::InstallDate {

using DateTime = std::chrono::system_clock::time_point;

/// Local date and time as text in the current global locale, whole seconds.
std::string format(DateTime when);
/// Reads text written by `format` under the same locale; none when it does not parse.
std::optional<DateTime> parse(std::string_view text);

} // namespace ZantorGames::InstallDate
