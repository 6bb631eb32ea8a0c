/*
 * Turns the engine-balance number into a drive layout by exact comparison, so 0.5 gives no layout.
 */
#include "garage/DriveLayout.h"

namespace ZantorGames {

std::optional<zd::WheelType> driveLayout(float engineBalance) {
    if (engineBalance == 0) return zd::WheelType::RWD;
    if (engineBalance == 1) return zd::WheelType::AWD;
    if (engineBalance == 2) return zd::WheelType::FWD;
    return std::nullopt;
}

} // namespace ZantorGames
