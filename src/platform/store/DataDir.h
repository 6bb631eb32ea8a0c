// Where the game keeps what it writes (prefs.sqlite, analytics.jsonl): chosen once at
// start-up and checked there, so an unusable place is a clear error, not a crash later.
#pragma once

#include "platform/core/Result.h"

#include <filesystem>
#include <optional>
#include <string>

namespace zd {

/// `--data-dir` when given, else $ZANTOR_DATA_DIR, else $XDG_DATA_HOME/zantor-drive, else
/// ~/.local/share/zantor-drive. Created when missing; an error when it cannot be written.
Result<std::filesystem::path> resolveDataDir(const std::optional<std::string>& cliDataDir);

} // namespace zd
