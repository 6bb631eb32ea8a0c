// The fixed catalogue of disk and tyre models with their resource paths and icons,
// built in memory on first use; the garage's disk and tyre chooser lists it.
#pragma once

#include "data/Wheel.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace ZantorGames {

class Wheels {
public:
    static constexpr int diskCount = 44;
    static constexpr int tyreCount = 6;

    static Wheels& Instance();

    std::vector<std::string> diskNames;
    std::vector<std::string> tyreNames;
    std::map<std::string, Wheel> disks;
    std::map<std::string, Wheel> tyres;

    /// A copy of the disk or tyre map; none for any other value.
    std::optional<std::map<std::string, Wheel>> getDiskorWheel(DiskOrTyre diskOrTyre) const;

private:
    Wheels();
};

} // namespace ZantorGames
