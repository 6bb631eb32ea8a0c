/*
 * Keeps one record per input source and adds them on demand, so a value counts until its writer
 * replaces it or clear() runs.
 */
#include "platform/vehicle/DriverInputs.h"

#include "platform/vehicle/CarInputRules.h"

namespace zd {
namespace {

CarInputs gDesktop;
CarInputs gMobile;

} // namespace

CarInputs& DriverInputs::desktop() { return gDesktop; }
CarInputs& DriverInputs::mobile() { return gMobile; }

CarInputs DriverInputs::combined() {
    CarInputs c;
    c.throttle = gDesktop.throttle + gMobile.throttle;
    c.brake = gDesktop.brake + gMobile.brake;
    c.steer = gDesktop.steer + gMobile.steer;
    c.handbrake = gDesktop.handbrake + gMobile.handbrake;
    c.boost = gDesktop.boost + gMobile.boost;
    c.clutch = gDesktop.clutch + gMobile.clutch;
    // A key and a touch button held together can sum to 2; opposite steering cancels before the
    // clamp.
    CarInputRules::clampAll(c);
    return c;
}

void DriverInputs::clear() { gDesktop = gMobile = {}; }

} // namespace zd
