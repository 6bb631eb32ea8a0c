// The police car template "Vehicles/Police": a saloon in police colours with a
// flashing light bar and a siren, tagged "Police", driven by its AI once the chase starts.
#pragma once

#include "content/cars/CarShape.h"
#include "platform/core/ResourceStore.h"

namespace zd::content {

/// The police car's shape: the saloon of `base` with its own name, extras and tuning.
CarShape policeShape(const CarShape& base);
void registerPoliceTemplate(ResourceStore& resources, const CarShape& base);

} // namespace zd::content
