/*
 * Builds both name lists once, in the constructor, and derives each map entry from a name's
 * position in its list.
 */
#include "data/Wheels.h"

namespace ZantorGames {
namespace {

void fill(std::map<std::string, Wheel>& out, const std::vector<std::string>& names, const std::string& sprite,
          const std::string& prefab) {
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string n = std::to_string(i);
        // The position picks the resources: "noname", at 4, gets "Wheels/Prefabs/Tyre_4", so
        // reordering names changes their models. The map sorts names as text ("10" before "2");
        // wheelIndex keeps the list order.
        out[names[i]] = Wheel{names[i], sprite + n, prefab + n, static_cast<int>(i)};
    }
}

} // namespace

Wheels& Wheels::Instance() {
    static Wheels catalogue;
    return catalogue;
}

Wheels::Wheels() {
    for (int i = 0; i < diskCount; ++i) diskNames.push_back(std::to_string(i));
    tyreNames = {"Race", "Zantorstep", "Michelin", "Zantor", "noname", "noname1"};
    fill(disks, diskNames, "Wheels/Sprites/Disk", "Wheels/Prefabs/Disk_");
    fill(tyres, tyreNames, "Wheels/Sprites/Tyre", "Wheels/Prefabs/Tyre_");
}

std::optional<std::map<std::string, Wheel>> Wheels::getDiskorWheel(DiskOrTyre diskOrTyre) const {
    switch (diskOrTyre) {
    case DiskOrTyre::Disk: return disks;
    case DiskOrTyre::Tyre: return tyres;
    }
    return std::nullopt;
}

} // namespace ZantorGames
