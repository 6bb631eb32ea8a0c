/*
 * Holds the one settings object that all callers read and change.
 */
#include "platform/traffic/TrafficSettings.h"

namespace zd {

TrafficSettings& trafficSettings() {
    static TrafficSettings settings;
    return settings;
}

} // namespace zd
