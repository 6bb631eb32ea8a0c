// One disk or tyre model of the wheel catalogue, and which of the two lists an
// entry comes from.
#pragma once

#include "data/Enums.h"

#include <string>

namespace ZantorGames {

/// The chooser's two lists (Disk = 0, Tyre = 1).
enum class DiskOrTyre { Disk = 0, Tyre = 1 };
ZD_ENUM_NAMES(DiskOrTyre, 0, "Disk", "Tyre");

struct Wheel {
    std::string Name;
    /// Resource path of the icon.
    std::string iconPath;
    /// Resource path of the model.
    std::string wheelObjectPath;
    int wheelIndex = 0;
};

} // namespace ZantorGames
