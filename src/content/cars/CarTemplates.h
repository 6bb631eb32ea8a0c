// Start-up registration of the car content: the five car templates with their
// icons, and the disk and tyre templates with theirs, under the catalogue paths.
#pragma once

#include "platform/core/ResourceStore.h"
#include "platform/core/Result.h"

#include <filesystem>

namespace zd::content {

/// The assets folder the build was configured with.
std::filesystem::path defaultCarAssetDir();

/// "Wheels/Prefabs/Disk_0".."Disk_43", "Tyre_0".."Tyre_5" and "Wheels/Sprites/Disk<i>", "Tyre<i>".
void registerWheelTemplates(ResourceStore& resources);
/// "Vehicles/<car>" and "Vehicles/Icons/<car>" from Vehicles/CarShapes.json, plus the wheels.
/// Call after the data assets; an unreadable shape file registers no car.
Result<void> registerCarTemplates(ResourceStore& resources, const std::filesystem::path& assetDir = defaultCarAssetDir());

} // namespace zd::content
