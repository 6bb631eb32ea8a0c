// Reads an input script, one command a line:
//   wait SECONDS | tap NAME | press NAME | release NAME | key KEY down|up
//   drag NAME DX DY | expect-scene NAME | expect-text NAME TEXT | screenshot FILE | quit
// '#' starts a comment; names with spaces go in double quotes. A malformed line is an
// error naming the line and the reason; nothing of a bad script runs.
#pragma once

#include "platform/core/Result.h"
#include "platform/input/ScriptCommand.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace zd {

/// Longer scripts and lines are refused: a script is a few hundred short lines.
inline constexpr size_t kMaxScriptBytes = 1 << 20;
inline constexpr size_t kMaxScriptLineBytes = 4096;

Result<std::vector<ScriptCommand>> parseScript(std::string_view text);
/// Errors name the file too.
Result<std::vector<ScriptCommand>> loadScriptFile(const std::string& path);

} // namespace zd
