// What the server and lobby executables share around their loop: status lines on stdout
// (one per state change, flushed at once, safe from any thread) and the stop flag that
// SIGINT and SIGTERM raise.
#pragma once

#include <atomic>
#include <string_view>

namespace zd::server {

void statusLine(std::string_view line);
/// The flag SIGINT and SIGTERM set from now on; SIGPIPE is ignored from now on.
const std::atomic<bool>& stopOnSignals();

} // namespace zd::server
