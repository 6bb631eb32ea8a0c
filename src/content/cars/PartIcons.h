// Icons painted in code: a disk or tyre seen face-on for the wheels page, and a
// car's side view for the garage, drawn from the same parameters as the models.
#pragma once

#include "content/cars/CarShape.h"
#include "content/cars/WheelParts.h"
#include "platform/render/Texture2D.h"

namespace zd::content {

SpritePtr paintDiskIcon(const DiskParams& p, int size = 128);
SpritePtr paintTyreIcon(const TyreParams& p, int size = 128);
SpritePtr paintCarIcon(const CarShape& shape, vec4 bodyColor, int width = 256, int height = 128);

} // namespace zd::content
