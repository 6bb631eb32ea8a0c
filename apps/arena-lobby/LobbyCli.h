// The command line of zantor-arena-lobby, read into LobbyOptions.
#pragma once

#include "LobbyOptions.h"

#include "platform/core/Result.h"

#include <optional>

namespace zd::lobby {

/// The options, or an error (with the help text); an empty optional after --help.
Result<std::optional<LobbyOptions>> parseCommandLine(int argc, char** argv);

} // namespace zd::lobby
