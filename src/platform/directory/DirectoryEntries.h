// Directory entries as stored text (JSON), the same for every store. A stored entry that
// does not read back is reported, never guessed at.
#pragma once

#include "platform/core/Result.h"
#include "platform/directory/Directory.h"

#include <string>
#include <string_view>

namespace zd::directory {

std::string toText(const ServerEntry& e);
std::string toText(const RoomEntry& e);
Result<ServerEntry> serverFromText(std::string_view text);
/// `server` is the id of the server whose table held it.
Result<RoomEntry> roomFromText(std::string_view text, const std::string& server);

} // namespace zd::directory
