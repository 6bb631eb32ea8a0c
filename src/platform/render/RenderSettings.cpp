/*
 * Holds the one shared settings object, built on the first call.
 */
#include "platform/render/RenderSettings.h"

namespace zd {

RenderSettings& RenderSettings::current() {
    static RenderSettings settings;
    return settings;
}

} // namespace zd
