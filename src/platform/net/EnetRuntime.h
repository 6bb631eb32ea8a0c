// ENet's process-wide start-up, done once on first use by any client or server.
#pragma once

namespace zd::net {

/// False when ENet could not start (then nothing can connect).
bool ensureEnet();

} // namespace zd::net
