// Clips the controls below it to its rectangle (scroll view viewports); clipped
// parts are neither drawn nor hit.
#pragma once

#include "platform/core/Component.h"

namespace zd {

class RectMask : public Component {};

} // namespace zd
