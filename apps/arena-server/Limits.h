// Size and count checks on what a client asks the server to store or relay.
// Each returns the reason for a refusal, or nothing when the request fits.
#pragma once

#include "ServerOptions.h"

#include "platform/net/Value.h"

#include <optional>
#include <string>

namespace zd::server {

bool isFinite(const net::Vec3& v);
bool isFinite(const net::Quat& q);
std::optional<std::string> checkValues(const net::ValueList& values, const ServerOptions& limits);
/// `table` is the stored table the changes would be merged into.
std::optional<std::string> checkPropertyWrite(const net::PropertyTable& table, const net::PropertyTable& changes,
                                              const ServerOptions& limits);

} // namespace zd::server
