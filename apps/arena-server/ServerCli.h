// The command line of zantor-arena-server, read into ServerOptions.
#pragma once

#include "ServerOptions.h"

#include "platform/core/Result.h"

#include <optional>

namespace zd::server {

/// The options, or an error (with the help text) when the line is not understood.
/// An empty optional means --help was asked for and printed.
Result<std::optional<ServerOptions>> parseCommandLine(int argc, char** argv);

} // namespace zd::server
