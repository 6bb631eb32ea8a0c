// The pursuit's repair item: a glowing spanner that turns above the road, with a
// trigger the car drives through and the sound of the repair.
#pragma once

namespace zd {
class ResourceStore;
}

namespace ZantorGames {

/// "Pursuit/RepairItem".
void registerRepairItemTemplate(zd::ResourceStore& resources);

} // namespace ZantorGames
